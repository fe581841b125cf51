// A widget's listener list (click, value changed, end edit): add, remove one, remove all, invoke.
#pragma once
#include "engine/runtime/Event.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Id = typename Event<Args...>::Id;
    Id AddListener(typename Event<Args...>::Handler h) { return event_.Add(std::move(h)); }
    void RemoveListener(Id id) { event_.Remove(id); }
    void RemoveAllListeners() { event_.Clear(); }
    void Invoke(Args... args) { event_.Invoke(args...); }
    size_t listenerCount() const { return event_.Count(); }
    // Listeners are links to live objects: a copied widget starts with none.
    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

private:
    Event<Args...> event_;
};

}  // namespace engine
