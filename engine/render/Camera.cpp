/*
 * Converts points between world, viewport and screen space, with the viewport running from 0 to 1
 * across the camera's pixel rectangle. World and screen meet only through the viewport, and both
 * directions take the view's size from HalfHeightAt, which keeps them inverse to each other for
 * points in front of a perspective camera. Only the camera's position is used, not its rotation.
 */
#include "engine/render/Camera.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Rect Camera::pixelRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::HalfHeightAt(float worldZ) const {
    if (orthographic) return orthographicSize;
    float d = worldZ - transform()->position().z;
    // The floor on the distance keeps the size above zero for points level with or behind the
    // camera, since WorldToViewportPoint divides by it. At 60 degrees and distance 10 the half
    // height is about 5.77.
    return std::max(1e-4f, d) * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector3 c = transform()->position();
    float halfH = HalfHeightAt(w.z), halfW = halfH * aspect();
    return {0.5f + (w.x - c.x) / (2 * halfW), 0.5f + (w.y - c.y) / (2 * halfH), w.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector3 c = transform()->position();
    // The depth is settled first because a perspective view widens with it.
    float z = orthographic ? 0.0f : c.z + v.z;
    float halfH = HalfHeightAt(z), halfW = halfH * aspect();
    return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * halfH, z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

}  // namespace engine
