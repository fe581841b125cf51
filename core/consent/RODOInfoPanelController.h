// The consent panel: appears a second after it is made; agreeing records the consent and starts
// the adverts, disagreeing ends the game.
#pragma once
#include "core/ui/IBackAction.h"
#include "core/ui/IOnEndAnimation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Slots.h"

namespace engine {
class Animator;
}

class RODOInfoPanelController : public engine::Component, public engine::Slots, public IOnEndAnimation,
                                public IBackAction {
public:
    static constexpr float kAppearDelay = 1;

    RODOInfoPanelController();
    void Awake() override;
    void Start() override;
    void OnAgreeButtonPressed();
    void OnDisagreeButtonPressed();
    // Takes the back key until the player answers, so it reaches nothing beneath, and does nothing.
    void OnBackAction() override {}
    void OnEndAnimation() override;

private:
    engine::Animator* animator = nullptr;
};
