// The cost of one frame of a whole jump (in-run, flight, landing, ride-out) on the reference hill.
#include <benchmark/benchmark.h>

#include "engine/runtime/Log.h"
#include "engine/io/Resources.h"
#include "jump/drivers/JumpDriver.h"

static void BM_JumpFrame(benchmark::State& state) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::Debug::SetConsoleEnabled(false);
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        JumpDriver driver;
        state.ResumeTiming();
        frames += driver.Play(JumpPlan{}).frames;
    }
    state.counters["frames_per_jump"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_JumpFrame)->Unit(benchmark::kMillisecond);
