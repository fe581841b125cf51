/*
 * Plays a jump scene without a person: it builds engine, input, events and rendering, loads the
 * chosen scene and steps it in fixed frames while feeding it touches and keys. PlayJump acts out a
 * whole jump by watching the jumper's state, from the bench through a timed take-off and landing
 * to the summary. The driver advances the engine only through Frame, so a press needs a frame
 * after it to take effect. The current competition is shared state, set by the constructor and
 * cleared by the destructor.
 */
#include "jump/drivers/GameRoomDriver.h"

#include <optional>

#include "core/save/UserPreferences.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "jump/competition/CompetitionServices.h"
#include "jump/competition/GameInfo.h"
#include "jump/competition/JumpSummary.h"
#include "jump/drivers/LandingTiming.h"
#include "jump/drivers/TakeOffTiming.h"
#include "jump/hill/SkiHillController.h"
#include "jump/jumper/JumperController.h"
#include "jump/jumper/JumperState.h"
#include "jump/practice/TrainingController.h"
#include "jump/practice/TutorialController.h"
#include "jump/room/GameController.h"

GameRoomDriver::GameRoomDriver(GameRoomOptions options) : options_(std::move(options)) {
    engine_ = std::make_unique<engine::Engine>();
    input_ = std::make_unique<engine::InputSystem>();
    // Without rendering display_ stays null, and the render system is created with that null
    // pointer.
    if (options_.render) display_ = engine::Display::OpenHeadless(1280, 720);
    events_ = std::make_unique<engine::EventSystem>();
    render_ = std::make_unique<engine::RenderSystem>(display_.get());
    if (display_) engine_->AddSystem(display_.get());
    engine_->AddSystem(input_.get());
    engine_->AddSystem(events_.get());
    engine_->AddSystem(render_.get());
    // Seeded before the boot and the scene load, so that their draws from Random already follow
    // the chosen seed.
    engine::Random::InitState(options_.seed);
    if (options_.boot) options_.boot();
    // The jump scenes on their own when the boot (the game's registration) did not bring them.
    if (!engine::Engine::HasScene(GameController::sceneName)) GameController::Register();
    if (!engine::Engine::HasScene(TrainingController::sceneName)) TrainingController::Register();
    if (!engine::Engine::HasScene(TutorialController::sceneName)) TutorialController::Register();
    if (!UserPreferences::FindHolder())
        engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    std::shared_ptr<GameInfo> game;
    if (options_.competition)
        game = std::make_shared<GameInfo>(GameType::SINGLEPLAYER, std::vector<std::string>{options_.hill},
                                          std::vector<std::string>{"Ola"}, false, 0);
    // Set before the scene loads, so the scene finds its competition from the start; without one,
    // null replaces whatever was current.
    CompetitionServices::Current().SetCurrentGameInfo(game);
    engine_->LoadScene(options_.scene);
    if (options_.runFirstFrame) Frame();
}

GameRoomDriver::~GameRoomDriver() {
    CompetitionServices::Current().SetCurrentGameInfo(nullptr);
    // The engine holds plain pointers to the systems, so they are taken out, in reverse order of
    // adding, while both sides still exist.
    engine_->RemoveSystem(render_.get());
    engine_->RemoveSystem(events_.get());
    engine_->RemoveSystem(input_.get());
    if (display_) engine_->RemoveSystem(display_.get());
    engine_.reset();
}

GameController* GameRoomDriver::controller() const { return engine::FindObjectOfType<GameController>(); }
JumperController* GameRoomDriver::jumper() const { return engine::FindObjectOfType<JumperController>(); }

void GameRoomDriver::Frame() { engine_->RunFrame(1.0 / 60.0); }
void GameRoomDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void GameRoomDriver::Press(int finger, engine::Vector2 at, double time) {
    fingers_[finger] = at;
    input_->PointerDown(finger, at, time);
}

void GameRoomDriver::Release(int finger) {
    // Releasing a finger that is not down does nothing, which lets PlayJump lift its fingers
    // without tracking which are still pressed.
    if (fingers_.erase(finger)) input_->PointerUp(finger);
}

