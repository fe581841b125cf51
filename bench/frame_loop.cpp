// Cost of the bare frame loop: 1,000 objects with one ticking component each.
#include <benchmark/benchmark.h>

#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"

namespace {
// Both callbacks do one float operation, so the measured time is mostly the engine's own dispatch.
struct Spin : engine::Component {
    float angle = 0;
    void Update() override { angle += engine::Time::deltaTime(); }
    void FixedUpdate() override { angle -= 0.001f; }
};

void BM_FrameLoop1000Objects(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("o" + std::to_string(i))->AddComponent<Spin>();
    for (auto _ : state) e.RunFrame(1.0 / 60.0);
    // Counts objects, not frames: ten iterations report 10,000 items.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameLoop1000Objects);

// All 200 children hang directly under root, so the tree is wide, not deep. The name sought
// belongs to the last child created, and DoNotOptimize keeps the compiler from discarding the
// unused result.
void BM_FindDeepChild(benchmark::State& state) {
    engine::Engine e;
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::Transform* t = root->transform();
    for (int i = 0; i < 200; ++i) engine::GameObject::Create("n" + std::to_string(i), i % 10 ? t : root->transform());
    for (auto _ : state) benchmark::DoNotOptimize(engine::FindDeepChild(root->transform(), "n199"));
}
BENCHMARK(BM_FindDeepChild);
}  // namespace
