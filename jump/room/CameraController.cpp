/*
 * Moves the camera with its target and animates its field of view. FixedUpdate changes the view,
 * with widening taking precedence over zooming in, and LateUpdate then places the camera. Both
 * methods advance the shared zoomSpeed while the zoom-in runs, and resetCameraFOV puts it, the
 * flags and the offset back for the next jump.
 */
#include "jump/room/CameraController.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "jump/jumper/JumperController.h"

namespace {
float Lerp(float a, float b, float t) { return engine::Mathf::Lerp(a, b, t); }
// b u + a (1 - u) with u = 3t^2 - 2t^3 for t held to 0..1.
float SmoothStep(float a, float b, float t) {
    t = engine::Mathf::Clamp01(t);
    float u = 3 * t * t - 2 * t * t * t;
    return b * u + a * (1 - u);
}
}  // namespace

void CameraController::Awake() { camera_ = GetComponent<engine::Camera>(); }

void CameraController::Start() {
    jumperController = engine::FindObjectOfType<JumperController>();
    if (!target && jumperController) target = jumperController->gameObject();
}

float CameraController::fieldOfView() const { return camera_ ? camera_->fieldOfView : 0; }

void CameraController::setFieldOfView(float value) {
    if (camera_) camera_->fieldOfView = value;
}

void CameraController::SetIncreaseCameraAnimation() { playIncreaseCameraAnimation = true; }

void CameraController::SetPlayerZoomInPlayerAnimation() {
    if (fieldOfView() == onPlayerZoomFOV) return;
    // Widening has to be switched off here, because FixedUpdate tests it first and would not reach
    // the zoom-in while it is set.
    playIncreaseCameraAnimation = false;
    playZoomInPlayer = true;
}

void CameraController::resetCameraFOV() {
    setFieldOfView(initialCameraFOV);
    playIncreaseCameraAnimation = false;
    playZoomInPlayer = false;
    yOffset = 0;
    zoomSpeed = 0.5f;
    offset = {};
}

void CameraController::FixedUpdate() {
    float step = engine::Time::deltaTime();
    float fov = fieldOfView();
    // From 35 towards 70 with a step of 0.02, the first pass adds 35 * 0.02 * 2 = 1.4 degrees.
    if (playIncreaseCameraAnimation) {
        // In proportion to the remaining gap: ever slower towards the flight value.
        fov += std::abs(fov - onFlyCameraFOV) * step * 2;
        if (fov >= onFlyCameraFOV) {
            fov = onFlyCameraFOV;
            playIncreaseCameraAnimation = false;
        }
        setFieldOfView(fov);
    } else if (playZoomInPlayer) {
        zoomSpeed = Lerp(zoomSpeed, zoomSpeedTarget, step * 0.5f);
        fov = SmoothStep(fov, onPlayerZoomFOV, zoomSpeed * step);
        if (fov <= onPlayerZoomFOV) {
            fov = onPlayerZoomFOV;
            playZoomInPlayer = false;
        }
        setFieldOfView(fov);
    }
}

void CameraController::LateUpdate() {
    if (!target) return;
    targetPos = target->transform()->position();
    if (playZoomInPlayer) {
        float dt = engine::Time::deltaTime();
        zoomSpeed = Lerp(zoomSpeed, zoomSpeedTarget, dt * 0.5f);
        yOffset = SmoothStep(yOffset, yOffsetTarget, zoomSpeed * dt);
        offset.y = yOffset;
    }
    // Takes over the camera's own depth, so following the target moves it in x and y. Since that
    // depth is read back each frame, a non-zero offset.z would add up frame after frame.
    targetPos.z = transform()->position().z;
    transform()->setPosition(targetPos + offset);
}
