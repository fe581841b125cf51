// Base of the scene-independent services: one instance, found among the loaded objects or created
// on first use and kept across scenes; none once the service has been destroyed at quit.
#pragma once
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::string TypeName(const std::type_info& type);

template <class T>
class Singleton : public Component {
public:
    static T* instance() {
        State& s = state();
        if (s.applicationIsQuitting || (Engine::exists() && Engine::current().isQuitting())) {
            Debug::LogWarning("[Singleton] Instance '" + TypeName(typeid(T)) +
                              "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard lock(s.lock);
        if (T* known = s.instance.get()) return known;
        auto all = FindObjectsOfType<T>();
        s.instance = all.empty() ? nullptr : all.front();
        if (all.size() > 1) {
            Debug::LogError(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
                "scene might fix it.");
            return s.instance.get();
        }
        if (!s.instance) {
            GameObject* go = GameObject::Create("(singleton) " + TypeName(typeid(T)));
            s.instance = go->AddComponent<T>();
            DontDestroyOnLoad(go);
            Debug::Log("[Singleton] An instance of " + TypeName(typeid(T)) + " is needed in the scene, so '" + go->name() +
                       "' was created with DontDestroyOnLoad.");
        } else {
            Debug::Log("[Singleton] Using instance already created: " + s.instance->gameObject()->name());
        }
        return s.instance.get();
    }

    // Only the quit ends a service for good: a scene-local duplicate being destroyed must not.
    void OnDestroy() override {
        if (Engine::exists() && Engine::current().isQuitting()) state().applicationIsQuitting = true;
    }

private:
    struct State {
        Ref<T> instance;
        std::mutex lock;
        bool applicationIsQuitting = false;
        State() {
            // A new engine (a new run, or the next test) starts every service afresh.
            AddEngineResetHook([this] {
                instance.reset();
                applicationIsQuitting = false;
            });
        }
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace engine
