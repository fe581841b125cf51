// The take-off table's drawn surface; its world bounding box is the take-off zone.
#pragma once
#include <optional>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

class TakeOffTable : public engine::Cloneable<TakeOffTable> {
public:
    // Local coordinates of the object.
    std::vector<engine::Vector2> points;
    // Axis-aligned, world space; nothing without points.
    std::optional<engine::Rect> bounds() const;
};
