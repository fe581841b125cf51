// Operations a component offers by name, so tweens, animation events and data-built templates can
// call them without knowing its type: SendMessage reaches every component of an object with the slot.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/runtime/Math.h"

namespace engine {

class GameObject;

// The single argument a named call may carry.
using SlotValue = std::variant<std::monostate, float, int, Vector3, Color, std::string>;

// Mixed into a component beside Component: struct Panel : Component, Slots { Panel() { Slot("Fade", ...); } };
class Slots {
public:
    virtual ~Slots() = default;

    // fn takes nothing, or one float, int, Vector3, Color or const std::string&.
    template <class Fn>
    void Slot(const std::string& name, Fn fn) {
        Add(name, std::function{std::move(fn)});
    }

    bool HasSlot(std::string_view name) const;
    // False when there is no such slot or the argument does not fit it (a no-argument slot takes any).
    bool CallSlot(std::string_view name, const SlotValue& value = {});

private:
    void Add(const std::string& name, std::function<void()> fn);
    void Add(const std::string& name, std::function<void(float)> fn);
    void Add(const std::string& name, std::function<void(int)> fn);
    void Add(const std::string& name, std::function<void(Vector3)> fn);
    void Add(const std::string& name, std::function<void(Color)> fn);
    void Add(const std::string& name, std::function<void(const std::string&)> fn);
    std::map<std::string, std::function<bool(const SlotValue&)>, std::less<>> slots_;
};

// Calls the slot on each live component of the object that has it, in component order; returns
// how many were called. Nothing happens for a null or destroyed object.
int SendMessage(GameObject* object, std::string_view name, const SlotValue& value = {});

}  // namespace engine
