// The frame loop and what it owns: every scene object, the routines, time, scenes and the systems
// (input, physics, rendering, network...) that plug into its phases.
//
// One frame: BeginFrame systems -> Start of new components -> fixed steps of 0.02 s from the
// accumulator (FixedUpdate, PhysicsStep systems, fixed-step routines) -> Update -> routines ->
// LateUpdate -> Render systems -> end-of-frame routines -> destruction -> scene load -> EndFrame systems.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Services.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string n, int index = -1) : name(std::move(n)), buildIndex(index) {}
    std::string name;
    int buildIndex;
};

// A service driven by the frame loop (the window and input, physics, rendering, the HTTP client).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void PhysicsStep(float /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // Before the objects of a scene are destroyed by a scene load.
    virtual void SceneUnloading(const Scene&) {}
    // After a scene load built the new scene: what only the old one held is no longer held.
    virtual void SceneLoaded(const Scene&) {}
};

struct TimeState {
    double time = 0;               // game time, follows the time scale
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    long long frameCount = 0;
    bool inFixedStep = false;
};

// Read access to the running engine's clock, in the engine's vocabulary.
struct Time {
    static float deltaTime();  // the fixed step while inside one
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    // Game time of the latest physics step: where the bodies are.
    static double fixedTime();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static long long frameCount();
    static float timeScale();
    static void setTimeScale(float scale);
};

class SceneLoadOperation : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string scene) : sceneName(std::move(scene)) {}
    std::string sceneName;
    // While false the load holds at progress 0.9 and the scene does not activate.
    bool allowSceneActivation = true;

private:
    friend class Engine;
    using AsyncOperation::Finish;
    using AsyncOperation::SetProgress;
};

class Engine {
public:
    using SceneBuilder = std::function<void()>;
    using TemplateBuilder = std::function<GameObject*(Transform* parent)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // Scenes and templates are registered with the running engine, by name and by resource path.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    // Every registered scene's name, sorted.
    static std::vector<std::string> SceneNames();
    static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    static bool HasTemplate(const std::string& path);

    // At the end of the current frame (at once outside a frame).
    void LoadScene(const std::string& name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    void ReloadActiveScene() { LoadScene(activeScene_->name); }
    const Scene& activeScene() const { return *activeScene_; }
    Scene& persistentScene() { return *persistent_; }
    // (previous scene name, new scene name)
    Event<const std::string&, const std::string&> activeSceneChanged;

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // One frame of realDt seconds of wall time.
    void RunFrame(double realDt);
    void RunFrames(int frames, double realDt = 1.0 / 60.0);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    ServiceRegistry& services() { return services_; }

    // Application events.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    // Delivers OnApplicationQuit at the end of the frame; the host loop ends after it.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    bool isQuitting() const { return quitting_; }
    int targetFrameRate = 60;

    // Every live object, in creation order.
    std::vector<GameObject*> Objects() const;
    size_t ObjectCount() const { return objects_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*, float);
    friend void DontDestroyOnLoad(GameObject*);
    friend GameObject* Instantiate(GameObject* original, Transform* parent);
    friend GameObject* Instantiate(const std::string& path, Transform* parent);

    GameObject* Adopt(std::unique_ptr<GameObject> object, Transform* parent);
    void QueueStart(Component* c) { pendingStarts_.emplace_back(c); }
    void RunStarts();
    template <class Fn>
    void ForEachLiveComponent(Fn&& fn);
    void ProcessDelayedDestroys();
    void DestroyMarked();
    template <class Fn>
    void Broadcast(Fn&& fn);
    void ActivateScene(std::string name);
    void DeliverQuit();

    // First, so services outlive every object that may reach them while being destroyed.
    ServiceRegistry services_;
    TimeState time_;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::map<std::string, TemplateBuilder> templateBuilders_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Ref<Component>> pendingStarts_;
    struct Delayed {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };
    std::vector<Delayed> delayed_;
    bool anyMarked_ = false;
    RoutineScheduler routines_;
    std::vector<EngineSystem*> systems_;
    std::string pendingScene_;
    std::shared_ptr<SceneLoadOperation> pendingOperation_;
    bool inFrame_ = false;
    bool sceneChangedThisFrame_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;
    Engine* previous_ = nullptr;
};

// The running engine's services: `Services::Get<T>()`, `Services::Set<T>(...)`.
struct Services {
    template <class T>
    static T& Get() { return Engine::current().services().Get<T>(); }
    template <class T>
    static T* Find() { return Engine::exists() ? Engine::current().services().Find<T>() : nullptr; }
    template <class T>
    static void Set(std::shared_ptr<T> service) { Engine::current().services().Set<T>(std::move(service)); }
};

// The scene-loading calls under the engine's usual names.
struct SceneManager {
    static void LoadScene(const std::string& name) { Engine::current().LoadScene(name); }
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name) {
        return Engine::current().LoadSceneAsync(name);
    }
    static const Scene& GetActiveScene() { return Engine::current().activeScene(); }
};

// Called by the engine's constructor so per-process statics (singleton instances) start afresh.
void AddEngineResetHook(std::function<void()> hook);

}  // namespace engine
