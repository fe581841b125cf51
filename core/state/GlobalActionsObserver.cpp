/*
 * Keeps one static list with an entry per action type, each holding its callbacks in the order
 * they were added. An entry is made by the first AddSubject for its type and stays when its last
 * callback is removed, so Rise checks for both a missing and an empty one.
 */
#include "core/state/GlobalActionsObserver.h"

#include <stdexcept>

#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"

bool GlobalActionsObserver::Callback::Run() const {
    if (tracksLife_) {
        auto token = life_.lock();
        // The object counts as gone if its token has expired or holds a null pointer.
        if (!token || !*token) return false;
    }
    invoke_();
    return true;
}

std::vector<GlobalActionsObserver::ActionObserver>& GlobalActionsObserver::observers() {
    static std::vector<ActionObserver> list;
    // A static initialiser runs once, so the reset hook is added a single time, on first use.
    static bool hooked = (engine::AddEngineResetHook([] { list.clear(); }), true);
    (void)hooked;
    return list;
}

GlobalActionsObserver::ActionObserver* GlobalActionsObserver::Find(ActionType type) {
    for (auto& o : observers())
        if (o.Type == type) return &o;
    return nullptr;
}

void GlobalActionsObserver::AddSubject(ActionType type, Callback callback) {
    ActionObserver* entry = Find(type);
    if (!entry) {
        observers().push_back({type, {}});
        entry = &observers().back();
    }
    entry->action.push_back(std::move(callback));
}

void GlobalActionsObserver::RemoveSubject(ActionType type, const Callback& callback) {
    ActionObserver* entry = Find(type);
    if (!entry) return;
    for (auto it = entry->action.rbegin(); it != entry->action.rend(); ++it)
        if (*it == callback) {
            // A reverse iterator's base() lies one past its element, hence the step: for the last
            // of three callbacks, it.base() is the end and std::next(it).base() is index 2.
            entry->action.erase(std::next(it).base());
            return;
        }
}

void GlobalActionsObserver::Rise(ActionType type) {
    ActionObserver* entry = Find(type);
    if (!entry || entry->action.empty()) return;
    // Callbacks may add or remove subjects while they run: this raise keeps the list it started with.
    std::vector<Callback> snapshot = entry->action;
    try {
        // A callback removed by an earlier one still runs in this raise.
        for (const Callback& c : snapshot)
            if (!c.Run()) throw std::runtime_error("subject destroyed");
    } catch (...) {
        engine::Debug::LogError("Observer could not perform action: " + ActionName(type) +
                                " Destroyed subjects not cleared correctly");
    }
}

std::string GlobalActionsObserver::ActionName(ActionType type) {
    switch (type) {
        case ActionType::OnServerLogin: return "OnServerLogin";
    }
    return std::to_string(static_cast<int>(type));
}

void GlobalActionsObserver::Clear() { observers().clear(); }
