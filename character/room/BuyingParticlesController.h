// Fireworks over the preview after a purchase: one burst for a normal item, a richer burst and a
// shower of sparks for an elite one.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/runtime/Math.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class BuyingParticlesController : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> normalItemFireworks, epicItemFireworks, epicItemSparksShower;

    void PlayParticlesOnItemBuy(bool isItemElite);
    // The room's three systems on a new object at a world position.
    static BuyingParticlesController* Build(engine::Vector3 at);
};
