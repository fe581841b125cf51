// The physics calls game code makes: gravity, closest-hit ray casts with a layer mask and the
// layer collision matrix, acting on the running engine's physics world.
#pragma once
#include <limits>

#include "engine/runtime/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // valid for the rest of the frame
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // of the cast length
    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    int layer() const;
};

struct Physics2D {
    static constexpr int AllLayers = -1;
    static constexpr Vector2 defaultGravity{0.0f, -9.81f};

    // Gravity of the current scene's world; every scene starts with defaultGravity.
    static Vector2 gravity();
    static void setGravity(Vector2 g);

    // Closest hit along direction (need not be normalised) within distance, on the layers of the
    // mask. A ray that starts inside a circle or polygon does not hit that shape; chains are hit
    // from either side.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(), int layerMask = AllLayers);

    // The collision matrix, kept for the whole run like a project setting.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Whether ray casts report trigger colliders.
    static inline bool queriesHitTriggers = true;
};

}  // namespace engine
