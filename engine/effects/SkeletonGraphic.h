// Draws the skeleton of its object's SkeletonAnimation inside a canvas, in the object's local units,
// tinted by the graphic's colour and the canvas groups above it. Takes no touches by default.
#pragma once
#include <map>
#include <vector>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() { raycastTarget = false; }
    SkeletonAnimation* animation() const { return GetComponent<SkeletonAnimation>(); }
    void Draw(UIDrawContext& ctx) override;

private:
    std::vector<SkeletonDrawItem> items_;
    std::map<const Attachment*, std::vector<int>> triangles_;
};

}  // namespace engine
