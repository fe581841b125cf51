/*
 * Runs the frame loop and owns the scene objects, from adoption through callbacks to destruction.
 * Destroy only marks; DestroyMarked later delivers the hooks, unlinks and frees, so pointers stay
 * usable while a pass walks the objects. Scene loads and quitting requested inside a frame wait
 * for its end, guarded by inFrame_. The static calls and free functions act on the engine made
 * last, held in g_engine. Instantiate rebuilds an object from its template where one is
 * registered, and otherwise copies its tree.
 */
#include "engine/scene/Engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <map>
#include <utility>

#include "engine/runtime/Log.h"

namespace engine {
namespace {
// Each engine remembers the one before it and restores it when destroyed, so nested engines must
// end in reverse order of creation.
Engine* g_engine = nullptr;

// A function-local static, so hooks can be added from static initialisers in other files before
// this file's own have run.
std::vector<std::function<void()>>& resetHooks() {
    static std::vector<std::function<void()>> v;
    return v;
}

void HandBackFreedMemory() {
#if defined(__GLIBC__)
    // Otherwise the allocator keeps the pages the old scene freed, which the next one may never use.
    malloc_trim(0);
#endif
}
}  // namespace

void AddEngineResetHook(std::function<void()> hook) { resetHooks().push_back(std::move(hook)); }

float Time::deltaTime() {
    auto& t = Engine::current().time();
    // Inside a fixed step the same call yields the step length, so code shared by Update and
    // FixedUpdate needs no distinction.
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::current().time().fixedDeltaTime; }
double Time::time() {
    auto& t = Engine::current().time();
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::fixedTime() { return Engine::current().time().fixedTime; }
double Time::unscaledTime() { return Engine::current().time().unscaledTime; }
double Time::realtimeSinceStartup() { return Engine::current().time().realtimeSinceStartup; }
long long Time::frameCount() { return Engine::current().time().frameCount; }
float Time::timeScale() { return Engine::current().time().timeScale; }
// A negative scale becomes 0, which stops game time while the unscaled clocks run on.
void Time::setTimeScale(float scale) { Engine::current().time().timeScale = std::max(0.0f, scale); }

Engine::Engine() : activeScene_(std::make_unique<Scene>("Untitled")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // The global is set before the hooks run, so a hook can already reach this engine through
    // current().
    previous_ = g_engine;
    g_engine = this;
    for (auto& hook : resetHooks()) hook();
}

Engine::~Engine() {
    // Set first so that hooks run by the teardown see isQuitting() as true. The global pointer is
    // restored last, because those hooks and the destructors may still call current().
    quitting_ = true;
    for (auto& o : objects_) Destroy(o.get());
    DestroyMarked();
    routines_.Clear();
    objects_.clear();
    g_engine = previous_;
}

Engine& Engine::current() {
    if (!g_engine) {
        // There is no null result to test for; callers that may run without an engine ask exists()
        // first.
        Debug::LogError("no engine is running");
        std::abort();
    }
    return *g_engine;
}

bool Engine::exists() { return g_engine != nullptr; }

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { current().sceneBuilders_[name] = std::move(builder); }
bool Engine::HasScene(const std::string& name) { return current().sceneBuilders_.count(name) > 0; }
std::vector<std::string> Engine::SceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : current().sceneBuilders_) names.push_back(name);
    return names;
}
void Engine::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    current().templateBuilders_[path] = std::move(builder);
}
bool Engine::HasTemplate(const std::string& path) { return current().templateBuilders_.count(path) > 0; }

GameObject* Engine::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* raw = object.get();
    // The object belongs to the active scene until DontDestroyOnLoad moves it.
    raw->scene_ = activeScene_.get();
    objects_.push_back(std::move(object));
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

std::vector<GameObject*> Engine::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (!o->destroying_) out.push_back(o.get());
    return out;
}

// Systems are not owned here: one must be removed before it is destroyed. They are called in the
// order they were added.
void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}
void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::RunStarts() {
    // Start may create components that need a Start of their own this same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        // Fetched by index on each turn, since a Start that queues more can reallocate the vector.
        Component* c = pendingStarts_[i].get();
        // A component whose object is being destroyed starts no more: what it made would outlive it.
        if (c && !c->started_ && !c->gameObject()->isDestroying() && c->isActiveAndEnabled() && c->enabledCalled_) {
            c->started_ = true;
            c->Start();
        }
    }
    // Components skipped above leave the queue too; a disabled one is queued again by setEnabled
    // when it is next enabled.
    pendingStarts_.clear();
}

