/*
 * Runs a ski jump scene in an engine of its own and plays a jump from a plan, measuring it on the
 * way. The constructor builds hill, camera, optional wind and jumper, runs one frame and puts the
 * jumper on the bench. Play then taps to start the run and follows the jumper's state through
 * in-run, flight and landing, queuing touches before a frame and reading the jumper after it. Play
 * expects the jumper on the bench, so a further jump needs ResetToBench first.
 */
#include "jump/drivers/JumpDriver.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/io/IniFile.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "jump/competition/CalculateKPoints.h"
#include "jump/drivers/LandingTiming.h"
#include "jump/drivers/TakeOffTiming.h"
#include "jump/hill/HillTemplates.h"
#include "jump/hill/SkiHillController.h"
#include "jump/hill/WindController.h"
#include "jump/jumper/BenchController.h"
#include "jump/jumper/JumperController.h"
#include "jump/jumper/JumperInputController.h"
#include "jump/jumper/JumperTemplate.h"
#include "jump/room/CameraController.h"

using engine::GameObject;
using engine::Vector2;

void JumpDriverSceneController::OnPlayerLanded() {
    ++landed;
    landedFrame = engine::Time::frameCount();
}

// The random seed is set and the hill and jumper templates are registered before the first
// Instantiate, which asks for them by path.
JumpDriver::JumpDriver(JumpDriverOptions options) : options_(std::move(options)) {
    engine_ = std::make_unique<engine::Engine>();
    input_ = std::make_unique<engine::InputSystem>();
    engine_->AddSystem(input_.get());
    engine::Random::InitState(options_.seed);

    HillTemplates::RegisterAll();
    JumperTemplate::Register();
    engine::IniFile profiles = engine::IniFile::FromResource("Hills/hill_profiles");
    k_ = profiles.GetInt(options_.hill, "constructionPoint", 0);
    hs_ = profiles.GetInt(options_.hill, "hillSize", 0);
    engine::Instantiate("Hills/" + options_.hill);
    hill_ = engine::FindObjectOfType<SkiHillController>();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform()->setPosition({0, 0, options_.cameraDepth});
    camera_ = cameraObject->AddComponent<CameraController>();

    // The wind object is made here only when a direction was given, and the dereference of the
    // optional after the first frame relies on that.
    if (options_.windDirection) GameObject::Create("Wind")->AddComponent<WindController>();
    scene_ = GameObject::Create("GameController")->AddComponent<JumpDriverSceneController>();

    GameObject* jumperObject = engine::Instantiate(JumperTemplate::path);
    jumperObject->setName("Jumper");
    jumper_ = jumperObject->GetComponent<JumperController>();
    jumper_->SetJumperStatisticsFromJumperData(options_.jumperData);
    jumper_->jumpFinished.Add([scene = scene_](const JumpResult&) {
        ++scene->landedAction;
        scene->landedActionFrame = engine::Time::frameCount();
    });
    Frame();
    // The wind is set after a first frame has run, so whatever the controller chose during that
    // frame is overwritten. Its coroutines are stopped first, so they cannot change the values
    // again during a jump.
    if (auto* wind = engine::FindObjectOfType<WindController>()) {
        wind->PreventChangingValues();
        wind->StopAllCoroutines();
        wind->windDirection = *options_.windDirection;
        wind->windSpeed = options_.windSpeed;
    }
    ResetToBench();
}

JumpDriver::~JumpDriver() {
    // The engine holds a plain pointer to the input system, so the input is detached first and
    // freed last. Default destruction would free input_ before engine_, because it is declared
    // later.
    if (engine_ && input_) engine_->RemoveSystem(input_.get());
    engine_.reset();
    input_.reset();
}

void JumpDriver::Press(int finger, Vector2 position, double time) {
    fingers_[finger] = position;
    input_->PointerDown(finger, position, time);
}

void JumpDriver::Move(int finger, Vector2 position) {
    fingers_[finger] = position;
    input_->PointerMove(finger, position);
}

void JumpDriver::Release(int finger) {
    // Lifting a finger that is not down does nothing, which lets Play release fingers without
    // tracking whether they were pressed.
    if (fingers_.erase(finger)) input_->PointerUp(finger);
}

void JumpDriver::Frame() {
    engine_->RunFrame(frameTime);
    engine::Vector3 p = jumper_->transform()->position();
    // The hash takes the exact bits of x, y and the rotation, so a difference in the last bit of
    // one float changes it. Mixing byte by byte with a multiplication makes the order of frames
    // count too.
    float values[3] = {p.x, p.y, jumper_->transform()->eulerZ()};
    unsigned char bytes[sizeof values];
    std::memcpy(bytes, values, sizeof values);
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
}

void JumpDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

long long JumpDriver::frame() const { return engine::Time::frameCount(); }

void JumpDriver::ResetToBench() {
    if (auto* bench = engine::FindObjectOfType<BenchController>()) {
        engine::Vector3 b = bench->transform()->position();
        jumper_->transform()->setPosition({b.x, b.y, 0});
        jumper_->transform()->setEulerZ(bench->getBenchAngle());
    }
    camera_->resetCameraFOV();
    // The input is told to wait until the touches are lifted, so a finger still held from the last
    // jump does not start the next run. Without a bench in the scene the jumper stays where it is.
    if (auto* input = jumper_->GetComponent<JumperInputController>()) input->SetWaitingForTouchesRelease();
    jumper_->ResetJumperState();
}

std::optional<float> JumpDriver::HeightAboveGround() const {
    // The ray turns with the body, so a tilted jumper reads more than the vertical height: 4 m
    // above level ground, tilted by 60 degrees, it reads 8 m.
    engine::Vector3 down = jumper_->transform()->TransformDirection({0, -1, 0});
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(jumper_->getPosition(), {down.x, down.y}, 100, jumper_->layerMask);
    if (!hit) return std::nullopt;
    return hit.distance;
}

float JumpDriver::HeightAboveSlope() const {
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(jumper_->getPosition(), {0, -1}, 500, jumper_->layerMask);
    // With no ground within 500 m the result is 0, which cannot raise the maximum height kept in
    // Play.
    return hit ? hit.distance : 0;
}

// Fixed steps of 0.02 s come from the game clock, so the next frames' steps are known in advance.
float JumpDriver::PredictX(int frames) const {
    // Counts the physics steps that fall inside the coming frames. From 0.10 s, two frames lead to
    // 0.133 s, so the count goes from 5 to 6 and one step at 25 m/s adds 0.5 m. The tiny addition
    // keeps a time just under a multiple of the step from losing that step.
    auto steps = [](double time) { return std::floor((time + 1e-9) / physicsStep); };
    double now = engine::Time::time();
    double later = now;
    for (int i = 0; i < frames; ++i) later += static_cast<float>(frameTime);
    double count = steps(later) - steps(now);
    return jumper_->getPosition().x + jumper_->getVelocity().x * static_cast<float>(physicsStep * count);
}

