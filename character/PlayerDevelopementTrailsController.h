// The preview jumper's trail: the chosen trail's effect below the jumper, replayed every 2 s and
// pushed by the room's force fields; black as a silhouette for a locked elite trail.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {
class Transform;
}

class PlayerDevelopementTrailsController : public engine::Component {
public:
    static constexpr float kReplayInterval = 2;
    engine::Ref<engine::Transform> particlesTransform;
    engine::Ref<engine::GameObject> particlesObject;
    // Passes of the replay routine so far (each finds the effect, or nothing, to play).
    int replaysPlayed = 0;

    void ShowTrails(int index);
    void SetTrailsBlack();
    void RemoveTrails();
    void PlayParticles();
    void DestroyCurrentParticles();
    bool replaying() const { return replay_ != 0; }

private:
    engine::Routine RefreshTrailsEnumerator();
    engine::RoutineId replay_ = 0;
};

// The trail's anchor at the back of the preview: placed by the rightmost point of the skeleton's
// drawing, in the space of the skeleton's object (the anchor stands directly below it).
class AdjustTrailsPosition : public engine::Component {
public:
    static constexpr float kOffsetX = -0.5240020751953125f;
    static constexpr float kOffsetY = 0.06500244140625f;
    static constexpr float kDepth = -2;
    void AdjustPosition();
};
