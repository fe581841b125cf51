/*
 * Feeds scripted keys, text, touches and mouse events into an InputSystem and reads them back
 * through the static Input functions. Events given between frames become visible after the next
 * frame, so each step is a few events, one Frame and then the checks. The tests follow touches
 * from Began to Ended or Canceled and check that one-frame states are gone a frame later.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace {
// The script holds on to input and is therefore declared after it. The system is taken out of the
// engine in the destructor body, before the members are destroyed.
struct Rig {
    Engine engine;
    InputSystem input;
    ScriptedInput script{input};
    Rig() { engine.AddSystem(&input); }
    ~Rig() { engine.RemoveSystem(&input); }
    void Frame() { engine.RunFrame(1.0 / 60); }
    TouchPhase PhaseOf(int finger) {
        for (auto& t : Input::touches())
            if (t.fingerId == finger) return t.phase;
        // A missing finger fails the test with its number, and the returned phase just lets the
        // test go on.
        ADD_FAILURE() << "finger " << finger << " not reported";
        return TouchPhase::Canceled;
    }
};
}  // namespace

TEST(InputSystem, TwoFingerSequenceReportsEveryPhaseAndTheLiftedFingerOnce) {
    Rig r;
    r.script.Press(0, {100, 100});
    r.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(r.PhaseOf(0), TouchPhase::Began);

    r.script.Press(1, {300, 100});
    r.script.Move(0, {110, 100});
    r.Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(r.PhaseOf(0), TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 0}));
    EXPECT_EQ(r.PhaseOf(1), TouchPhase::Began);

    r.Frame();
    EXPECT_EQ(r.PhaseOf(0), TouchPhase::Stationary);
    EXPECT_EQ(r.PhaseOf(1), TouchPhase::Stationary);

    r.script.Release(0);
    r.Frame();
    ASSERT_EQ(Input::touchCount(), 2);  // the lifted finger is still there in its last frame
    EXPECT_EQ(r.PhaseOf(0), TouchPhase::Ended);

    r.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The argument of GetTouch is a position in the list and not a finger id: finger 1 moves up to
    // index 0 when finger 0 is gone.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // Cancelled touches, like lifted ones, are reported for one more frame before they disappear.
    r.input.CancelAll();
    r.Frame();
    EXPECT_EQ(r.PhaseOf(1), TouchPhase::Canceled);
    r.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputSystem, APressAndLiftWithinOneFrameIsNotLost) {
    Rig r;
    // Both events arrive before a single frame. They are spread over two, Began and then Ended, so
    // code that looks once a frame sees the touch.
    r.script.Press(3, {5, 5});
    r.script.Release(3);
    r.Frame();
    EXPECT_EQ(r.PhaseOf(3), TouchPhase::Began);
    r.Frame();
    EXPECT_EQ(r.PhaseOf(3), TouchPhase::Ended);
    r.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputSystem, KeysAndTheCancelButton) {
    Rig r;
    r.script.KeyDown(KeyCode::Escape);
    r.script.Type("żó");
    r.Frame();
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "żó");
    // Nothing new happened, so the press and the typed text are over, while the button still
    // counts as held.
    r.Frame();
    EXPECT_FALSE(Input::GetButtonDown("Cancel"));
    EXPECT_TRUE(Input::GetButton("Cancel"));
    EXPECT_EQ(Input::inputString(), "");
    r.script.KeyUp(KeyCode::Escape);
    r.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST(InputSystem, MouseIsOneTouchAndTheHeldKeyAddsASecondFinger) {
    Rig r;
    r.input.MouseMove({50, 60});
    r.input.MouseButton(0, true);
    r.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{50, 60}));
    // While the mouse button is down, Shift adds a second touch with finger id 1.
    r.script.KeyDown(KeyCode::LeftShift);
    r.input.MouseMove({70, 60});
    r.Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(r.PhaseOf(0), TouchPhase::Moved);
    EXPECT_EQ(r.PhaseOf(1), TouchPhase::Began);
    // Releasing the mouse ends both touches, although Shift is still held.
    r.input.MouseButton(0, false);
    r.Frame();
    EXPECT_EQ(r.PhaseOf(0), TouchPhase::Ended);
    EXPECT_EQ(r.PhaseOf(1), TouchPhase::Ended);
}
