// Lets services hold listeners weakly: a listener that is gone (deleted, or a component whose
// object is being destroyed) is never called.
#pragma once
#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

// Mixed into listener interfaces; its token dies with the listener.
class ListenerLife {
public:
    ListenerLife() = default;
    ListenerLife(const ListenerLife&) {}
    ListenerLife& operator=(const ListenerLife&) { return *this; }
    virtual ~ListenerLife() = default;
    std::weak_ptr<void> listenerToken() const { return token_; }

private:
    std::shared_ptr<char> token_ = std::make_shared<char>();
};

// A weak handle on a listener of interface T (which derives ListenerLife).
template <class T>
class WeakListener {
public:
    WeakListener() = default;
    explicit WeakListener(T* listener) : listener_(listener) {
        if (!listener) return;
        life_ = listener->listenerToken();
        if (auto* component = dynamic_cast<engine::Component*>(listener)) component_ = engine::Ref(component);
    }
    // The listener while it lives; none once it is gone or its object is being destroyed.
    T* get() const {
        if (!listener_ || life_.expired()) return nullptr;
        if (component_.has_value()) {
            engine::Component* c = component_->get();
            if (!c || c->isDestroying() || c->gameObject()->isDestroying()) return nullptr;
        }
        return listener_;
    }
    // Identity, which stays comparable after the listener is gone.
    T* address() const { return listener_; }

private:
    T* listener_ = nullptr;
    std::weak_ptr<void> life_;
    std::optional<engine::Ref<engine::Component>> component_;
};
