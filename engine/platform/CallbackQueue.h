// Answers of the platform services, run on the main thread at the start of the next frame, as an SDK
// delivers its callbacks some time after the call.
#pragma once
#include <functional>
#include <memory>

namespace engine {

class CallbackQueue {
public:
    // Queued for the next frame of the running engine (or the next RunPending without one).
    static void Post(std::function<void()> callback);
    // Skipped when the guard has gone by then (the service that answers was replaced).
    static void Post(std::weak_ptr<const void> guard, std::function<void()> callback);
    // Runs what is queued now; callbacks posted meanwhile wait for the next run.
    static void RunPending();
    static size_t PendingCount();
};

// Held by a service whose answers refer to it: `CallbackQueue::Post(guard_, [this] {...})`.
using CallbackGuard = std::shared_ptr<const void>;
inline CallbackGuard MakeCallbackGuard() { return std::make_shared<int>(0); }

}  // namespace engine
