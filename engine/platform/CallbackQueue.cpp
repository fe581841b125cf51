/*
 * Keeps callbacks in one process-wide list and runs them in posting order, from the engine's
 * BeginFrame or a direct RunPending.
 */
#include "engine/platform/CallbackQueue.h"

#include <vector>

#include "engine/scene/Engine.h"

namespace engine {

namespace {
struct Pump : EngineSystem {
    std::vector<std::function<void()>> pending;
    Pump() {
        // A new engine (the next test, or a new run) starts without the previous one's answers.
        AddEngineResetHook([this] { pending.clear(); });
    }
    void BeginFrame() override { CallbackQueue::RunPending(); }
};

Pump& pump() {
    static Pump p;
    return p;
}
}  // namespace

void CallbackQueue::Post(std::function<void()> callback) {
    Pump& p = pump();
    p.pending.push_back(std::move(callback));
    // Without an engine nothing is registered, and the callback waits in the list.
    if (Engine::exists()) Engine::current().AddSystem(&p);
}

void CallbackQueue::Post(std::weak_ptr<const void> guard, std::function<void()> callback) {
    Post([guard = std::move(guard), callback = std::move(callback)] {
        if (!guard.expired()) callback();
    });
}

void CallbackQueue::RunPending() {
    // Taking the list out first keeps the loop's iterators valid when a callback posts: the new
    // entry goes into the emptied list.
    auto batch = std::move(pump().pending);
    pump().pending.clear();
    for (auto& callback : batch) callback();
}

size_t CallbackQueue::PendingCount() { return pump().pending.size(); }

}  // namespace engine
