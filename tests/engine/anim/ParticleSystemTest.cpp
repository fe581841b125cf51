#include "engine/anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/anim/TrailRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

ParticleSystem* Emitter(const std::string& name, Transform* parent = nullptr) {
    auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    ps->startLifetime = 5;
    return ps;
}

TEST(ParticleSystem, EmitsAtItsRateTimesTheMultiplierPlusBursts) {
    Engine engine;
    auto* ps = Emitter("snow");
    ps->rateOverTime = 10;
    engine.RunFrames(50, 0.02);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Clear();
    ps->rateOverTimeMultiplier = 3;
    ps->bursts = {{0.5f, 7}};
    ps->duration = 1;
    engine.RunFrames(50, 0.02);
    EXPECT_EQ(ps->particleCount(), 30 + 7);
}

TEST(ParticleSystem, PlayStopAndClearReachEverySystemBelow) {
    Engine engine;
    auto* root = Emitter("effect");
    auto* child = Emitter("sparks", root->transform());
    auto* grandchild = Emitter("smoke", child->transform());
    root->Stop(true, true);
    EXPECT_FALSE(grandchild->isPlaying());
    engine.RunFrames(10, 0.02);
    EXPECT_EQ(child->particleCount(), 0);
    root->Play();
    EXPECT_TRUE(grandchild->isPlaying());
    engine.RunFrames(10, 0.02);
    EXPECT_GT(grandchild->particleCount(), 0);
    root->Stop();  // emission ends, the living particles go on until their lives end
    int left = child->particleCount();
    engine.RunFrames(10, 0.02);
    EXPECT_EQ(child->particleCount(), left);
    EXPECT_TRUE(child->isPlaying());
    engine.RunFrames(300, 0.02);
    EXPECT_FALSE(child->isPlaying());
}

TEST(ParticleSystem, LifetimeGravityAndTheChangesOverLife) {
    Engine engine;
    auto* ps = Emitter("drop");
    ps->rateOverTime = 0;
    ps->startLifetime = 1;
    ps->startSpeed = 0;
    ps->gravityModifier = 1;
    ps->startColor = {1, 0.5f, 0, 1};
    ps->colorOverLifetime = Gradient::Between(Color::white(), Color::clear());
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    ps->Emit(1);
    engine.RunFrames(25, 0.02);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_LT(p.position.y, -1.0f);
    EXPECT_NEAR(p.size, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.g, 0.25f, 0.01f);
    engine.RunFrames(30, 0.02);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, WorldParticlesStayWhereTheyWereBorn) {
    Engine engine;
    auto* local = Emitter("local");
    auto* world = Emitter("world");
    for (auto* ps : {local, world}) {
        ps->rateOverTime = 0;
        ps->startSpeed = 0;
        ps->Emit(1);
    }
    world->simulationSpace = SimulationSpace::World;
    world->Clear();
    world->Emit(1);
    for (auto* ps : {local, world}) ps->transform()->setPosition({5, 0, 0});
    engine.RunFrame(0.02);
    EXPECT_EQ(local->WorldPosition(local->particles()[0]).x, 5.0f);
    EXPECT_EQ(world->WorldPosition(world->particles()[0]).x, 0.0f);
}

TEST(TrailRenderer, KeepsPointsForItsTimeWhileEmitting) {
    Engine engine;
    auto* go = GameObject::Create("jumper");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    trail->colorGradient = Gradient::Between(Color::white(), Color::clear());
    for (int i = 0; i < 20; ++i) {
        go->transform()->setPosition({i * 0.25f, 0, 0});
        engine.RunFrame(0.05);
    }
    // Every other frame moved far enough; points older than 0.5 s are gone.
    EXPECT_EQ(trail->positionCount(), 5);
    EXPECT_EQ(trail->points().front().position.x, 4.5f);
    EXPECT_FLOAT_EQ(trail->WidthAt(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(trail->ColorAt(1).a, 0);
    trail->emitting = false;
    engine.RunFrames(12, 0.05);
    EXPECT_EQ(trail->positionCount(), 0);
}


}  // namespace
