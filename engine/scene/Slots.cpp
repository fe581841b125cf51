/*
 * Wraps each handler in a function that takes a SlotValue and reports whether the value's type
 * suited it, so a caller needs only a name and a variant. Adding under a name already present
 * replaces the earlier handler. SendMessage first gathers the object's components that also derive
 * from Slots, then offers the call to each through CallSlot.
 */
#include "engine/scene/Slots.h"

#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// The match is exact: an int slot given 1.0f returns false and fn does not run.
template <class T, class Fn>
std::function<bool(const SlotValue&)> Typed(Fn fn) {
    return [fn = std::move(fn)](const SlotValue& v) {
        if (auto* p = std::get_if<T>(&v)) {
            fn(*p);
            return true;
        }
        return false;
    };
}
}  // namespace

void Slots::Add(const std::string& name, std::function<void()> fn) {
    slots_[name] = [fn = std::move(fn)](const SlotValue&) {
        fn();
        return true;
    };
}
void Slots::Add(const std::string& name, std::function<void(float)> fn) {
    // Ints reach float slots too: data files do not tell 1 from 1.0.
    slots_[name] = [fn = std::move(fn)](const SlotValue& v) {
        if (auto* f = std::get_if<float>(&v)) fn(*f);
        else if (auto* i = std::get_if<int>(&v)) fn(static_cast<float>(*i));
        else return false;
        return true;
    };
}
void Slots::Add(const std::string& name, std::function<void(int)> fn) { slots_[name] = Typed<int>(std::move(fn)); }
void Slots::Add(const std::string& name, std::function<void(Vector3)> fn) { slots_[name] = Typed<Vector3>(std::move(fn)); }
void Slots::Add(const std::string& name, std::function<void(Color)> fn) { slots_[name] = Typed<Color>(std::move(fn)); }
void Slots::Add(const std::string& name, std::function<void(const std::string&)> fn) {
    slots_[name] = Typed<std::string>(std::move(fn));
}

bool Slots::HasSlot(std::string_view name) const { return slots_.find(name) != slots_.end(); }

bool Slots::CallSlot(std::string_view name, const SlotValue& value) {
    auto it = slots_.find(name);
    if (it == slots_.end()) return false;
    auto fn = it->second;  // the slot may be replaced while it runs
    return fn(value);
}

int SendMessage(GameObject* object, std::string_view name, const SlotValue& value) {
    if (!object || object->isDestroying()) return 0;
    // Weak handles: a call may destroy components or add new ones.
    std::vector<Ref<Component>> targets;
    // Slots does not derive from Component, so this casts across to a sibling base and gives null
    // for components that do not mix it in.
    for (auto& c : object->components())
        if (dynamic_cast<Slots*>(c.get())) targets.emplace_back(c.get());
    int called = 0;
    for (auto& ref : targets) {
        Component* c = ref.get();
        // Components added during the calls are not in targets and miss this message.
        if (!c || c->isDestroying()) continue;
        // A slot that refuses the value's type is not counted.
        if (dynamic_cast<Slots*>(c)->CallSlot(name, value)) ++called;
    }
    return called;
}

}  // namespace engine
