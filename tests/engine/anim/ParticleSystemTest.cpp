/*
 * Runs particle systems, a force field and a trail for a fixed number of frames and compares
 * counts, positions, velocities and colours with values worked out by hand. Emitter and Still
 * build systems with known settings, and most of the tests switch off automatic emission and call
 * Emit so that they follow one known particle. The frames then age, move and remove particles, and
 * the checks read them back through particles() and particleCount(). Frame counts are chosen so
 * that their total time falls clearly before or after a lifetime.
 */
#include "engine/anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/anim/ParticleSystemForceField.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// The life of 5 s is longer than the one-second runs that count particles, so no particle dies
// while its number is being checked.
ParticleSystem* Emitter(const std::string& name, Transform* parent = nullptr) {
    auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    ps->startLifetime = 5;
    return ps;
}

TEST(ParticleSystem, EmitsAtItsRateTimesTheMultiplierPlusBursts) {
    Engine engine;
    auto* ps = Emitter("snow");
    ps->rateOverTime = 10;
    // 50 frames of 0.02 s make one second, which gives 10 particles at a rate of 10.
    engine.RunFrames(50, 0.02);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Clear();
    ps->rateOverTimeMultiplier = 3;
    // The second run also lasts one second: 10 * 3 = 30 particles from the rate, and 7 more from
    // the burst at 0.5 s, which falls inside it once.
    ps->bursts = {{0.5f, 7}};
    ps->duration = 1;
    engine.RunFrames(50, 0.02);
    EXPECT_EQ(ps->particleCount(), 30 + 7);
}

// The three systems form a chain, so checking the grandchild shows that a call on the root goes
// down through all levels and not just to direct children.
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
    // These 0.2 s are far shorter than the 5 s lives, so the count can change only through new
    // emission, and an unchanged count shows there was none.
    engine.RunFrames(10, 0.02);
    EXPECT_EQ(child->particleCount(), left);
    EXPECT_TRUE(child->isPlaying());
    // 6 s outlast the 5 s lives. A stopped system still counts as playing while it has particles,
    // and ceases to when the last one is gone.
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
    // 0.5 s is half of the one-second life, so the size curve stands at 0.5. The gradient is
    // multiplied with the start colour: alpha 1 * 0.5 = 0.5 and green 0.5 * 0.5 = 0.25.
    engine.RunFrames(25, 0.02);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_LT(p.position.y, -1.0f);
    EXPECT_NEAR(p.size, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.g, 0.25f, 0.01f);
    // Together with the first 25 frames this makes 1.1 s, past the end of the particle's life.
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
    // The loop emitted a particle before the space was changed. It is cleared and emitted anew so
    // that the particle under test is born in world space, at the object's old position.
    world->simulationSpace = SimulationSpace::World;
    world->Clear();
    world->Emit(1);
    // Both objects move only after the birth of their particles. The local particle is carried
    // along to x = 5, the world one stays at 0.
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
    // The object moves 0.25 a frame, so a point is added at each even i, where it has come 0.5
    // from the last one. At the end the points for i = 10, 12, 14, 16 and 18 remain, with ages
    // from 0.45 down to 0.05 s; the one for i = 8 is 0.55 s old and gone. The newest, at 18 * 0.25
    // = 4.5, is in front.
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
    // 0.6 s without new points is longer than the 0.5 s a point is kept, so the trail empties.
    engine.RunFrames(12, 0.05);
    EXPECT_EQ(trail->positionCount(), 0);
}


}  // namespace

namespace {
// A system that emits only on request and whose particles start at rest in world space, so any
// velocity they gain comes from what the test applies.
ParticleSystem* Still(const std::string& name) {
    auto* ps = Emitter(name);
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->simulationSpace = SimulationSpace::World;
    return ps;
}
}  // namespace

