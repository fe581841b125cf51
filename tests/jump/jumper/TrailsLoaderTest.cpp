/*
 * Checks that a trail effect is made from the template registered for its id, and what happens
 * when there is none. TrailsLoader itself answers an unknown id with null, while JumperTrail, one
 * level up, falls back to the default effect. Templates are registered by path with a small
 * factory, so no asset files are needed.
 */
#include "jump/jumper/TrailsLoader.h"

#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "jump/jumper/JumperTrail.h"

namespace {
engine::GameObject* Effect(const char* name, engine::Transform* parent) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->transform()->setLocalPosition({-0.3f, 0.9f, 0.05f});
    return o;
}
}  // namespace

TEST(TrailsLoader, MakesTheTemplateBelowTheTargetKeepingItsPlacementAndNothingForAnUnknownId) {
    engine::Engine engine;
    engine::Engine::RegisterTemplate("Trails/UserTrail_5", [](engine::Transform* p) { return Effect("UserTrail_5", p); });
    engine::GameObject* jumper = engine::GameObject::Create("Jumper");
    // The jumper stands away from the origin, so local and world placement differ: the effect
    // belongs at (9.7, 20.9) in the world and keeps (-0.3, 0.9) locally.
    jumper->transform()->setPosition({10, 20, 0});
    engine::GameObject* trail = TrailsLoader::LoadTrail(5, jumper->transform());
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->transform()->parent(), jumper->transform());
    EXPECT_EQ(trail->transform()->localPosition(), (engine::Vector3{-0.3f, 0.9f, 0.05f}));
    // The -5 shows that the sign of an id is not dropped on the way to the template's name.
    for (int id : {6, -5, 0}) EXPECT_EQ(TrailsLoader::LoadTrail(id, jumper->transform()), nullptr) << id;
}

TEST(TrailsLoader, AJumperWhoseTrailHasNoEffectShowsTheDefaultParticles) {
    engine::Engine engine;
    engine::Engine::RegisterTemplate("Trails/UserTrail_5", [](engine::Transform* p) { return Effect("UserTrail_5", p); });
    engine::Engine::RegisterTemplate("Trails/DefaultTrail", [](engine::Transform* p) { return Effect("DefaultTrail", p); });
    auto* trail = engine::GameObject::Create("Jumper")->AddComponent<JumperTrail>();
    // A known id comes first, so the loop below shows the default taking the place of an effect
    // already there.
    trail->LoadNewTrail(5);
    ASSERT_TRUE(trail->particlesObject);
    EXPECT_EQ(trail->particlesObject->name(), "UserTrail_5(Clone)");
    for (int id : {77, -1}) {
        trail->LoadNewTrail(id);
        ASSERT_TRUE(trail->particlesObject) << id;
        EXPECT_EQ(trail->particlesObject->name(), "DefaultTrail(Clone)") << id;
    }
}
