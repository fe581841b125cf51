/*
 * Widens the camera on the same object by changeFOVSpeed degrees a second, then switches itself
 * off once onFlyCameraFOV is reached.
 */
#include "jump/room/ChangeCameraFOV.h"

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"

void ChangeCameraFOV::Update() {
    if (!playIncreaseCameraAnimation) return;
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    camera->fieldOfView += changeFOVSpeed * engine::Time::deltaTime();
    if (camera->fieldOfView >= onFlyCameraFOV) {
        camera->fieldOfView = 70;
        playIncreaseCameraAnimation = false;
    }
}
