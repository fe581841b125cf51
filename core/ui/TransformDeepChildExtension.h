// The game's names for finding widgets by object name below a root, typed look-ups on top of that,
// get-or-add of components and the opacity setter of graphics.
#pragma once
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

struct TransformDeepChildExtension {
    // A direct child with the name wins; otherwise each child's subtree in child order, depth first.
    static engine::Transform* FindDeepChild(const engine::Transform* aParent, std::string_view aName) {
        return aParent ? engine::FindDeepChild(aParent, aName) : nullptr;
    }
    static engine::GameObject* FindDeepChild(const engine::GameObject* aParent, std::string_view aName) {
        return aParent ? engine::FindDeepChildObject(aParent, aName) : nullptr;
    }
};

struct GetComponentFromChild {
    // None when the child is missing or has no T.
    template <class T>
    static T* GetComponentFromNamedChild(const engine::GameObject* object, std::string_view childName) {
        return engine::GetComponentFromNamedChild<T>(object, childName);
    }
};

template <class T>
T* GetOrAddComponent(engine::GameObject* object) {
    return object ? object->GetOrAddComponent<T>() : nullptr;
}
template <class T>
T* GetOrAddComponent(engine::Component* component) {
    return component ? component->gameObject()->GetOrAddComponent<T>() : nullptr;
}

struct DrawableExtension {
    static void SetAlpha(engine::Graphic* graphic, float alpha) {
        if (graphic) graphic->color.a = alpha;
    }
};
