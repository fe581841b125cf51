// Input for tests: touches, keys and typed text given in code, delivered by the next frame.
#pragma once
#include <string>

#include "engine/input/InputSystem.h"

namespace engine {

class ScriptedInput {
public:
    explicit ScriptedInput(InputSystem& system) : system_(system) {}
    void Press(int finger, Vector2 position) { system_.PointerDown(finger, position); }
    void Move(int finger, Vector2 position) { system_.PointerMove(finger, position); }
    void Release(int finger) { system_.PointerUp(finger); }
    void KeyDown(KeyCode key) { system_.KeyDown(key); }
    void KeyUp(KeyCode key) { system_.KeyUp(key); }
    void Type(const std::string& utf8) { system_.TextTyped(utf8); }
    // A whole tap over two frames of the engine: down in one, up in the next.
    void Tap(Engine& engine, Vector2 position, int finger = 0) {
        Press(finger, position);
        engine.RunFrame(1.0 / 60.0);
        Release(finger);
        engine.RunFrame(1.0 / 60.0);
    }
    void PressKey(Engine& engine, KeyCode key) {
        KeyDown(key);
        engine.RunFrame(1.0 / 60.0);
        KeyUp(key);
        engine.RunFrame(1.0 / 60.0);
    }

private:
    InputSystem& system_;
};

}  // namespace engine
