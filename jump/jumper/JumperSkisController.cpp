/*
 * Replaces the skis on the jumper's feet with two loose physics objects that show the same skin.
 * SpawnSkis reads the body's velocity once, creates a ski at each foot bone and then changes the
 * skeleton's ski attachments. The created objects are kept in a list until ResetSkis destroys
 * them.
 */
#include "jump/jumper/JumperSkisController.h"

#include "core/save/UserPreferences.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "jump/jumper/JumperDressing.h"

void JumperSkisController::Awake() {
    skeleton = GetComponentInChildren<engine::SkeletonAnimation>();
    if (UserPreferences* holder = UserPreferences::FindHolder()) skinId = holder->playerData.jumperData.foot;
}

void JumperSkisController::SetSkisId(bool isLocal, int id) {
    // For the local jumper the id argument is ignored and the saved one is read; without a
    // preferences holder skinId stays as it was. Skis already spawned keep their sprite.
    if (!isLocal)
        skinId = id;
    else if (UserPreferences* holder = UserPreferences::FindHolder())
        skinId = holder->playerData.jumperData.foot;
}

void JumperSkisController::SpawnSkis() {
    // Everything is checked before the first change, so without a sprite for this skin the
    // attachments stay as they are.
    if (!JumperDressing::Get().skisSprite || !JumperDressing::Get().skisSprite(skinId) || !skeleton || !skeleton->skeleton()) return;
    engine::Vector2 velocity;
    if (auto* body = GetComponent<engine::Rigidbody2D>()) velocity = body->velocity();
    SpawnSki(leftSkisBoneName, velocity);
    SpawnSki(rightSkisBoneName, velocity);
    skeleton->skeleton()->SetAttachment(leftSkiAttachment, "");
    skeleton->skeleton()->SetAttachment(rightSkeletonAttachment, "");
}

void JumperSkisController::SpawnSki(const std::string& boneName, engine::Vector2 velocity) {
    engine::Bone* bone = skeleton->skeleton()->FindBone(boneName);
    if (!bone) return;
    engine::GameObject* ski = engine::GameObject::Create("LooseSki");
    // The bone's position is relative to the jumper, so it goes through the jumper's transform
    // first.
    engine::Vector3 at = transform()->TransformPoint(engine::Vector3(bone->worldPosition()));
    ski->transform()->setPosition(at + engine::Vector3{0, 0.15f, 0});
    ski->transform()->setEulerZ(skeleton->BoneWorldRotation(*bone));
    auto* sprite = ski->GetOrAddComponent<engine::SpriteRenderer>();
    sprite->sprite = JumperDressing::Get().skisSprite(skinId);
    auto* box = ski->GetOrAddComponent<engine::BoxCollider2D>();
    box->setSize({2.2f, 0.06f});
    auto* body = ski->GetOrAddComponent<engine::Rigidbody2D>();
    // The ski keeps a fifth of the forward speed and turns a fall into a small hop: (25, -10)
    // becomes (5, 1).
    body->setVelocity({velocity.x * 0.2f, velocity.y * -0.1f});
    skisObjects.push_back(ski);
}

void JumperSkisController::ResetSkis() {
    // The references of skis destroyed elsewhere are empty and are skipped.
    for (auto& ski : skisObjects)
        if (ski) engine::Destroy(ski.get());
    skisObjects.clear();
}
