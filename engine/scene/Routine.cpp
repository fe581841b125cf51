/*
 * Runs coroutines in steps driven by the frame loop. Start and Resume call Step, which publishes
 * the record in g_current and resumes the innermost suspended handle; the wait types then use that
 * record to store where and when to go on. A routine awaited by another runs under the same record
 * and hands control back through its final awaiter. Stopping only sets a flag, and Compact frees
 * the frames once no step is on the stack.
 */
#include "engine/scene/Routine.h"

#include <exception>

#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {
Coroutine* g_current = nullptr;

// Steps nest when a running routine starts another, so the outer record is put back afterwards.
struct CurrentGuard {
    Coroutine* saved;
    explicit CurrentGuard(Coroutine* c) : saved(g_current) { g_current = c; }
    ~CurrentGuard() { g_current = saved; }
};
}  // namespace

Coroutine* Coroutine::Current() { return g_current; }

// Clears the data of the previous wait, so callers must set until, predicate or operation after
// this call, not before.
void Coroutine::Wait(std::coroutine_handle<> h, WaitKind k) {
    resumePoint = h;
    kind = k;
    frame = Engine::exists() ? Engine::current().time().frameCount : 0;
    predicate = nullptr;
    operation.reset();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto parent = h.promise().parent;
    Coroutine* c = Coroutine::Current();
    // Control passes straight to the awaiting routine, unless the record was stopped, in which
    // case the caller stays suspended and control returns to Step. Only a routine without a parent
    // finishes the record.
    if (parent && !(c && c->stopped)) return parent;
    if (c && !parent) c->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Rethrown to recover the exception's type for the message.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("routine failed");
    }
    // The whole routine ends, callers included.
    if (Coroutine* c = Coroutine::Current()) c->stopped = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) {
    // The child is still suspended at its start. Its caller is remembered for the final awaiter,
    // and returning the child's handle makes it run next.
    h_.promise().parent = parent;
    return h_;
}

namespace {
Coroutine* RequireCurrent() {
    Coroutine* c = Coroutine::Current();
    if (!c) Debug::LogError("a routine waited outside StartCoroutine; it will never resume");
    return c;
}
}  // namespace

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    if (auto* c = RequireCurrent()) c->Wait(h, WaitKind::NextFrame);
}
void WaitForEndOfFrame::await_suspend(std::coroutine_handle<> h) const {
    if (auto* c = RequireCurrent()) c->Wait(h, WaitKind::EndOfFrame);
}
void WaitForFixedUpdate::await_suspend(std::coroutine_handle<> h) const {
    if (auto* c = RequireCurrent()) c->Wait(h, WaitKind::FixedUpdate);
}
void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    if (auto* c = RequireCurrent()) {
        c->Wait(h, WaitKind::Seconds);
        // Started at time 10 with 0.5 seconds, this is due in the first Update phase of a later
        // frame whose time is at least 10.5. Zero seconds still waits for a later frame.
        c->until = Time::time() + seconds;
    }
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
    if (auto* c = RequireCurrent()) {
        c->Wait(h, WaitKind::Realtime);
        c->until = Time::realtimeSinceStartup() + seconds;
    }
}
void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    if (auto* c = RequireCurrent()) {
        c->Wait(h, WaitKind::Until);
        c->predicate = predicate;
    }
}
void WaitForOperation::await_suspend(std::coroutine_handle<> h) const {
    if (auto* c = RequireCurrent()) {
        c->Wait(h, WaitKind::Operation);
        c->operation = operation;
    }
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(Component* owner, Routine routine, std::string name) {
    // Ids count up from 1, so 0 can stand for a routine that was not started.
    if (!routine.valid()) return 0;
    auto c = std::make_unique<Coroutine>();
    c->id = next_++;
    c->owner = owner;
    c->name = std::move(name);
    c->resumePoint = routine.handle();
    c->root = std::move(routine);
    // The record sits behind a unique_ptr, so this reference holds even if the first step starts
    // more routines and list_ reallocates.
    Coroutine& ref = *c;
    list_.push_back(std::move(c));
    Step(ref);  // runs at once up to its first wait
    return ref.id;
}

void RoutineScheduler::Step(Coroutine& c) {
    if (c.stopped || c.finished || !c.resumePoint) return;
    CurrentGuard guard(&c);
    // Taken out before resuming, so a handle is not resumed twice; a new wait fills it in again.
    auto point = std::exchange(c.resumePoint, {});
    c.kind = WaitKind::None;
    c.running = true;
    // Holds off Compact while a frame is executing, including during nested steps.
    ++depth_;
    point.resume();
    --depth_;
    c.running = false;
    if (c.root.done()) c.finished = true;
}

void RoutineScheduler::Stop(RoutineId id) {
    // A routine that stops itself runs on to its next suspension, and Step then refuses it.
    for (auto& c : list_)
        if (c->id == id) c->stopped = true;
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& c : list_)
        if (c->owner.get() == owner) c->stopped = true;
}