void GameRoomDriver::BackKey() {
    input_->KeyDown(engine::KeyCode::Escape);
    // Key down and key up each get a frame of their own, so the scene sees a press and then a
    // release.
    Frame();
    input_->KeyUp(engine::KeyCode::Escape);
    Frame();
}

bool GameRoomDriver::SaveScreenshot(const std::string& path) { return render_->SaveScreenshot(path); }

bool GameRoomDriver::PlayJump(bool oneFinger, float landingHeight, const std::function<void(const std::string&)>& moment) {
    JumperController* j = jumper();
    auto* hill = engine::FindObjectOfType<SkiHillController>();
    if (!j || !hill) return false;
    auto tell = [&](const char* name) {
        if (moment) moment(name);
    };
    // Back on the bench the input first waits for a frame without fingers.
    Frames(2);
    tell("bench");
    Press(0);
    Frame();
    Release(0);
    Frames(2);
    float target = hill->getSlopPerfectPoint().x;
    int frames = 0;
    bool pressed = false, toldInrun = false;
    TakeOffTiming takeOff;
    // All the waiting loops share this budget of 3600 frames, one minute at 60 frames a second;
    // the fixed Frames calls are not counted.
    while (j->jumperState == JumperState::OnInroad && ++frames < 3600) {
        float x = j->getPosition().x, vx = j->getVelocity().x;
        // Three seconds of travel before the take-off point: at 25 m/s the moment is told 75 m
        // ahead.
        if (!toldInrun && x > target - 3 * vx) {
            tell("inrun");
            toldInrun = true;
        }
        std::optional<double> at = takeOff.PressAt(target, x, vx, 0, engine::Time::time() + 1.0 / 60);
        if (!pressed && at) {
            Press(0, {400, 300}, *at);
            if (!oneFinger) Press(1, {900, 300}, *at);
            pressed = true;
        }
        // Lifts the finger on the first even count from the press on: pressed at 101 it is lifted
        // at 102, pressed at 102 it is lifted before that same frame runs.
        if (oneFinger && pressed && frames % 2 == 0) Release(0);
        Frame();
    }
    Release(0);
    Release(1);
    Frames(12);
    tell("takeoff");
    LandingTiming timing(landingHeight);
    bool landing = false, toldFlight = false;
    int flight = 0;
    while (j->jumperState == JumperState::OnAir && ++frames < 3600) {
        // The height is measured along the jumper's own downward direction, so it depends on the
        // body's tilt and not only on the ground below.
        engine::Vector3 down = j->transform()->TransformDirection({0, -1, 0});
        engine::RaycastHit2D hit = engine::Physics2D::Raycast(j->getPosition(), {down.x, down.y}, 100, j->layerMask);
        // Stays empty when the ray meets nothing within 100. Due stands first in the landing
        // condition, so it is called on every frame in the air, even after the landing press.
        std::optional<float> height;
        if (hit) height = hit.distance;
        if (!toldFlight && ++flight > 50) {
            tell("flight");
            toldFlight = true;
        }
        // A negative height asks for no landing at all.
        if (timing.Due(height, 1.0 / 60) && landingHeight >= 0 && !landing) {
            Press(2, {300, 100});
            Press(3, {900, 100});
            landing = true;
        }
        Frame();
    }
    Release(2);
    Release(3);
    while ((j->jumperState == JumperState::Landing) && ++frames < 3600) Frame();
    Frames(20);
    tell("landing");
    // Goes by the canvas being enabled, not by whether the panel's objects are active.
    auto summaryShown = [] {
        for (JumpSummary* summary : engine::FindObjectsOfType<JumpSummary>(true))
            if (auto* canvas = summary->GetComponent<engine::Canvas>(); canvas && canvas->enabled()) return true;
        return false;
    };
    while (!summaryShown() && ++frames < 3600) Frame();
    // 90 frames are 1.5 seconds, longer than the summary's default one-second delay before the
    // jumper reacts.
    Frames(90);
    tell("summary");
    return frames < 3600;
}
