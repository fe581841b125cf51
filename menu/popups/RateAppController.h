// The rate-the-game pop-up: rate marks the game rated, saves and opens the store page; close just
// closes. It fades in and out and is not on the back-key stack.
#pragma once
#include "menu/popups/ProgressPopUp.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
}

class RateAppController : public engine::Component, public ProgressPopUp {
public:
    static constexpr float kFadeInTime = 0.4f;
    static constexpr float kFadeOutTime = 0.3f;

    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Awake() override;
    void OnRateButtonClick();
    void OnBackButtonClick();
    void FadeInPanel();
    void FadeOutPanel();
    void FadeInPanelTween(float alpha);
    void OnFadeOutPanelCompleted();

    // The store page of this platform: the desktop takes the Android one.
    static void OpenStorePage();
    // Marks the game rated in the save record and saves; false without a save record.
    static bool MarkRated();

private:
    bool closing_ = false;
};

// Any other rate button: the same effect without a pop-up.
class RateAppPressed : public engine::Component {
public:
    void OnRateAppPressed();
};
