// A camera over the 2D world looking along +z: perspective with a vertical field of view in degrees,
// or orthographic with a half-height size; converts between world, viewport and screen points.
#pragma once
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Cloneable<Camera> {
public:
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.45f, 0.66f, 0.86f, 1};
    float depth = 0;            // cameras draw in rising depth
    Rect rect{0, 0, 1, 1};      // viewport, normalised

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    // z of the result: distance along the view from the camera.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the argument: distance from the camera (ignored by an orthographic camera, which keeps z 0).
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // Half the height of the view in world units at a world z.
    float HalfHeightAt(float worldZ) const;
};

}  // namespace engine
