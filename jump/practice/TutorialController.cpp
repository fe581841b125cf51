/*
 * Sets up the tutorial scene and links the jumper, the lesson overlays and the summary. Register
 * builds the hill, the jumper and the panels before this controller wakes, since Awake looks up
 * what it needs just once. From then on the jumper leads: it calls the show and hide methods as it
 * passes through its lessons, and its jumpFinished event carries the result to the summary. A
 * lookup that finds nothing leaves a null reference, which the methods here test before use.
 */
#include "jump/practice/TutorialController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "jump/jumper/BenchController.h"
#include "jump/practice/JumpSummaryTutorial.h"
#include "jump/jumper/JumperController.h"
#include "jump/jumper/JumperDressing.h"
#include "jump/room/GameController.h"
#include "jump/jumper/JumperTemplate.h"
#include "jump/practice/PracticeTemplates.h"
#include "jump/practice/TutorialJumperController.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"

using engine::GameObject;

namespace {
// Quietly does nothing without an overlay or an animator, so a lesson whose template is absent
// doesn't stop the jump.
void Fire(engine::GameObject* overlay, const char* trigger) {
    if (!overlay) return;
    if (auto* animator = overlay->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}
}  // namespace

void TutorialController::Awake() {
    bench = engine::FindObjectOfType<BenchController>();
    jumper = engine::FindObjectOfType<JumperController>();
    summary = engine::FindObjectOfType<JumpSummaryTutorial>(true);
}

void TutorialController::Start() {
    ResetGamePlay();
    if (!jumper) return;
    if (JumperDressing::Get().dressInPlayerSkins) JumperDressing::Get().dressInPlayerSkins(*jumper->gameObject());
    // Looked up after the dressing, so the search sees the jumper as dressed; inactive children
    // count too.
    jumperParticleSystem = jumper->GetComponentInChildren<engine::ParticleSystem>(true);
    jumper->jumpFinished.Add([self = engine::Ref<TutorialController>(this)](const JumpResult& result) {
        if (self) self->OnJumpFinished(result);
    });
}

// The jumper is put on the bench before its own state is reset. Without a bench it stays where it
// is but is still reset.
void TutorialController::ResetGamePlay() {
    SetJumperInitialState();
    if (jumper) jumper->ResetJumperState();
}

void TutorialController::SetJumperInitialState() {
    if (!jumper || !bench) return;
    engine::Vector3 b = bench->transform()->position();
    jumper->transform()->setPosition({b.x, b.y, 0});
    jumper->transform()->setEulerZ(bench->getBenchAngle());
}

void TutorialController::OnJumpFinished(const JumpResult& result) {
    if (!summary) return;
    // As in training, jumpStrength fills the summary's first parameter and jumpQuality its second,
    // and hill size and K-point are both fixed at 200.
    summary->SummarizeJump(result.jumpStrength, result.jumpQuality, result.landType, 200, 200, result.distance);
}

void TutorialController::ShowOnRoadTutorialOverlay() {
    // Emptied first, so a second call doesn't pile up the same sources again.
    allAudioSources.clear();
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
        source->Stop();
        allAudioSources.push_back(source);
    }
    Fire(onRoadTutorial.get(), "EnterAnimation");
}

void TutorialController::ShowOnAirTutorialOverlay() { Fire(onAirTutorial.get(), "EnterAnimation"); }
void TutorialController::ShowOnLandingTutorialOverlay() { Fire(onLandingTutorial.get(), "EnterAnimation"); }
void TutorialController::HideOnRoadTutorialOverlay() { Fire(onRoadTutorial.get(), "ExitAnimation"); }
void TutorialController::HideOnAirTutorialOverlay() { Fire(onAirTutorial.get(), "ExitAnimation"); }
void TutorialController::HideOnLandingTutorialOverlay() { Fire(onLandingTutorial.get(), "ExitAnimation"); }

void TutorialController::OnJumperJump() {
    if (!jumperParticleSystem) return;
    // The rate is set before Play, so it holds from the first particles on.
    jumperParticleSystem->rateOverTimeMultiplier = 200;
    jumperParticleSystem->Play();
}

void TutorialController::Register() {
    // Templates are made when the scene loads: the hills need the data folder, set after start-up.
    engine::Engine::RegisterScene(sceneName, [] {
        GameController::RegisterTemplates();
        PracticeTemplates::Register();
        GameController::BuildSceneBase(false);
        if (GameObject* hill = engine::Instantiate(std::string("Hills/") + hillTemplate)) {
            hill->SetActive(true);
            hill->setName(hillTemplate);
            hill->transform()->setPosition({0, 0, 0});
        }
        // The factory puts the tutorial's subclass on the jumper in place of the usual controller;
        // Awake still finds it, as it searches by the base type.
        JumperTemplate::Build(nullptr, [](GameObject& o) -> JumperController* {
            return o.AddComponent<TutorialJumperController>();
        });
        GameObject* takeOff = engine::Instantiate("Overlay/UI_TutorialTakeOff");
        GameObject* flight = engine::Instantiate("Overlay/UI_TutorialFlight");
        GameObject* landing = engine::Instantiate("Overlay/UI_TutorialLanding");
        if (GameObject* summary = engine::Instantiate("UI/UI_JumpSummaryTutorial"))
            if (auto* canvas = summary->GetComponent<engine::Canvas>()) canvas->setEnabled(false);
        // Inactive while its overlays are set, so it finds everything when it wakes.
        GameObject* object = GameObject::Create("TutorialController");
        object->SetActive(false);
        auto* controller = object->AddComponent<TutorialController>();
        controller->onRoadTutorial = takeOff;
        controller->onAirTutorial = flight;
        controller->onLandingTutorial = landing;
        object->SetActive(true);
    });
}
