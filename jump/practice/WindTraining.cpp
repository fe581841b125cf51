#include "jump/practice/WindTraining.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "jump/practice/TrainingController.h"
#include "jump/hill/WindController.h"

using engine::Vector3;

WindTraining::WindTraining() { Slot("OnPanelDisapeared", [this] { OnPanelDisapeared(); }); }

void WindTraining::Awake() { animator = GetComponent<engine::Animator>(); }

void WindTraining::Start() {
    allAudioSources.clear();
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
        source->Stop();
        allAudioSources.push_back(source);
    }
    if (engine::GameObject* found = engine::FindDeepChildObject(gameObject(), "WindArrow")) arrow = found->rectTransform();
    slider = GetComponentInChildren<engine::Slider>(true);
    if (okButton) okButton->onClick.AddListener([this] { OnOkButtonPressed(); });
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseButtonPressed(); });
    windController = engine::FindObjectOfType<WindController>();
}

void WindTraining::Update() {
    if (buttonDown) Rotate();
}

void WindTraining::Rotate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !arrow) return;
    // Finger and arrow both live in screen space; an orthographic view maps them to the world alike.
    camera->orthographic = true;
    // The finger on a touch screen, the mouse on a desktop.
    const auto& touches = engine::Input::touches();
    engine::Vector2 pointer = touches.empty() ? engine::Input::mousePosition() : touches.front().position;
    Vector3 finger = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    Vector3 centre = camera->ScreenToWorldPoint(arrow->position());
    float angle = std::atan2(finger.y - centre.y, finger.x - centre.x) * engine::Mathf::Rad2Deg - 90;
    // Unscaled time: the arrow turns while the game is paused.
    float t = engine::Time::unscaledDeltaTime() * arrowRotationSpeed;
    arrow->setEulerZ(engine::Mathf::LerpAngle(arrow->eulerZ(), angle, t));
    camera->orthographic = false;
}

float WindTraining::GetWindDirection() const {
    if (!arrow) return 0;
    // The arrow turns counter-clockwise and the wind's angle runs clockwise from straight up: read
    // the arrow's turn the wind's way round, so the wind blows where the arrow points.
    float z = std::fmod(-arrow->eulerZ(), 360.0f);
    return z < 0 ? z + 360 : z;
}

void WindTraining::OnOkButtonPressed() {
    if (windController) {
        if (slider) windController->windSpeed = slider->value();
        windController->changeSpeed = false;
        windController->UpdateWindDirectionDataOnUI();
        windController->windDirection = WindController::CalculateNewWindDirection(GetWindDirection());
        windController->UpdateWindDirectionDataOnUI();
    }
    afterCloseButton = false;
    DisapearPanel();
}

void WindTraining::OnCloseButtonPressed() {
    afterCloseButton = true;
    DisapearPanel();
}

void WindTraining::DisapearPanel() {
    if (animator) animator->SetTrigger("Disapear");
}

void WindTraining::OnPanelDisapeared() {
    auto* training = engine::FindObjectOfType<TrainingController>();
    if (!training) return;
    if (afterCloseButton)
        training->OnGameResume();
    else
        training->OnGameResumeWithStateReset();
}
