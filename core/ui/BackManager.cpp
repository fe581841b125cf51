/*
 * Dispatches each back press to the newest handler that is still alive. RegisterObject appends to
 * backObjects, and InvokeBackAction reads from the end, dropping dead entries there until one can
 * answer. Update polls the button, so at most one handler runs per frame from the key.
 */
#include "core/ui/BackManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

bool BackManager::Entry::alive() const {
    // A handler that is no component has no life token and counts as alive until unregistered, so
    // it must be unregistered before it is deleted.
    if (!ownedByScene) return true;
    engine::Component* c = owner.get();
    return c && !c->isDestroying() && !c->gameObject()->isDestroying();
}

bool BackManager::RegisterObject(IBackAction* backObject) {
    if (!backObject) return false;
    // Dead entries don't count as duplicates, since a new object may get the address of a
    // destroyed one.
    for (const Entry& e : backObjects)
        if (e.action == backObject && e.alive()) return false;
    Entry entry{backObject, nullptr, false};
    if (auto* component = dynamic_cast<engine::Component*>(backObject)) {
        entry.owner = component;
        entry.ownedByScene = true;
    }
    backObjects.push_back(entry);
    return true;
}

bool BackManager::UnregisterObject(IBackAction* backObject) {
    auto it = std::find_if(backObjects.begin(), backObjects.end(),
                           [&](const Entry& e) { return e.action == backObject && e.alive(); });
    if (it == backObjects.end()) return false;
    backObjects.erase(it);
    return true;
}

void BackManager::InvokeBackAction() {
    while (!backObjects.empty()) {
        // The handler may erase this very entry, so top must not be read after OnBackAction.
        const Entry& top = backObjects.back();
        if (!top.alive()) {
            backObjects.pop_back();
            continue;
        }
        // Stays registered: a handler that closes its panel unregisters itself.
        top.action->OnBackAction();
        return;
    }
}

void BackManager::Update() {
    // The desktop's Escape key is the device's back key.
    if (engine::Input::GetButtonDown("Cancel")) InvokeBackAction();
}