void RoutineScheduler::StopNamed(const Component* owner, const std::string& name) {
    for (auto& c : list_)
        if (c->owner.get() == owner && c->name == name) c->stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    // An id already trimmed from the list reads as not running.
    for (auto& c : list_)
        if (c->id == id) return !c->stopped && !c->finished;
    return false;
}

int RoutineScheduler::CountFor(const Component* owner) const {
    int n = 0;
    // Entries stopped or finished but not yet trimmed are left out of the count.
    for (auto& c : list_) n += c->owner.get() == owner && !c->stopped && !c->finished;
    return n;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& c : list_) n += !c->stopped && !c->finished;
    return n;
}

void RoutineScheduler::Resume(Phase phase) {
    const TimeState& t = Engine::current().time();
    // Routines started during this pass lie beyond the count and are first considered in a later
    // pass.
    size_t count = list_.size();
    for (size_t i = 0; i < count; ++i) {
        Coroutine& c = *list_[i];
        if (c.stopped || c.finished || c.running) continue;
        Component* owner = c.owner.get();
        // Checked before the wait itself, and final: reactivating the object later does not revive
        // the routine.
        if (!owner || owner->isDestroying() || !owner->gameObject()->activeInHierarchy()) {
            c.stopped = true;
            continue;
        }
        bool ready = false;
        switch (c.kind) {
            case WaitKind::FixedUpdate: ready = phase == Phase::Fixed; break;
            case WaitKind::EndOfFrame: ready = phase == Phase::EndOfFrame; break;
            // The frame comparison keeps a wait begun in frame 7 from ending in frame 7, even if
            // the Update phase comes after it; it ends in frame 8.
            case WaitKind::NextFrame: ready = phase == Phase::Update && t.frameCount > c.frame; break;
            case WaitKind::Seconds: ready = phase == Phase::Update && t.frameCount > c.frame && t.time >= c.until; break;
            case WaitKind::Realtime:
                ready = phase == Phase::Update && t.frameCount > c.frame && t.realtimeSinceStartup >= c.until;
                break;
            // No frame comparison here, so a wait can be tested in the frame it began. An empty
            // predicate is never ready.
            case WaitKind::Until: ready = phase == Phase::Update && c.predicate && c.predicate(); break;
            case WaitKind::Operation:
                ready = phase == Phase::Update && (!c.operation || c.operation->isDone());
                break;
            case WaitKind::None: break;
        }
        if (ready) Step(c);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // A routine further up the stack may be among the stopped ones, so trimming is left to a later
    // call.
    if (depth_ > 0) return;
    // Frames are destroyed after the list is trimmed, so a destructor that starts or stops a
    // routine sees a consistent list.
    std::vector<std::unique_ptr<Coroutine>> dead;
    for (auto& c : list_)
        if (c->stopped || c->finished) dead.push_back(std::move(c));
    std::erase_if(list_, [](auto& c) { return !c; });
    dead.clear();
}

void RoutineScheduler::Clear() {
    // Marking everything first lets Compact move the whole list out before the frames die; the
    // last clear then drops routines that dying frames started.
    for (auto& c : list_) c->stopped = true;
    Compact();
    list_.clear();
}

}  // namespace engine
