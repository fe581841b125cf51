// Stepwise routines as C++20 coroutines, resumed by the frame loop.
//   Routine Fade() { co_await WaitForSeconds(0.5f); co_await NextFrame{}; co_await Other(); }
// A routine runs at once up to its first wait when started on a component, and dies with that
// component's object (deactivated or destroyed).
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/AsyncOperation.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class Coroutine;

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> parent;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    // Awaiting a routine runs it inside the caller, which goes on when it ends.
    bool await_ready() const { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent);
    void await_resume() const {}

private:
    Handle h_;
};

enum class WaitKind { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until, Operation };

struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}
};
struct WaitForEndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}
};
struct WaitForFixedUpdate {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}
};
// Game time: stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}
};
// Real time: goes on whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}
};
// Checked once a frame after the per-frame updates.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}
};
struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> p) : WaitUntil([p = std::move(p)] { return !p(); }) {}
};
struct WaitForOperation {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const { return !operation || operation->isDone(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}
};
template <class T>
    requires std::derived_from<T, AsyncOperation>
WaitForOperation operator co_await(std::shared_ptr<T> op) {
    return WaitForOperation{std::move(op)};
}

using RoutineId = int;

// The frame loop's record of one started routine.
class Coroutine {
public:
    RoutineId id = 0;
    Ref<Component> owner;
    std::string name;
    Routine root;
    WaitKind kind = WaitKind::None;
    double until = 0;
    long long frame = 0;  // frame in which the wait began
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    std::coroutine_handle<> resumePoint;
    bool finished = false;
    bool stopped = false;
    bool running = false;

    static Coroutine* Current();
    void Wait(std::coroutine_handle<> h, WaitKind k);
};

// Owns every running routine and resumes each in the phase of the frame its wait belongs to.
class RoutineScheduler {
public:
    enum class Phase { Fixed, Update, EndOfFrame };
    ~RoutineScheduler();
    RoutineId Start(Component* owner, Routine routine, std::string name = {});
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    void StopNamed(const Component* owner, const std::string& name);
    bool IsRunning(RoutineId id) const;
    int CountFor(const Component* owner) const;
    size_t Count() const;
    void Resume(Phase phase);
    // Frees the frames of stopped and finished routines; never while one of them runs.
    void Compact();
    void Clear();

private:
    void Step(Coroutine& c);
    std::vector<std::unique_ptr<Coroutine>> list_;
    RoutineId next_ = 1;
    int depth_ = 0;
};

}  // namespace engine
