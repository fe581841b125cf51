// The object template "Jumper/Jumper": the jumper's body, its solid collider, its ground trigger and
// the components of a jump. Looks (skeleton, trail, sounds) come from the dressed jumper.
#pragma once
#include "engine/scene/GameObject.h"

class JumperController;

class JumperTemplate {
public:
    static constexpr const char* path = "Jumper/Jumper";
    // The body's mass in kilograms: the flight forces are absolute, so it sets how far a jump carries.
    static constexpr float mass = 65;
    // Friction of the solid collider; the in-run reads it as extra pull down the slope.
    static constexpr float friction = 0.1f;

    static void Register();
    static engine::GameObject* Build(engine::Transform* parent = nullptr);
    // The same jumper with a subclass of the jumper's controller in its place.
    static engine::GameObject* Build(engine::Transform* parent, JumperController* (*addController)(engine::GameObject&));
};
