/*
 * Edits a line's points and converts them to world space through the object's transform when they
 * are stored locally.
 */
#include "engine/anim/LineRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::SetPosition(int index, Vector3 p) {
    // An index out of range is ignored; the list never grows here.
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (const Vector3& p : positions) out.push_back(transform()->TransformPoint(p));
    return out;
}

}  // namespace engine
