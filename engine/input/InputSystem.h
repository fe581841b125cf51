// Turns raw pointer, key and text events into each frame's input state; windows and scripts feed it.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

namespace engine {

class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    // The system the static Input calls read; null when none exists.
    static InputSystem* current();

    // Raw events, applied at the start of the next frame in the order they came. `time` is the
    // game time at which the event happened, when the source knows it (negative: unknown).
    void PointerDown(int fingerId, Vector2 position, double time = -1);
    void PointerMove(int fingerId, Vector2 position);
    void PointerUp(int fingerId, double time = -1);
    // Every finger is cancelled (focus lost).
    void CancelAll();
    void KeyDown(KeyCode key, double time = -1);
    void KeyUp(KeyCode key, double time = -1);
    void TextTyped(const std::string& utf8);
    void MouseMove(Vector2 position);
    void MouseButton(int button, bool down, double time = -1);
    void Scroll(Vector2 delta);

    void BeginFrame() override;

    // Mouse emulation of touches: the left button is finger 0; the right button, or holding the
    // second-finger key while the left button is down, adds finger 1 at the mouse.
    KeyCode secondFingerKey = KeyCode::LeftShift;
    static constexpr int kMouseFinger = 0;
    static constexpr int kSecondMouseFinger = 1;

    // The state the static calls read.
    std::vector<Touch> touches;
    std::string inputString;
    Vector2 mousePosition;
    Vector2 scrollDelta;
    bool KeyHeld(KeyCode k) const { return held_.count(k) > 0; }
    bool KeyPressed(KeyCode k) const { return down_.count(k) > 0; }
    bool KeyReleased(KeyCode k) const { return up_.count(k) > 0; }
    bool MouseHeld(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
    bool MousePressed(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
    bool MouseReleased(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }

private:
    struct Raw {
        enum Kind { Down, Move, Up, Cancel, Key, KeyRelease, Text, Mouse, MouseBtn, Wheel } kind = Down;
        int id = 0;
        Vector2 pos;
        KeyCode key = KeyCode::None;
        std::string text;
        bool flag = false;
        double time = -1;
    };
    struct Finger {
        Vector2 position;
        Vector2 framePosition;  // at the start of the frame
        bool began = false;     // down this frame
        bool lifted = false;    // up this frame (still reported once)
        bool liftPending = false;  // lifted in the frame it began
        bool cancelled = false;
        double downTime = -1, upTime = -1;
    };
    static Raw Ev(typename Raw::Kind kind, int id = 0, Vector2 pos = {}, KeyCode key = KeyCode::None, std::string text = {},
                  bool flag = false, double time = -1);
    void Apply(const Raw& e);
    void UpdateMouseFingers(double time);
    std::vector<Raw> queue_;
    std::map<int, Finger> fingers_;
    std::set<KeyCode> held_, down_, up_;
    bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
    bool secondFromKey_ = false;
    InputSystem* previous_ = nullptr;
};

}  // namespace engine
