// The back-key stack: panels register as they open; the back key (Escape) calls the topmost live one.
#pragma once
#include <vector>

#include "core/ui/IBackAction.h"
#include "engine/scene/Component.h"

class BackManager : public engine::Component {
public:
    // A handler and, when it is a scene component, its life token: a destroyed one is skipped.
    struct Entry {
        IBackAction* action = nullptr;
        engine::Ref<engine::Component> owner;
        bool ownedByScene = false;
        bool alive() const;
    };
    // In the order of registration; the last is the top.
    std::vector<Entry> backObjects;

    // False when the very same handler is registered already.
    bool RegisterObject(IBackAction* backObject);
    // Removes the first occurrence; false when absent.
    bool UnregisterObject(IBackAction* backObject);
    void InvokeBackAction();

    void Update() override;
};
