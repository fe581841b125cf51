// A change of scene that shows a screenshot of the old scene over the new one and wipes it away
// along the screen's diagonal.
#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Slots.h"

class ScreenshotCanvasAnimation : public engine::Component, public engine::Slots {
public:
    static constexpr const char* kTemplate = "UI_Screenshot";

    float AnimationTime = 0.6f;
    float canvasWidth = 0;

    ScreenshotCanvasAnimation();

    // Captures the screen, puts it over everything and loads the scene behind it.
    static ScreenshotCanvasAnimation* ModeToRoom(const std::string& sceneName);
    void LoadTargetScene(const std::string& sceneName);
    // Sizes the square mask so that, standing on a corner, it covers the screen.
    void AdjustToResolution();
    engine::GameObject* GetScreenshotObject() const;
    void StartCanvasAnimation();
    void OnCanvasAnimationUpdate(float value);

private:
    engine::Routine Loading(std::string sceneName);
    engine::RectTransform* Mask() const;
    engine::RectTransform* Holder() const;
};
