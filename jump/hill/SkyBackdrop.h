// A sprite stretched over the whole view of every camera, behind the world: the sky.
#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

class SkyBackdrop : public engine::Cloneable<SkyBackdrop, engine::Renderer> {
public:
    std::shared_ptr<engine::Sprite> sprite;
    engine::Color color = engine::Color::white();

    void Draw(engine::Graphics& g, const engine::Camera& camera) override;
    // No extent: always in view.
    engine::Rect bounds() const override { return {}; }
};
