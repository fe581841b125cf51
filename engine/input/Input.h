// This frame's touches, keys, typed text and mouse, read by game code through static calls.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    // Game time of the event behind the phase: the touch-down while the finger is down, the lift
    // once it has ended; negative when the source gave no time (scripted input).
    double time = -1;
};

// Key codes share their values with SDL's, so a window passes them through unchanged.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = '0',
    A = 'a',
    Z = 'z',
    Delete = 127,
    RightArrow = (1 << 30) | 79,
    LeftArrow = (1 << 30) | 80,
    DownArrow = (1 << 30) | 81,
    UpArrow = (1 << 30) | 82,
    KeypadEnter = (1 << 30) | 88,
    Home = (1 << 30) | 74,
    End = (1 << 30) | 77,
    LeftControl = (1 << 30) | 224,
    LeftShift = (1 << 30) | 225,
    LeftAlt = (1 << 30) | 226,
};

// A key by its name ("Escape", "Return", "Space", "Backspace", "Tab", "Delete", "Left", "Right", "Up",
// "Down", "Home", "End", "Shift", "Control", "Alt", a letter or a digit), any case; none when unknown.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // pressed this frame
    static bool GetKeyUp(KeyCode key);    // released this frame
    // Named buttons: "Cancel" is Escape (the device's back key), "Submit" is Return.
    static bool GetButtonDown(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    // UTF-8 text typed this frame.
    static const std::string& inputString();
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
};

}  // namespace engine
