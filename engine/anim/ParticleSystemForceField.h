// A force field for particles: inside a sphere round its object it pushes every particle of the
// systems whose external forces are on, with a constant push and a pull towards its centre.
#pragma once
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystemForceField : public Cloneable<ParticleSystemForceField> {
public:
    float endRange = 5;         // radius of the sphere; 0 or less: everywhere
    Vector3 directional{0, 0, 0};  // world units per second squared
    float gravity = 0;          // towards the centre, units per second squared (negative pushes away)

    // The acceleration on a particle at a world position (zero outside the range).
    Vector3 ForceAt(const Vector3& worldPosition) const;
};

}  // namespace engine
