// Marks the landing slope and keeps its outline (the surface plus one closing point below) in the
// object's own coordinates, as its outline collider has them.
#pragma once
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

class Slope : public engine::Cloneable<Slope> {
public:
    std::vector<engine::Vector2> points;
};
