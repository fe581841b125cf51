// The consent panel: appears a second after it is made; agreeing records the consent and starts
// the adverts, disagreeing ends the game.
#pragma once
#include "core/ui/IOnEndAnimation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Slots.h"

namespace engine {
class Animator;
}

class RODOInfoPanelController : public engine::Component, public engine::Slots, public IOnEndAnimation {
public:
    static constexpr float kAppearDelay = 1;

    RODOInfoPanelController();
    void Start() override;
    void OnAgreeButtonPressed();
    void OnDisagreeButtonPressed();
    void OnBackAction() {}
    void OnEndAnimation() override;

private:
    engine::Animator* animator = nullptr;
};