template <class Fn>
void Engine::ForEachLiveComponent(Fn&& fn) {
    // The count is fixed up front, so objects created by a callback wait for the next pass.
    // Indexing survives the reallocation their creation may cause.
    size_t count = objects_.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* o = objects_[i].get();
        for (size_t j = 1; j < o->components_.size(); ++j) {
            // Tested before each component, because the previous callback may have deactivated or
            // destroyed its own object.
            if (!o->activeInHierarchy_ || o->destroying_) break;
            Component* c = o->components_[j].get();
            if (c->enabled_ && c->started_ && !c->destroying_) fn(c);
        }
    }
}

void Engine::RunFrame(double realDt) {
    // From here until the end, LoadScene and Quit only record their request.
    inFrame_ = true;
    TimeState& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = static_cast<float>(realDt);
    t.unscaledTime += realDt;
    t.realtimeSinceStartup += realDt;
    // The cap comes before the scale: a 1 s hitch at scale 1 advances game time by 1/3 s, about 16
    // fixed steps instead of 50, while the unscaled clocks take the full second.
    t.deltaTime = static_cast<float>(std::min<double>(realDt, t.maximumDeltaTime)) * t.timeScale;
    t.time += t.deltaTime;

    // Walks a copy, so a system may add or remove systems during its callback; the change counts
    // from the next walk.
    for (auto* s : std::vector(systems_)) s->BeginFrame();
    RunStarts();

    // Fixed steps catch game time up from the accumulator: none at time scale 0, several in a long frame.
    while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9) {
        // At 60 frames per second the first frame reaches 0.0167 and runs no step, the second
        // reaches 0.0333 and runs one, to 0.02. The small tolerance admits a step that rounding
        // would leave just short.
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        ForEachLiveComponent([](Component* c) { c->FixedUpdate(); });
        for (auto* s : std::vector(systems_)) s->PhysicsStep(t.fixedDeltaTime);
        routines_.Resume(RoutineScheduler::Phase::Fixed);
        t.inFixedStep = false;
        // Components made during this step get their Start before the next step or Update.
        RunStarts();
    }

    ForEachLiveComponent([](Component* c) { c->Update(); });
    routines_.Resume(RoutineScheduler::Phase::Update);
    ForEachLiveComponent([](Component* c) { c->LateUpdate(); });
    for (auto* s : std::vector(systems_)) s->Render();
    routines_.Resume(RoutineScheduler::Phase::EndOfFrame);

    // Must precede DestroyMarked, so that objects falling due now are also removed in this frame.
    ProcessDelayedDestroys();
    DestroyMarked();

    if (!pendingScene_.empty()) {
        if (pendingOperation_ && !pendingOperation_->allowSceneActivation) {
            // The pending name stays set, so the held load is looked at again at the end of each
            // frame.
            pendingOperation_->SetProgress(0.9f);
        } else {
            // Cleared before activation, so a load requested by the new scene's builder is kept
            // for the next frame rather than overwritten.
            std::string name = std::exchange(pendingScene_, {});
            auto op = std::exchange(pendingOperation_, nullptr);
            ActivateScene(name);
            if (op) op->Finish();
        }
    }
    if (quitRequested_ && !quitting_) DeliverQuit();
    for (auto* s : std::vector(systems_)) s->EndFrame();
    if (std::exchange(sceneChangedThisFrame_, false)) HandBackFreedMemory();
    inFrame_ = false;
}

void Engine::RunFrames(int frames, double realDt) {
    for (int i = 0; i < frames; ++i) RunFrame(realDt);
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    if (!inFrame_) {
        ActivateScene(name);
        return;
    }
    pendingScene_ = name;
    // The latest request wins. Without an operation, nothing can hold this load back at
    // activation.
    pendingOperation_.reset();
}

// Unlike LoadScene, this waits for the end of a frame even when called outside one, which leaves
// the caller time to clear allowSceneActivation. An unregistered name returns null.
std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>(name);
    pendingScene_ = name;
    pendingOperation_ = op;
    return op;
}

// The name is taken by value: ReloadActiveScene passes the active scene's own string, which is
// freed when that scene is replaced below.
void Engine::ActivateScene(std::string name) {
    Scene* old = activeScene_.get();
    for (auto* s : std::vector(systems_)) s->SceneUnloading(*old);
    for (auto& o : objects_)
        if (o->scene() == old) Destroy(o.get());
    DestroyMarked();
    // Copied because the old scene is gone by the time the event is raised.
    std::string previous = old->name;
    int index = 0;
    // The index is the position in the sorted map: with "Game" and "Menu" registered, "Menu" gets
    // 1. Registering another scene can shift it.
    for (auto& [n, b] : sceneBuilders_) {
        if (n == name) break;
        ++index;
    }
    auto fresh = std::make_unique<Scene>(name, index);
    // Anything created while the old scene was torn down moves to the new one.
    for (auto& o : objects_)
        if (o->scene_ == old) o->scene_ = fresh.get();
    activeScene_ = std::move(fresh);
    // Runs a copy, so a builder may register its own name anew without replacing the function
    // being executed.
    auto builder = sceneBuilders_[name];
    builder();
    for (auto* s : std::vector(systems_)) s->SceneLoaded(*activeScene_);
    activeSceneChanged.Invoke(previous, name);
    if (inFrame_)
        sceneChangedThisFrame_ = true;  // once the systems' end of frame let go of what they drew
    else
        HandBackFreedMemory();
}

