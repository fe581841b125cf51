/*
 * Computes a field's acceleration at a point from a constant push and a centre pull that is
 * equally strong at any distance in range.
 */
#include "engine/anim/ParticleSystemForceField.h"

#include "engine/scene/GameObject.h"

namespace engine {

Vector3 ParticleSystemForceField::ForceAt(const Vector3& worldPosition) const {
    Vector3 toCentre = transform()->position() - worldPosition;
    float distance = toCentre.magnitude();
    if (endRange > 0 && distance > endRange) return {0, 0, 0};
    Vector3 force = directional;
    // Dividing by distance needs a nonzero length; at the centre the pull has no direction and is
    // skipped.
    if (gravity != 0 && distance > 1e-5f) force += toCentre * (gravity / distance);
    return force;
}

}  // namespace engine
