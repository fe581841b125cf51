// Draws the skeleton of its object's SkeletonAnimation in the world: shape attachments in their
// colours, region attachments from the sprite library.
#pragma once
#include <map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

class SkeletonRenderer : public Renderer {
public:
    void Draw(Graphics& g, const Camera& camera) override;
    Rect bounds() const override;

private:
    std::vector<SkeletonDrawItem> items_;
    std::map<const Attachment*, std::vector<int>> triangles_;
};

}  // namespace engine
