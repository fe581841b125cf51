/*
 * Turns the table's local outline into a world-space box by moving each point through the
 * transform and widening a running minimum and maximum.
 */
#include "jump/hill/TakeOffTable.h"

#include <algorithm>

#include "engine/scene/Transform.h"

std::optional<engine::Rect> TakeOffTable::bounds() const {
    if (points.empty()) return std::nullopt;
    engine::Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (engine::Vector2 p : points) {
        engine::Vector2 w = transform()->TransformPoint(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
