// A behaviour attached to a GameObject, with the lifecycle hooks the frame loop calls.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Component;
void Destroy(Component* component, float delay);

class Component : public Object {
public:
    Component() = default;
    // A copy (template cloning) keeps the settings of the original but none of its links.
    Component(const Component& o) : Object(), enabled_(o.enabled_) {}
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Lifecycle. Awake runs inside AddComponent (or at the first activation of an inactive object),
    // OnEnable after it; Start before the first Update; OnDestroy at the end of the frame of Destroy.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Copy for Instantiate of an object; components that can be cloned return a copy of themselves.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    RoutineId StartCoroutine(Routine routine);
    RoutineId StartCoroutine(const std::string& name, Routine routine);
    void StopCoroutine(RoutineId id);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
    // Calls fn after delay seconds of game time, unless CancelInvoke comes first.
    void Invoke(std::function<void()> fn, float delay);
    void CancelInvoke();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    bool isDestroying() const { return destroying_; }

private:
    friend class GameObject;
    friend class Engine;
    friend void Destroy(Component*, float);
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroying_ = false;
    bool finalized_ = false;  // OnDisable/OnDestroy of the destruction delivered
};

// Implements Clone through the copy constructor: struct Foo : Cloneable<Foo> {...}.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
