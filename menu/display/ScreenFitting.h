// Fitting to the screen: an orthographic camera keeps 7.2 units of height on 16:9 and narrower
// screens and 12.8 units of width on wider ones; a sprite is scaled to cover the whole view. Both
// fit again when the window changes shape.
#pragma once
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

class ResizeCameraToScreen : public engine::Component {
public:
    static constexpr float kSize = 3.6f;
    static constexpr float kReferenceAspect = 0.5625f;  // 9:16

    int screenWidth = 0;
    int screenHeight = 0;

    void OnEnable() override;
    void Update() override;
    void ResizeCamera();
    // The size for a camera of that aspect (width over height).
    static float SizeFor(float aspect);
};

class ResizeToScreenSize : public engine::Component {
public:
    void Awake() override { ResizeSpriteToScreen(); }
    void LateUpdate() override;
    void ResizeSpriteToScreen();

private:
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

// The one place scene builders fit a world stage: the camera on the object, and every picture
// given to cover the view.
void FitCameraToScreen(engine::GameObject* camera);
void CoverScreen(engine::GameObject* picture);
