// The cost of one frame of a whole jump (in-run, flight, landing, ride-out) on the reference hill.
#include <benchmark/benchmark.h>

#include "engine/runtime/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "jump/drivers/JumpDriver.h"
#include "jump/jumper/JumperTrail.h"
#include "jump/jumper/TrailEffects.h"

// trail: the trail skin the jumper wears (0: the default particles).
static void JumpFrames(benchmark::State& state, int trail) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::Debug::SetConsoleEnabled(false);
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        JumpDriver driver;
        if (trail) {
            TrailEffects::Register();
            if (auto* worn = engine::FindObjectOfType<JumperTrail>()) worn->LoadNewTrail(trail);
        }
        state.ResumeTiming();
        frames += driver.Play(JumpPlan{}).frames;
    }
    state.counters["frames_per_jump"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
static void BM_JumpFrame(benchmark::State& state) { JumpFrames(state, 0); }
// The richest trail: three layers, sparks and ribbons with their trails.
static void BM_JumpFrameRichestTrail(benchmark::State& state) { JumpFrames(state, 11); }
BENCHMARK(BM_JumpFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpFrameRichestTrail)->Unit(benchmark::kMillisecond);
