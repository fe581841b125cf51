/*
 * Keeps a shadow sprite on the ground beneath the jumper, with opacity, tilt and size taken from
 * raycasts. On the ground one ray along the body's down direction is enough; in the air two side
 * rays add the slope and the distance for scaling. The shadow is a separate object, so its
 * lifetime and transform are managed here.
 */
#include "jump/jumper/JumperShadowController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "jump/hill/JumpLayers.h"
#include "jump/jumper/JumperController.h"

using engine::Vector2;
using engine::Vector3;

void JumperShadowController::Awake() {
    // Computed once, so later changes to the alpha limits do not alter the range.
    alphaDiffrence = maxAlpha - minAlpha;
    JumpLayers::Register();
    layerMask = engine::LayerMask::GetMask({JumpLayers::inrunName, JumpLayers::slopeName});
    shadow = engine::GameObject::Create("JumperShadow");
    shadowRenderer = shadow->AddComponent<engine::SpriteRenderer>();
    shadowRenderer->sprite = engine::SpriteLibrary::Load(spriteName);
    shadowRenderer->color.a = minAlpha;
}

void JumperShadowController::Start() {
    jumperController = GetComponent<JumperController>();
    // Places the shadow at once, without waiting for the first regular update.
    Update();
}

void JumperShadowController::OnDestroy() {
    // The shadow is not a child of the jumper and would otherwise outlive it.
    if (shadow) engine::Destroy(shadow.get());
}

bool JumperShadowController::isJumperGrounded() const {
    JumperState s = jumperController->jumperState;
    return s == JumperState::OnStartBeam || s == JumperState::OnInroad || s == JumperState::Landed;
}

void JumperShadowController::Update() {
    if (!jumperController || !shadow || !shadowRenderer) return;
    if (jumperController->jumperState == JumperState::OnControllLost) {
        // Hidden through alpha alone; SetShadowPosition makes it visible again once the state
        // changes and a ray hits.
        if (shadowRenderer->color.a != 0) shadowRenderer->color.a = 0;
        return;
    }
    SetShadowPosition();
}

void JumperShadowController::SetShadowPosition() {
    Vector3 p3 = transform()->position();
    Vector2 position{p3.x, p3.y};
    bool grounded = isJumperGrounded();
    engine::RaycastHit2D hit, right, left;
    if (grounded) {
        Vector3 down = transform()->TransformDirection({0, -1, 0});
        hit = engine::Physics2D::Raycast(position, {down.x, down.y}, maxCastShadowDistance, layerMask);
    } else {
        // Cast forward and down, in world axes whatever the body's tilt.
        Vector2 cast{-0.5f, -1};
        right = engine::Physics2D::Raycast(position + Vector2{rightRayOffset.x, rightRayOffset.y}, cast,
                                           maxCastShadowDistance, layerMask);
        left = engine::Physics2D::Raycast(position + Vector2{leftRayOffset.x, leftRayOffset.y}, cast,
                                          maxCastShadowDistance, layerMask);
        hit = engine::Physics2D::Raycast(position, cast, maxCastShadowDistance, layerMask);
    }
    // A miss leaves the shadow where and as it last was.
    if (!hit) return;
    float h = Vector2::Distance(position, hit.point);
    engine::Transform* t = shadow->transform();
    t->setPosition({hit.point.x + shadowOffset.x, hit.point.y + shadowOffset.y, 0});
    // Opacity grows with distance: minAlpha at contact, and halfway to maxAlpha at half of
    // maxCastShadowDistance.
    shadowRenderer->color.a = minAlpha + h / maxCastShadowDistance * alphaDiffrence;
    if (grounded) {
        t->setEulerZ(transform()->eulerZ());
    } else if (right && left) {
        // Tilt comes from the slope between the two side hits. A drop of 1 over a run of 2 gives
        // 0.5, and so about -21 degrees.
        float ratio = std::fabs(right.point.y - left.point.y) / std::fabs(right.point.x - left.point.x);
        t->setEulerZ(std::tan(0.7f * ratio) * -57.29578f);
        // Full size up to an average distance of 2, then shrinking to no less than 0.4. With a
        // maximum of 100, an average of 52 gives 0.5.
        float scale = std::clamp((maxCastShadowDistance + 2 - (right.distance + left.distance) * 0.5f) /
                                     maxCastShadowDistance,
                                 0.4f, 1.0f);
        t->setLocalScale({scale, scale, scale});
    }
    Vector3 placed = t->position();
    // The earlier placement wrote a depth of 0, so the final depth is set here.
    t->setPosition({placed.x, placed.y, 0.95f});
}
