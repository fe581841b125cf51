/*
 * Keeps a moving object's recent positions, dropping expired points and adding a new head once it
 * has moved far enough.
 */
#include "engine/anim/TrailRenderer.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    double now = Time::time();
    // Runs before the emitting check, so a trail still fades after emission is switched off.
    std::erase_if(points_, [&](const Point& p) { return now - p.born >= time; });
    if (!emitting) return;
    Vector3 here = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.front().position, here) >= minVertexDistance)
        points_.insert(points_.begin(), {here, now});
}

}  // namespace engine
