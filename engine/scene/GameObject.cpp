/*
 * Builds scene objects and drives the callbacks of their components. Attach handles a component
 * joining an active object, while SetActive recomputes the active state down the tree and has
 * Activate or Deactivate run what is due. Both paths share the awoken_ and enabledCalled_ flags,
 * so Awake is not repeated and OnEnable waits for an OnDisable in between. The rest is lookup by
 * name and a short readable name for a type.
 */
#include "engine/scene/GameObject.h"

#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"

namespace engine {

GameObject::GameObject(std::string name, bool ui) : name_(std::move(name)) {
    // The transform takes slot 0, which the destructor relies on to keep it until last. Its flags
    // are set by hand because it bypasses Attach, so Activate neither awakens it nor queues its
    // start.
    std::unique_ptr<Transform> t = ui ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->gameObject_ = this;
    t->awoken_ = true;
    t->started_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go before the transform, which other components may still read while dying.
    while (components_.size() > 1) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent, bool ui) {
    return Engine::current().Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), ui)), parent);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    // On an inactive object the component is only stored; Activate awakens it later.
    if (!activeInHierarchy_ || destroying_) return;
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled or destroyed the component, or switched the object off and on again,
    // so every condition is read afresh.
    if (raw->enabled_ && activeInHierarchy_ && !raw->enabledCalled_ && !raw->destroying_) {
        raw->enabledCalled_ = true;
        raw->OnEnable();
        Engine::current().QueueStart(raw);
    }
}

Component* GameObject::AddClone(const Component& original) {
    auto c = original.Clone();
    if (!c) return nullptr;
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

Scene* GameObject::scene() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_->parent();
    // A root counts as having an active parent.
    UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged state ends the walk: a child with activeSelf_ false stays inactive when its
    // parent is switched on, and its subtree is left alone.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now)
        Activate();
    else
        Deactivate();
    // Callbacks may reparent children, so the walk uses a copy of the list.
    std::vector<Transform*> kids = transform_->children();
    for (Transform* child : kids) child->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::Activate() {
    // Indexed with the size reread, because callbacks may add components and reallocate the
    // vector.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
            c->enabledCalled_ = true;
            c->OnEnable();
            if (!c->started_) Engine::current().QueueStart(c);
        }
    }
}

void GameObject::Deactivate() {
    auto& routines = Engine::current().routines();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        // Stops routines even for components that were not enabled.
        routines.StopAll(c);
    }
}

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* o : Engine::current().Objects())
        if (o->activeInHierarchy_ && o->name_ == name) return o;
    return nullptr;
}

std::vector<GameObject*> AllObjects() { return Engine::current().Objects(); }

Transform* FindDeepChild(const Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (Transform* c : parent->children())
        if (!c->gameObject()->isDestroying() && c->name() == name) return c;
    for (Transform* c : parent->children())
        if (!c->gameObject()->isDestroying())
            if (Transform* hit = FindDeepChild(c, name)) return hit;
    return nullptr;
}

GameObject* FindDeepChildObject(const GameObject* parent, std::string_view name) {
    Transform* t = parent ? FindDeepChild(parent->transform(), name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

}  // namespace engine

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {
std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace engine