TEST(ParticleSystemForceField, PushesOnlySystemsWithExternalForcesOnAndOnlyWithinItsRange) {
    Engine engine;
    auto* fieldObject = GameObject::Create("wind");
    auto* field = fieldObject->AddComponent<ParticleSystemForceField>();
    field->directional = {-4, 0, 0};
    field->endRange = 3;
    auto* on = Still("on");
    on->externalForcesEnabled = true;
    auto* off = Still("off");
    auto* far = Still("far");
    far->externalForcesEnabled = true;
    // The move has to come before Emit, because a world-space particle stays where it was born. At
    // distance 10 it is well outside the range of 3.
    far->transform()->setPosition({10, 0, 0});
    for (auto* ps : {on, off, far}) ps->Emit(1);
    // Over 0.2 s the push of -4 per second adds up to a velocity of -0.8.
    engine.RunFrames(10, 0.02);
    EXPECT_NEAR(on->particles()[0].velocity.x, -4 * 0.2f, 1e-4f);
    EXPECT_EQ(off->particles()[0].velocity.x, 0);
    EXPECT_EQ(far->particles()[0].velocity.x, 0);
    // A pull towards the centre, doubled by the system's multiplier; a switched-off field does nothing.
    field->directional = {0, 0, 0};
    field->gravity = 2;
    far->transform()->setPosition({0, 0, 0});
    // Removes the old particle at x = 10, so that index 0 is the one emitted below at the origin.
    far->Clear();
    far->externalForcesMultiplier = 2;
    fieldObject->transform()->setPosition({0, 1, 0});
    far->Emit(1);
    // The field is 1 above the particle, within range, so the pull points up. Strength 2 times
    // multiplier 2 gives 4 per second, or 0.08 after one frame.
    engine.RunFrame(0.02);
    EXPECT_NEAR(far->particles()[0].velocity.y, 4 * 0.02f, 1e-4f);
    field->setEnabled(false);
    float before = far->particles()[0].velocity.y;
    // Without the field the velocity is kept, not reset: it neither grows nor decays.
    engine.RunFrame(0.02);
    EXPECT_FLOAT_EQ(far->particles()[0].velocity.y, before);
}

TEST(ParticleSystem, TheTrailModuleKeepsTheRecentPathNewestFirstAndDropsWhatIsOlderThanItsTime) {
    Engine engine;
    auto* ps = Still("comet");
    ps->startSpeed = 0;
    ps->startLifetime = 10;
    ps->trails.enabled = true;
    ps->trails.lifetime = 0.1f;
    ps->trails.minVertexDistance = 0.05f;
    ps->Emit(1);
    // Moving 0.1 a frame to the right: a point each frame, none older than 0.1 s.
    const_cast<Particle&>(ps->particles()[0]).velocity = {5, 0, 0};
    // Particles are handed out as const, hence the cast above to set a velocity directly. At 5 per
    // second a frame covers 0.1, more than the vertex distance of 0.05.
    engine.RunFrames(20, 0.02);
    const Particle& p = ps->particles()[0];
    ASSERT_GE(p.trailCount, 2);
    // 0.1 s holds five steps of 0.02 s, which makes at most six points with both ends counted.
    EXPECT_LE(p.trailCount, 6);
    EXPECT_FLOAT_EQ(p.trail[0].position.x, p.position.x);
    for (int i = 1; i < p.trailCount; ++i) {
        EXPECT_LT(p.trail[static_cast<size_t>(i)].position.x, p.trail[static_cast<size_t>(i - 1)].position.x);
        // A point stores the particle's age at the moment it was left, so the difference is the
        // time since then.
        EXPECT_LE(p.age - p.trail[static_cast<size_t>(i)].age, 0.1f + 1e-4f);
    }
    // A particle at rest leaves no new points, and its old ones age out.
    const_cast<Particle&>(ps->particles()[0]).velocity = {0, 0, 0};
    engine.RunFrames(20, 0.02);
    // 0.4 s at rest is enough for all the old points to expire, yet the newest one stays.
    EXPECT_EQ(ps->particles()[0].trailCount, 1);
}

// Only the parent is scaled, by 2.5. Hierarchy mode turns size 0.2 into 0.5 and speed 2 into 5,
// while Local mode leaves both as set. The values are read straight after Emit, so the scale must
// be applied at birth.
TEST(ParticleSystem, HierarchyScalingGrowsSizeAndSpeedWithTheObjectsScaleAndLocalScalingDoesNot) {
    Engine engine;
    auto* parent = GameObject::Create("figure");
    parent->transform()->setLocalScale({2.5f, 2.5f, 1});
    for (auto mode : {ParticleSystemScalingMode::Local, ParticleSystemScalingMode::Hierarchy}) {
        auto* ps = Emitter("effect", parent->transform());
        ps->rateOverTime = 0;
        ps->coneAngle = 0;
        ps->startSpeed = 2;
        ps->startSize = 0.2f;
        ps->simulationSpace = SimulationSpace::World;
        ps->scalingMode = mode;
        ps->Emit(1);
        float k = mode == ParticleSystemScalingMode::Hierarchy ? 2.5f : 1;
        EXPECT_FLOAT_EQ(ps->particles()[0].size, 0.2f * k);
        EXPECT_FLOAT_EQ(ps->particles()[0].velocity.magnitude(), 2 * k);
    }
}
