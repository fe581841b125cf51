#include "jump/jumper/JumperTemplate.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "jump/jumper/JumperController.h"
#include "jump/jumper/JumperGroundTrigger.h"
#include "jump/jumper/JumperInputController.h"
#include "jump/jumper/JumperPhysicOverride.h"
#include "jump/jumper/JumperLooks.h"
#include "jump/jumper/JumperRotationController.h"
#include "jump/jumper/SkisRotationController.h"

using engine::GameObject;

void JumperTemplate::Register() { engine::Engine::RegisterTemplate(path, [](engine::Transform* parent) { return Build(parent); }); }

GameObject* JumperTemplate::Build(engine::Transform* parent) {
    return Build(parent, [](GameObject& o) { return o.AddComponent<JumperController>(); });
}

GameObject* JumperTemplate::Build(engine::Transform* parent, JumperController* (*addController)(GameObject&)) {
    GameObject* jumper = GameObject::Create("Jumper", parent);
    auto* body = jumper->AddComponent<engine::Rigidbody2D>();
    body->setMass(mass);
    body->setFixedRotation(true);
    body->setDrag(0);
    body->setAngularDrag(0);
    body->setIsKinematic(true);
    // The origin is at the skis: the solid body stands on it, so the skis never sink into the slope.
    auto* solid = jumper->AddComponent<engine::BoxCollider2D>();
    solid->setSize({0.6f, 1.6f});
    solid->setOffset({0, 0.8f});
    solid->setFriction(friction);

    // Touch input first, so the jumper acts on this frame's touches; then the jumper, then the ground work.
    jumper->AddComponent<JumperInputController>();
    JumperController* controller = addController(*jumper);
    controller->boneToFollowOnRagdoll = "RagdollRoot/hip";
    jumper->AddComponent<JumperPhysicOverride>();
    jumper->AddComponent<JumperRotationController>();
    // The skeleton's flight pose holds the right ski a little below the left one: a V seen from the side.
    jumper->AddComponent<SkisRotationController>()->targetRightRotation = 176;
    JumperLooks::AddTo(*jumper);

    // A little larger than the solid body and reaching just below the skis: any ground it meets
    // before the touchdown is a crash (or the in-run under the skis, which the jumper ignores).
    GameObject* trigger = GameObject::Create("GroundTrigger", jumper->transform());
    auto* box = trigger->AddComponent<engine::BoxCollider2D>();
    box->setIsTrigger(true);
    box->setSize({0.7f, 1.8f});
    box->setOffset({0, 0.8f});
    trigger->AddComponent<JumperGroundTrigger>();
    return jumper;
}