// Marks the object and its whole subtree at once; the hooks and the freeing follow in
// DestroyMarked. Repeated calls on a marked object do nothing.
void Destroy(GameObject* object, float delay) {
    if (!object || object->destroying_) return;
    Engine& e = Engine::current();
    if (delay > 0) {
        // Due in game time: a delay of 2 at time 10 falls due at 12, later in real time if the
        // scale is below 1, and not at all while it is 0.
        e.delayed_.push_back({object, nullptr, e.time_.time + delay});
        return;
    }
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        for (Transform* c : o->transform()->children()) stack.push_back(c->gameObject());
    }
    e.anyMarked_ = true;
}

void Destroy(Component* component, float delay) {
    if (!component || component->destroying_) return;
    // The engine relies on each object's transform while walking and unlinking the tree, so it
    // goes only together with its object.
    if (dynamic_cast<Transform*>(component)) {
        Debug::LogError("Destroying the transform of '" + component->name() + "' is not permitted; destroy the object");
        return;
    }
    Engine& e = Engine::current();
    if (delay > 0) {
        e.delayed_.push_back({nullptr, component, e.time_.time + delay});
        return;
    }
    component->destroying_ = true;
    e.anyMarked_ = true;
}

void Engine::ProcessDelayedDestroys() {
    if (delayed_.empty()) return;
    auto due = [this](const Delayed& d) { return time_.time >= d.due; };
    std::vector<Delayed> ready;
    for (auto& d : delayed_)
        if (due(d)) ready.push_back(d);
    // Due entries are dropped whether or not their target still exists; the null tests below skip
    // those already gone.
    std::erase_if(delayed_, due);
    for (auto& d : ready) {
        if (auto* o = d.object.get()) Destroy(o);
        if (auto* c = d.component.get()) Destroy(c);
    }
}

// Works in two stages: all hooks first, then unlinking and freeing. A hook can therefore still
// reach other objects that are being destroyed with its own.
void Engine::DestroyMarked() {
    // Hooks may destroy more objects: run until nothing new is marked.
    while (anyMarked_) {
        // Cleared before the walk, so a Destroy call from a hook sets it again and causes another
        // pass.
        anyMarked_ = false;
        // The size is read again each time because hooks may create objects.
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject* o = objects_[i].get();
            for (size_t j = 0; j < o->components_.size(); ++j) {
                Component* c = o->components_[j].get();
                // finalized_ stops the repeated passes from delivering the hooks to a component
                // twice.
                if (!(o->destroying_ || c->destroying_) || c->finalized_) continue;
                // Also marks components that die with their object, which makes StartCoroutine
                // refuse them from inside their last hooks.
                c->destroying_ = true;
                c->finalized_ = true;
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
                // A component that never awoke gets no OnDestroy.
                if (c->awoken_) c->OnDestroy();
                routines_.StopAll(c);
            }
        }
    }
    routines_.Compact();
    bool anyObject = false;
    for (auto& o : objects_) {
        if (o->destroying_) {
            anyObject = true;
            Transform* t = o->transform_;
            // Only a surviving parent needs its child list corrected; a dying one clears its own
            // list.
            if (t->parent_ && !t->parent_->gameObject()->destroying_) std::erase(t->parent_->children_, t);
            t->parent_ = nullptr;
            t->children_.clear();
        } else {
            auto& cs = o->components_;
            if (std::any_of(cs.begin(), cs.end(), [](auto& c) { return c->destroying_; })) {
                // Dead components are moved out first and freed at the end of this block, so their
                // destructors run when the list is already whole again.
                std::vector<std::unique_ptr<Component>> dead;
                for (auto& c : cs)
                    if (c->destroying_) dead.push_back(std::move(c));
                std::erase_if(cs, [](auto& c) { return !c; });
            }
        }
    }
    if (anyObject) {
        // The same order for objects: the list holds no null entries by the time destructors run.
        std::vector<std::unique_ptr<GameObject>> dead;
        for (auto& o : objects_)
            if (o->destroying_) dead.push_back(std::move(o));
        std::erase_if(objects_, [](auto& o) { return !o; });
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Given a child, this moves the root of its tree to the persistent scene, so the load that
    // ends the active scene does not pick that root for destruction.
    Transform* root = object->transform()->root();
    root->gameObject()->scene_ = &Engine::current().persistentScene();
}

