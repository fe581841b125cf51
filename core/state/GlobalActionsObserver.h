// The global action bus where parts living in different scenes meet; its one action is the server log-in.
#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"

class GlobalActionsObserver {
public:
    enum class ActionType { OnServerLogin = 0 };

    // A callback without arguments that knows its identity (the method and the object), so it can
    // be removed again. A callback on a scene object is not run once that object is gone.
    class Callback {
    public:
        template <class C>
        Callback(C* object, void (C::*method)()) : target_(object), invoke_([object, method] { (object->*method)(); }) {
            static_assert(sizeof method <= sizeof key_);
            std::memcpy(key_, &method, sizeof method);
            if constexpr (std::is_base_of_v<engine::Object, C>) {
                life_ = object->lifeToken();
                tracksLife_ = true;
            }
        }
        Callback(void (*function)()) : invoke_(function) { std::memcpy(key_, &function, sizeof function); }

        bool operator==(const Callback& o) const {
            return target_ == o.target_ && std::memcmp(key_, o.key_, sizeof key_) == 0;
        }
        // False when its scene object has been destroyed.
        bool Run() const;

    private:
        const void* target_ = nullptr;
        unsigned char key_[2 * sizeof(void*)] = {};
        std::function<void()> invoke_;
        std::weak_ptr<engine::Object*> life_;
        bool tracksLife_ = false;
        friend class GlobalActionsObserver;
    };

    // Adds at the end of the type's list; the same callback added twice runs twice.
    static void AddSubject(ActionType type, Callback callback);
    // Removes the last equal callback; nothing when absent.
    static void RemoveSubject(ActionType type, const Callback& callback);
    // Runs the callbacks present when it starts, in order. The first one that fails is logged and
    // ends this raise; the failure never reaches the caller.
    static void Rise(ActionType type);

    static std::string ActionName(ActionType type);
    // A new engine (a new run) starts with an empty bus.
    static void Clear();

private:
    struct ActionObserver {
        ActionType Type;
        std::vector<Callback> action;
    };
    static std::vector<ActionObserver>& observers();
    static ActionObserver* Find(ActionType type);
};
