// Cost of one physics step of a jump-sized scene: a 13-body jointed ragdoll tumbling down an
// 800-point ground chain, with a kinematic rider and its trigger.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRagdoll2D.h"

using namespace engine;

namespace {

std::shared_ptr<SkeletonData> Figure() {
    auto d = std::make_shared<SkeletonData>();
    d->AddBone("root", "");
    // Parents are added before their children. The hip points up at 90 degrees and turns are
    // relative to the parent, so a leg at 180 hangs down and its foot, a further 90, points
    // forward.
    d->AddBone("hip", "root", 0, 1, 90, 0.3f);
    d->AddBone("torso", "hip", 0.3f, 0, 0, 0.5f);
    d->AddBone("head", "torso", 0.5f, 0, 0, 0.25f);
    for (const char* side : {"l", "r"}) {
        std::string s = side;
        d->AddBone(s + "_upper_arm", "torso", 0.45f, 0, 160, 0.3f);
        d->AddBone(s + "_lower_arm", s + "_upper_arm", 0.3f, 0, 10, 0.3f);
        d->AddBone(s + "_upper_leg", "hip", 0, 0, 180, 0.45f);
        d->AddBone(s + "_lower_leg", s + "_upper_leg", 0.45f, 0, 0, 0.45f);
        d->AddBone(s + "_foot", s + "_lower_leg", 0.45f, 0, 90, 0.2f);
    }
    return d;  // hip and below: 13 bodies
}

void BM_PhysicsStepRagdollOnLongChain(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    Engine engine;
    std::vector<Vector2> ground;
    // The points are listed from x = 199.75 back to 0. The slope drops 0.12 for each 0.25 of x,
    // with a ripple of up to 0.2 either way.
    for (int i = 799; i >= 0; --i) ground.push_back({i * 0.25f, -i * 0.12f + 0.2f * std::sin(i * 0.3f)});
    GameObject::Create("Ground")->AddComponent<EdgeCollider2D>()->SetPoints(ground);
    GameObject* rider = GameObject::Create("Rider");
    auto* rb = rider->AddComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    auto* trigger = rider->AddComponent<BoxCollider2D>();
    trigger->setIsTrigger(true);
    GameObject* jumper = GameObject::Create("Jumper");
    auto* sa = jumper->AddComponent<SkeletonAnimation>();
    sa->Initialize(Figure());
    auto* ragdoll = jumper->AddComponent<SkeletonRagdoll2D>();
    // Starting at the hip leaves the root bone without a body, which gives the 13.
    ragdoll->startingBoneName = "hip";
    int frame = 0;
    for (auto _ : state) {
        // Restarts the jump before the first timed step and then every 250 frames, 5 seconds at
        // 0.02. At its starting speed of 25 the figure covers 125 of x in that time, from 10 to
        // 135, still over the chain.
        if (frame++ % 250 == 0) {
            state.PauseTiming();
            jumper->transform()->setPosition({10, 2});
            // This frame brings the skeleton to its new position before the bodies are made from
            // it. The velocity comes after Apply, when there is a root body to take it.
            engine.RunFrame(0.02);
            ragdoll->Apply();
            ragdoll->RootRigidbody()->setVelocity({25, 3});
            rider->transform()->setPosition({5, 0});
            rb->setVelocity({20, -2.4f});
            engine.RunFrame(0.02);
            state.ResumeTiming();
        }
        engine.RunFrame(0.02);
    }
    state.counters["bodies"] = PhysicsWorld2D::current().bodyCount();
    state.counters["joints"] = PhysicsWorld2D::current().jointCount();
}
BENCHMARK(BM_PhysicsStepRagdollOnLongChain)->Unit(benchmark::kMicrosecond);

}  // namespace
