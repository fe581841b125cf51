// The training's wind panel: a slider for the wind's strength and an arrow the player turns with a
// finger for its direction; OK restarts the jump under that wind, close resumes the jump.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Slots.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class RectTransform;
class Slider;
}  // namespace engine
class WindController;

class WindTraining : public engine::Component, public engine::Slots {
public:
    engine::RectTransform* arrow = nullptr;
    bool buttonDown = false;
    engine::Slider* slider = nullptr;
    std::vector<engine::Ref<engine::AudioSource>> allAudioSources;
    float arrowRotationSpeed = 5;
    engine::Button* okButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Ref<WindController> windController;
    engine::Animator* animator = nullptr;
    bool afterCloseButton = false;

    WindTraining();
    void Awake() override;
    void Start() override;
    void Update() override;

    void ButtonDown() { buttonDown = true; }
    void ButtonUp() { buttonDown = false; }
    void Rotate();
    float GetWindDirection() const;
    void OnOkButtonPressed();
    void OnCloseButtonPressed();
    void DisapearPanel();
    void OnPanelDisapeared();
};
