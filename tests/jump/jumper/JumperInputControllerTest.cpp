/*
 * Checks how finger touches become the jumper's four commands: start, take-off, turn and land.
 * Touches builds an engine with an input system and one object holding both a RecordingJumper and
 * the input controller under test. Pointer events go into the input system, a frame lets the
 * controller read them, and the recorder keeps what it was told. The recorder never changes
 * jumperState, so each test sets the state that decides what a touch means.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "jump/jumper/JumperController.h"
#include "jump/jumper/JumperInputController.h"

namespace {
// Hears the four commands instead of acting on them.
class RecordingJumper : public JumperController {
public:
    std::vector<float> takeOffs;
    std::vector<float> turns;
    int starts = 0, landings = 0;
    // The empty overrides keep the base class from running its own logic, which would need a full
    // scene and could change the state under test.
    void Awake() override {}
    void Start() override {}
    void Update() override {}
    void OnStartSkiController() override { ++starts; }
    void OnSkiController(float f) override { takeOffs.push_back(f); }
    void OnControllLanding() override { ++landings; }
    void OnControllCharacterInAir(float d) override { turns.push_back(d); }
};

struct Touches {
    engine::Engine engine;
    engine::InputSystem input;
    RecordingJumper* jumper;
    JumperInputController* controller;
    explicit Touches(JumperState state) {
        engine.AddSystem(&input);
        engine::GameObject* o = engine::GameObject::Create("Jumper");
        jumper = o->AddComponent<RecordingJumper>();
        controller = o->AddComponent<JumperInputController>();
        jumper->jumperState = state;
        // One frame without fingers, so the controller has already run before the first touch
        // arrives.
        Frame();
    }
    // The engine holds a pointer to input, and members are destroyed in reverse order, input
    // before engine. Removing it here keeps the engine from being left with a dangling system.
    ~Touches() { engine.RemoveSystem(&input); }
    void Frame(int n = 1) { engine.RunFrames(n); }
};
}  // namespace

TEST(JumperInputController, BenchTapStartsWhenTheFingerLifts) {
    Touches t(JumperState::OnStartBeam);
    t.input.PointerDown(0, {10, 10});
    // Half a second of holding must not start the run; the lift does.
    t.Frame(30);
    EXPECT_EQ(t.jumper->starts, 0);
    t.input.PointerUp(0);
    t.Frame();
    EXPECT_EQ(t.jumper->starts, 1);
    // The start also sets the wait flag, so the same tap cannot count again as a take-off. It
    // clears in the next frame, when no finger is left.
    EXPECT_TRUE(t.controller->waitForTouchRelease);
    t.Frame();
    EXPECT_FALSE(t.controller->waitForTouchRelease);
    // The second slot never starts the run.
    Touches second(JumperState::OnStartBeam);
    second.input.PointerDown(0, {10, 10});
    second.input.PointerDown(1, {50, 10});
    second.Frame();
    second.input.PointerUp(1);
    second.Frame();
    EXPECT_EQ(second.jumper->starts, 0);
}

// The factor falls by 2 for each second between the touch-downs. Six frames are 0.1 s, giving 1 -
// 0.2 = 0.8, and 15 frames are 0.25 s, giving 0.5, the same as for a single finger.
TEST(JumperInputController, TakeOffFactorFromTheGapBetweenTouchDowns) {
    struct Case {
        int gapFrames;
        float factor;
    } cases[] = {{0, 1}, {6, 0.8f}, {15, 0.5f}};
    for (const Case& c : cases) {
        Touches t(JumperState::OnInroad);
        t.input.PointerDown(0, {10, 10});
        // With a gap of 0 no frame runs here, so both fingers arrive in the same frame.
        if (c.gapFrames > 0) t.Frame(c.gapFrames);
        t.input.PointerDown(1, {50, 10});
        t.Frame();
        ASSERT_EQ(t.jumper->takeOffs.size(), 1u) << c.gapFrames;
        EXPECT_NEAR(t.jumper->takeOffs[0], c.factor, 1e-3f) << c.gapFrames;
        EXPECT_TRUE(t.controller->waitForTouchRelease);
    }
}

TEST(JumperInputController, OneFingerTakesOffAtHalfStrength) {
    {
        // Lifted after 0.1 s: in the frame it lifts.
        Touches t(JumperState::OnInroad);
        t.input.PointerDown(0, {10, 10});
        t.Frame(6);
        EXPECT_TRUE(t.jumper->takeOffs.empty());
        t.input.PointerUp(0);
        t.Frame();
        ASSERT_EQ(t.jumper->takeOffs.size(), 1u);
        EXPECT_EQ(t.jumper->takeOffs[0], 0.5f);
    }
    // Held: in the first frame its time reaches 0.25 s.
    Touches t(JumperState::OnInroad);
    t.input.PointerDown(0, {10, 10});
    int frames = 0;
    // The limit of 60 frames ends the loop if no take-off ever comes, and the size check below
    // then fails.
    while (t.jumper->takeOffs.empty() && frames < 60) {
        t.Frame();
        ++frames;
    }
    ASSERT_EQ(t.jumper->takeOffs.size(), 1u);
    EXPECT_EQ(t.jumper->takeOffs[0], 0.5f);
    // The time is a sum of frame times, so a tiny shortfall from rounding is accepted. 15 frames
    // make 0.25 s, and the bound of 17 leaves room for the first frame and for rounding.
    EXPECT_GE(t.controller->leftTouch.touchTime, 0.25f - 1e-6f);
    EXPECT_LE(frames, 17);
}

TEST(JumperInputController, WaitClearsOnlyInAFrameWithoutFingers) {
    Touches t(JumperState::OnInroad);
    t.controller->SetWaitingForTouchesRelease();
    t.input.PointerDown(0, {10, 10});
    t.input.PointerDown(1, {50, 10});
    t.Frame(3);
    t.input.PointerUp(0);
    t.input.PointerUp(1);
    t.Frame();  // the release frame still waits
    EXPECT_TRUE(t.controller->waitForTouchRelease);
    t.Frame();
    EXPECT_FALSE(t.controller->waitForTouchRelease);
    // Two fingers on the in-run would normally take off; the wait swallowed them altogether and
    // did not merely delay them.
    EXPECT_TRUE(t.jumper->takeOffs.empty());
}

TEST(JumperInputController, FlightTurnsWithTheFirstFingerAndLandsWithTwo) {
    Touches t(JumperState::OnAir);
    t.input.PointerDown(0, {10, 100});
    t.Frame();
    // The turn is the vertical move alone: 140 - 100 = 40, with the 2 pixels sideways ignored.
    t.input.PointerMove(0, {12, 140});
    t.Frame();
    t.Frame();
    ASSERT_GE(t.jumper->turns.size(), 3u);
    EXPECT_EQ(t.jumper->turns[t.jumper->turns.size() - 2], 40);
    // A finger that rests still sends a command each frame, with a turn of 0.
    EXPECT_EQ(t.jumper->turns.back(), 0);
    t.input.PointerDown(1, {50, 10});
    t.Frame(3);
    // Repeated every frame while both are down.
    EXPECT_EQ(t.jumper->landings, 3);
    // Once the state leaves OnAir the same two fingers send nothing more.
    t.jumper->jumperState = JumperState::Landing;
    t.Frame(2);
    EXPECT_EQ(t.jumper->landings, 3);
}

TEST(JumperInputController, AFingerReportedFirstAfterTheFirstLiftsStartsAnew) {
    Touches t(JumperState::OnAir);
    t.input.PointerDown(0, {10, 10});
    t.input.PointerDown(1, {50, 10});
    t.Frame(5);
    t.input.PointerUp(0);
    // The first frame still reports the lifted finger, the second has finger 1 alone.
    t.Frame(2);
    // Finger 1 is now touch 0: the first slot holds it as a new touch, the second is empty.
    EXPECT_TRUE(t.controller->leftTouch.IsTouched());
    EXPECT_FALSE(t.controller->rightTouch.IsTouched());
    // The time starts again at 0 and the frames finger 1 spent in the second slot are dropped, so
    // an old touch is not mistaken for a long hold.
    EXPECT_EQ(t.controller->leftTouch.touchTime, 0);
}
