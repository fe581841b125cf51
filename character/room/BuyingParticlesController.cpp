/*
 * Builds one-shot particle bursts at a world position and replays them on demand. Build makes a
 * root object with three systems below it, each set up by a shared helper and left stopped, and
 * keeps references to them in the component. PlayParticlesOnItemBuy then starts either the normal
 * system or both epic ones, passing over a reference that is empty.
 */
#include "character/room/BuyingParticlesController.h"

#include "core/ui/UiWidgets.h"
#include "engine/anim/Gradient.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/effects/ParticleRenderer.h"
#include "engine/scene/GameObject.h"

namespace {
engine::ParticleSystem* Burst(engine::GameObject* parent, const char* name, engine::Color head, engine::Color tail,
                              int count, float speed, float cone, float gravity) {
    engine::GameObject* o = engine::GameObject::Create(name, parent->transform());
    auto* p = o->AddComponent<engine::ParticleSystem>();
    p->playOnAwake = false;
    p->looping = false;
    p->duration = 0.6f;
    p->rateOverTime = 0;
    // The second burst is half the first by integer division: a count of 40 gives 40 particles at
    // once and 20 more after 0.25 s. Both times must stay inside the 0.6 s duration, as the system
    // doesn't loop.
    p->bursts = {{0, count}, {0.25f, count / 2}};
    p->startLifetime = 1.2f;
    p->startSpeed = speed;
    p->startSize = 0.22f;
    p->coneAngle = cone;
    p->gravityModifier = gravity;
    p->simulationSpace = engine::SimulationSpace::World;
    // The tail colour is reached at 60% of a particle's life; after that only its alpha falls, so
    // it fades without changing hue.
    p->colorOverLifetime = engine::Gradient({{0, head}, {0.6f, tail}, {1, {tail.r, tail.g, tail.b, 0}}});
    p->sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0.3f);
    p->trails.enabled = true;
    p->trails.lifetime = 0.12f;
    p->trails.widthOverTrail = 0.5f;
    p->trails.colorOverTrail = engine::Gradient({{0, engine::Color::white()}, {1, {1, 1, 1, 0}}});
    p->Stop(false, true);
    o->AddComponent<engine::ParticleRenderer>()->sortingOrder = 6;
    return p;
}
}  // namespace

void BuyingParticlesController::PlayParticlesOnItemBuy(bool isItemElite) {
    if (isItemElite) {
        if (epicItemFireworks) epicItemFireworks->Play(false);
        if (epicItemSparksShower) epicItemSparksShower->Play(false);
    } else if (normalItemFireworks) {
        normalItemFireworks->Play(false);
    }
}

BuyingParticlesController* BuyingParticlesController::Build(engine::Vector3 at) {
    using UiWidgets::Hex;
    engine::GameObject* root = engine::GameObject::Create("BuyingParticles");
    root->transform()->setPosition(at);
    auto* c = root->AddComponent<BuyingParticlesController>();
    c->normalItemFireworks = Burst(root, "NormalItemFireworks", Hex(0xfff3b0), Hex(0xffb43a), 40, 5, 55, 0.5f);
    c->epicItemFireworks = Burst(root, "EpicItemFireworks", Hex(0xf4d9ff), Hex(0x9a5ce6), 60, 6.5f, 60, 0.5f);
    c->epicItemSparksShower = Burst(root, "EpicItemSparksShower", Hex(0xffffff), Hex(0xffd24a), 50, 2.5f, 180, 0.8f);
    // Replaces the helper's 1.2 s and 0.22, so the sparks last longer and look finer than the
    // fireworks.
    c->epicItemSparksShower->startLifetime = 1.8f;
    c->epicItemSparksShower->startSize = 0.12f;
    return c;
}
