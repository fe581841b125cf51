// A scene object: a name, an active flag, a layer and tag, a Transform and its components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
class GameObject;
void Destroy(GameObject* object, float delay);
void Destroy(Component* component, float delay);
void DontDestroyOnLoad(GameObject* object);
GameObject* Instantiate(GameObject* original, Transform* parent);
GameObject* Instantiate(const std::string& path, Transform* parent);

// The component as a T, or null. Whether a dynamic type is a T is asked of the language once per
// pair and remembered: a cast compares type names, and the frame loop looks components up by
// type on every object of every frame.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        static std::unordered_map<const std::type_info*, bool> isA;
        const std::type_info* type = &typeid(*c);
        auto it = isA.find(type);
        if (it == isA.end()) it = isA.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
        return it->second ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

class GameObject final : public Object {
public:
    // Creates an object in the active scene (or in the parent's scene). ui gives it a RectTransform.
    static GameObject* Create(std::string name, Transform* parent = nullptr, bool ui = false);
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr) { return Create(std::move(name), parent, true); }
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    int layer = 0;
    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const { return transform_ ? transform_->AsRect() : nullptr; }
    // The scene of the object's root.
    Scene* scene() const;
    bool isDestroying() const { return destroying_; }
    // Resource path of the template this object was built from, if any.
    const std::string& templatePath() const { return templatePath_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddClone(const Component& original);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    // Self first, then children depth first in order; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->transform_->parent() ? o->transform_->parent()->gameObject() : nullptr)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects only, exact name, in all loaded scenes; objects being destroyed are not found.
    static GameObject* Find(std::string_view name);

private:
    friend class Engine;
    friend class Transform;
    friend GameObject* Instantiate(GameObject* original, Transform* parent);
    friend GameObject* Instantiate(const std::string& path, Transform* parent);
    friend void Destroy(GameObject*, float);
    friend void DontDestroyOnLoad(GameObject*);
    GameObject(std::string name, bool ui);
    void Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);
    void Activate();
    void Deactivate();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children()) child->gameObject()->CollectInChildren(out, includeInactive);
    }

    std::string name_;
    std::string templatePath_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

// Destroys the object (with its children) or the component at the end of the frame, or after
// delay seconds of game time.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
// Keeps the object's root across scene loads.
void DontDestroyOnLoad(GameObject* object);
// Copies an object: a template-built object is built again from its template, any other object is
// copied component by component (components without Clone are left out, with a log line).
// The copy is named "Name(Clone)".
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
// Builds the template registered under path; null (and a log line) when there is none.
GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

// Every object alive in the loaded scenes, in creation order (destroyed ones excluded).
std::vector<GameObject*> AllObjects();

// Components of a type on active objects of the loaded scenes.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* o : AllObjects())
        if (includeInactive || o->activeInHierarchy())
            if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* o : AllObjects())
        if (includeInactive || o->activeInHierarchy())
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

// A direct child with the name wins; otherwise each child's subtree is searched in child order
// the same way. The root itself is never compared.
Transform* FindDeepChild(const Transform* parent, std::string_view name);
GameObject* FindDeepChildObject(const GameObject* parent, std::string_view name);
template <class T>
T* GetComponentFromNamedChild(const GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    Transform* t = FindDeepChild(parent->transform(), name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace engine
