/*
 * Casts two rays along the body's own down direction, one near each end of the skis, and turns the
 * body until both measure about the same distance.
 */
#include "jump/jumper/JumperRotationController.h"

#include <cmath>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "jump/hill/JumpLayers.h"

using engine::Vector2;
using engine::Vector3;

void JumperRotationController::Awake() {
    JumpLayers::Register();
    layerMask = engine::LayerMask::GetMask({JumpLayers::inrunName, JumpLayers::slopeName});
}

void JumperRotationController::Update() {
    Vector3 front = transform()->TransformPoint(rightRayOffset);
    Vector3 back = transform()->TransformPoint(leftRayOffset);
    Vector3 down3 = transform()->TransformDirection({0, -1, 0});
    Vector2 down{down3.x, down3.y};
    engine::RaycastHit2D frontHit = engine::Physics2D::Raycast({front.x, front.y}, down, maxRayLenght, layerMask);
    engine::RaycastHit2D backHit = engine::Physics2D::Raycast({back.x, back.y}, down, maxRayLenght, layerMask);
    // Both distances are needed for a tilt, so losing either ray sets the body level.
    if (!frontHit || !backHit) {
        transform()->setEulerZ(0);
        return;
    }
    float dF = Vector2::Distance({front.x, front.y}, frontHit.point);
    float dB = Vector2::Distance({back.x, back.y}, backHit.point);
    // The arctangent bounds the error at large distances. Distances of 1 in front and 0.5 behind
    // give about 0.16 radians, which the step below turns into about 46 degrees per second, nose
    // down.
    float e = (std::atan(dF) - std::atan(dB)) * 0.5f;
    // Nose down while the front is higher above the ground than the back; still inside the dead band.
    if (std::fabs(e) > 0.01f)
        transform()->setEulerZ(transform()->eulerZ() + e * -57.29578f * 5 * engine::Time::deltaTime());
}
