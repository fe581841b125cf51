// Draws the particles of its object's ParticleSystem as soft round dots in the world.
#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class ParticleRenderer : public Renderer {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleRenderer>(*this); }
    void Draw(Graphics& g, const Camera& camera) override;
    Rect bounds() const override;
};

// Draws its object's TrailRenderer as a ribbon that narrows and fades towards the tail.
class TrailDrawer : public Renderer {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TrailDrawer>(*this); }
    void Draw(Graphics& g, const Camera& camera) override;
    Rect bounds() const override;
};

}  // namespace engine