PlayedJump JumpDriver::Play(const JumpPlan& plan) {
    if (!hill_) return Result(0);
    // The hash starts afresh, so the frames run before this jump, such as the constructor's, do
    // not affect its value.
    hash_ = 1469598103934665603ull;
    int frames = 0;
    auto frameOnce = [&] {
        Frame();
        ++frames;
    };
    // Back on the bench the input waits for a frame without fingers; a tap then starts the run in
    // the frame the finger lifts, and the input acts again from the frame after the next.
    frameOnce();
    Press(0);
    frameOnce();
    Release(0);
    frameOnce();
    frameOnce();

    float ideal = hill_->getSlopPerfectPoint().x;
    bool pressed = false;
    TakeOffTiming takeOff;
    float speed = 0;
    while (jumper_->jumperState == JumperState::OnInroad && frames < plan.maxFrames) {
        if (plan.takeOff == JumpPlan::TakeOff::AtIdealPoint) {
            float shift = plan.takeOffShift;
            // At 25 m/s one physics step covers 0.5 m, so a shift of -0.1 becomes -0.5 while -0.8
            // stays as it is.
            if (shift < 0) shift = std::min(shift, -static_cast<float>(physicsStep) * jumper_->getVelocity().x);
            // A centimetre short: the pinning moves the jumper by millimetres the prediction misses.
            float target = ideal + shift - 0.01f;
            // The last frame before the target, or at once when the pinning has already carried
            // the jumper past it.
            if (plan.exactTiming && !plan.oneFinger) {
                // Pressed in the frame that holds the moment, stamped with it.
                std::optional<double> at = takeOff.PressAt(ideal + shift, jumper_->getPosition().x,
                                                           jumper_->getVelocity().x, plan.pressOffset,
                                                           engine::Time::time() + frameTime);
                // The limit given to PressAt is the clock at the end of the coming frame, which
                // has not run yet: at 10.000 s, a moment up to about 10.017 s is pressed now.
                // PressAt is asked in each in-run frame because it renews its forecast from the
                // jumper's latest place and speed.
                if (!pressed && at) {
                    Press(0, {100, 100}, *at);
                    Press(1, {100, 100}, *at);
                    pressed = true;
                }
            } else if (!plan.oneFinger) {
                if (!pressed && PredictX(2) > target) {
                    Press(0);
                    Press(1);
                    pressed = true;
                }
            } else if (pressed) {
                // One finger makes a tap, down in one pass and up in the next, so its press looks
                // three frames ahead instead of two. Later passes release again without effect.
                Release(0);
            } else if (PredictX(3) > target) {
                Press(0);
                pressed = true;
            }
        }
        // Read before the frame, so after the loop it holds the speed at the start of the frame
        // that ended the in-run.
        speed = jumper_->onInroadSpeed();
        frameOnce();
    }
    takeOffX_ = jumper_->getPosition().x;
    Release(0);
    Release(1);

    Vector2 finger{100, 100};
    LandingTiming landing(plan.landingHeight.value_or(0));
    bool landingPressed = false;
    int flightFrames = 0;
    int airFrames = 0;
    float maxHeight = 0, drawnLength = 0;
    while (jumper_->jumperState == JumperState::OnAir && frames < plan.maxFrames) {
        // The take-off fingers lift in the first flight frame; a turning finger comes down after it.
        if (plan.turnPixelsPerFrame != 0 && ++flightFrames > 2) {
            // The first two flight passes send nothing, the third puts the finger down at y 100,
            // and later ones move it: at 5 pixels per frame the fourth pass reaches 105.
            if (!fingers_.count(0)) {
                Press(0, finger);
            } else {
                finger.y += plan.turnPixelsPerFrame;
                Move(0, finger);
            }
        }
        // Due comes first in the condition because it must see each flight frame: it adds up the
        // air time and keeps the previous height. Placed after the other tests, it would be
        // skipped and lose that history.
        if (landing.Due(HeightAboveGround(), frameTime) && plan.landingHeight && !landingPressed) {
            // The landing uses fingers 2 and 3, so finger 0 can go on turning the body.
            Press(2, {300, 100});
            Press(3, {500, 100});
            landingPressed = true;
        }
        frameOnce();
        ++airFrames;
        // The drawn length is measured only at a new greatest height, which keeps the two values
        // from the same frame and spares the costly pairwise search in the others.
        if (float height = HeightAboveSlope(); height > maxHeight) {
            maxHeight = height;
            drawnLength = DrawnLength();
        }
    }
    Release(0);
    Release(2);
    Release(3);
    while (jumper_->jumperState == JumperState::Landing && frames < plan.maxFrames) {
        frameOnce();
        // Frames in the Landing state still count as flight time, so 170 frames in the air and 10
        // in this state give 3 s.
        ++airFrames;
    }
    while (scene_->landedAction == 0 && frames < plan.maxFrames) frameOnce();
    PlayedJump r = Result(frames);
    r.takeOffSpeed = speed;
    r.flightTime = static_cast<float>(airFrames * frameTime);
    r.maxHeight = maxHeight;
    r.drawnLength = drawnLength;
    return r;
}

float JumpDriver::DrawnLength() const {
    auto* skeleton = jumper_->GetComponent<engine::SkeletonAnimation>();
    engine::Camera* camera = camera_->GetComponent<engine::Camera>();
    if (!skeleton || !camera) return 0;
    int width = engine::Screen::width(), height = engine::Screen::height();
    // The screen size is shared by the whole engine, so it is changed just for the projection and
    // put back afterwards. The early return above comes before the change and has nothing to
    // restore.
    engine::Screen::SetSize(1280, 720);
    std::vector<engine::SkeletonDrawItem> items;
    skeleton->GetDrawItems(items, engine::SkeletonAnimation::Space::Scene);
    std::vector<Vector2> points;
    for (const auto& item : items)
        for (Vector2 p : item.points) {
            engine::Vector3 s = camera->WorldToScreenPoint({p.x, p.y, 0});
            points.push_back({s.x, s.y});
        }
    engine::Screen::SetSize(width, height);
    // Compares all pairs of points, so the length does not depend on how the body is turned. The
    // work grows with the square of the number of points.
    float longest = 0;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            longest = std::max(longest, Vector2::Distance(points[i], points[j]));
    return longest;
}

PlayedJump JumpDriver::Result(int frames) const {
    // Copies what the jumper reports at this moment; the speed, flight time, height and drawn
    // length keep their defaults until Play fills them in.
    PlayedJump r;
    r.distance = jumper_->jumpDistance();
    r.landType = jumper_->landType;
    r.points = CalculateKPoints::getKPoints(hs_, k_, r.distance);
    r.state = jumper_->jumperState;
    r.jumpStrength = jumper_->jumpStrength();
    r.jumpQuality = jumper_->jumpQuality();
    r.onLandingQualityPercent = jumper_->onLandingQualityPercent();
    r.takeOffX = takeOffX_;
    r.frames = frames;
    r.finished = scene_->landedAction > 0;
    r.pathHash = hash_;
    return r;
}
