// Per-run services by type. A lower folder declares what it needs as a type (an interface or a
// struct of hooks with default behaviour); the composition root registers the implementation; tests
// put in a fake with one line. Everything registered goes with the engine that holds it.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class ServiceRegistry {
public:
    // None puts the type back to its defaults (the next Get makes a fresh one).
    template <class T>
    void Set(std::shared_ptr<T> service) {
        if (service)
            slots_[typeid(T)] = std::move(service);
        else
            slots_.erase(typeid(T));
    }
    template <class T>
    void Remove() {
        slots_.erase(typeid(T));
    }
    // The registered service, or none.
    template <class T>
    T* Find() const {
        auto it = slots_.find(typeid(T));
        return it == slots_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // The registered service; a default-made one when none is (for types whose defaults behave).
    template <class T>
    T& Get() {
        if (auto* found = Find<T>()) return *found;
        auto made = std::make_shared<T>();
        T& ref = *made;
        slots_[typeid(T)] = std::move(made);
        return ref;
    }
    void Clear() { slots_.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
};

}  // namespace engine
