// Trail effects by trail skin id: the templates "Trails/UserTrail_<id>", made below a target.
#pragma once
#include "engine/scene/GameObject.h"

class TrailsLoader {
public:
    static constexpr const char* trailOffset = "Trails/UserTrail_";
    // The effect of a trail id as a child of target (the template's own local placement kept), or
    // null when no template has that id.
    static engine::GameObject* LoadTrail(int trailId, engine::Transform* target);
};
