// The jump camera: follows the jumper and zooms by its vertical field of view, tight on the bench,
// wide in flight and tight again as the jumper rides out to the crowd.
#pragma once
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class JumperController;

class CameraController : public engine::Component {
public:
  // How far the camera stands in front of the hill: close enough that the jumper, about two metres
  // long, reads at 60 px or more at the flight's widest field of view on a 720 px screen.
  static constexpr float kDepth = -18;
  engine::Ref<engine::GameObject> target;
  engine::Vector3 offset;
  engine::Vector3 targetPos;
  engine::Ref<JumperController> jumperController;
  float initialCameraFOV = 35;
  float onFlyCameraFOV = 70;
  bool playIncreaseCameraAnimation = false;
  float onPlayerZoomFOV = 35;
  bool playZoomInPlayer = false;
  float yOffsetTarget = 1.2f;
  float yOffset = 0;
  float zoomSpeed = 0.5f;
  float zoomSpeedTarget = 5;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  void SetIncreaseCameraAnimation();
  void SetPlayerZoomInPlayerAnimation();
  void resetCameraFOV();
  float OnFlyCameraFOV() const { return onFlyCameraFOV; }
  void OnFlyCameraFOV(float value) { onFlyCameraFOV = value; }
  float InitialCameraFOV() const { return initialCameraFOV; }
  void InitialCameraFOV(float value) { initialCameraFOV = value; }

  float fieldOfView() const;

private:
    void setFieldOfView(float value);
    engine::Ref<engine::Camera> camera_;
};
