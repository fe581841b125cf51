// A small headless jump scene: straight ground on one of the two layers, the jumper from its
// template, an edge marker and a camera, on a manual clock.
#pragma once
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "jump/room/CameraController.h"
#include "engine/io/Resources.h"
#include "jump/hill/JumpLayers.h"
#include "jump/jumper/JumperController.h"
#include "jump/jumper/JumperPhysicOverride.h"
#include "jump/jumper/JumperTemplate.h"
#include "jump/hill/SkiHillEnd.h"

struct JumperScene {
    engine::Engine engine;
    engine::InputSystem input;
    JumperController* jumper = nullptr;
    CameraController* camera = nullptr;

    JumperScene() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine.AddSystem(&input);
        JumpLayers::Register();
        engine::GameObject* edge = engine::GameObject::Create("SkiHillEnd");
        edge->AddComponent<SkiHillEnd>();
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->transform()->setPosition({0, 0, -30});
        camera = cameraObject->AddComponent<CameraController>();
        jumper = JumperTemplate::Build()->GetComponent<JumperController>();
    }
    ~JumperScene() { engine.RemoveSystem(&input); }

    // Ground through the points, given left to right.
    void Ground(int layer, std::vector<engine::Vector2> leftToRight) {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->layer = layer;
        std::vector<engine::Vector2> points(leftToRight.rbegin(), leftToRight.rend());
        ground->AddComponent<engine::EdgeCollider2D>()->SetPoints(points);
    }
    void Place(engine::Vector2 position, float angle = 0) {
        jumper->transform()->setPosition({position.x, position.y, 0});
        jumper->transform()->setEulerZ(angle);
    }
    engine::Rigidbody2D& body() { return *jumper->rgBody; }
    // One frame holding exactly one physics step.
    void Step() { engine.RunFrame(0.02); }
};
