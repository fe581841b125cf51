// The house advert's appear and disappear animations, each with a callback run at its end.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Slots.h"

namespace engine {
class Animator;
}

class AdsAnimationsController : public engine::Component, public engine::Slots {
public:
    std::string apearAnimationTrigger = "Apear";
    std::string disapearAnimationTrigger = "Disapear";
    engine::Animator* animator = nullptr;

    AdsAnimationsController();
    void Awake() override;
    void PlayApearAnimation(std::function<void()> onEnd);
    void PlayDisapearAnimation(std::function<void()> onEnd);
    void OnApearAnimationEnd();
    void OnDisapearAnimationEnd();

private:
    std::function<void()> onApearEnd_, onDisapearEnd_;
};