template <class Fn>
void Engine::Broadcast(Fn&& fn) {
    // Handlers may load a scene or destroy objects: a load waits for the frame's end, so the
    // objects walked here stay alive until the walk is over.
    bool wasInFrame = std::exchange(inFrame_, true);
    // Walks a snapshot, so objects created by handlers are not visited. Unlike the frame
    // callbacks, this also reaches components that are disabled or not yet started.
    for (GameObject* o : Objects())
        for (size_t j = 1; j < o->components_.size(); ++j) {
            if (!o->activeInHierarchy() || o->destroying_) break;
            Component* c = o->components_[j].get();
            if (!c->destroying_) fn(c);
        }
    // Restores the earlier value instead of false, because DeliverQuit also broadcasts from within
    // a frame.
    inFrame_ = wasInFrame;
}

void Engine::SetApplicationPaused(bool paused) {
    Broadcast([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SetApplicationFocus(bool focused) {
    Broadcast([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::Quit() {
    quitRequested_ = true;
    // A Quit called from a quit handler finds inFrame_ true and so does not deliver a second
    // round.
    if (!inFrame_ && !quitting_) DeliverQuit();
}

void Engine::DeliverQuit() {
    Broadcast([](Component* c) { c->OnApplicationQuit(); });
    // Set after the handlers, so isQuitting() is still false inside OnApplicationQuit; from then
    // on RunFrame and Quit do not deliver again.
    quitting_ = true;
}

GameObject* Instantiate(const std::string& path, Transform* parent) {
    auto it = Engine::current().templateBuilders_.find(path);
    if (it == Engine::current().templateBuilders_.end()) {
        Debug::LogError("Instantiate: no template at '" + path + "'");
        return nullptr;
    }
    auto builder = it->second;  // a builder may register templates itself
    GameObject* root = builder(parent);
    if (!root) return nullptr;
    // Covers builders that ignore the parent they were given.
    if (root->transform()->parent() != parent) root->transform()->SetParent(parent, false);
    // Remembered so that copying this object later can go through the builder again.
    root->templatePath_ = path;
    root->name_ += "(Clone)";
    return root;
}

namespace {
// Returns the root copy inactive and leaves its activation to the caller, after the whole tree is
// built.
GameObject* CloneTree(const GameObject* src, Transform* parent, bool root) {
    bool ui = src->rectTransform() != nullptr;
    GameObject* copy = GameObject::Create(src->name(), nullptr, ui);
    // Built inactive so Awake runs once every component and child is in place.
    copy->SetActive(false);
    if (parent) copy->transform()->SetParent(parent, false);
    copy->transform()->CopyPlacementFrom(*src->transform());
    copy->layer = src->layer;
    copy->tag = src->tag;
    // Starts at 1 because the new object already has its transform, whose placement was copied
    // above.
    for (size_t i = 1; i < src->components().size(); ++i) {
        const Component& c = *src->components()[i];
        if (c.isDestroying()) continue;
        if (!copy->AddClone(c))
            Debug::LogWarning("Instantiate: a component of '" + src->name() + "' cannot be copied and was left out");
    }
    for (Transform* child : src->transform()->children())
        if (!child->gameObject()->isDestroying()) CloneTree(child->gameObject(), copy->transform(), false);
    // Children take their own flag back while the root is still inactive, so they do not become
    // active in the hierarchy yet.
    if (!root) copy->SetActive(src->activeSelf());
    return copy;
}
}  // namespace

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original || original->isDestroying()) {
        Debug::LogError("Instantiate: the object to copy is null or destroyed");
        return nullptr;
    }
    GameObject* copy = nullptr;
    if (!original->templatePath_.empty() && Engine::HasTemplate(original->templatePath_)) {
        // The builder makes a fresh object: placement, active flag and name are then taken from
        // the original, but other changes made to it since are not.
        copy = Instantiate(original->templatePath_, parent);
        if (!copy) return nullptr;
        copy->transform()->CopyPlacementFrom(*original->transform());
        copy->SetActive(original->activeSelf());
    } else {
        copy = CloneTree(original, parent, true);
        copy->SetActive(original->activeSelf());
    }
    // Replaces the name given by either path, so a copy of "Foo(Clone)" is called
    // "Foo(Clone)(Clone)".
    copy->name_ = original->name_ + "(Clone)";
    return copy;
}

}  // namespace engine
