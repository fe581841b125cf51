// What every pop-up of the main menu's progress queue offers the queue: an event raised once when
// the pop-up has finished closing, just before it removes its scene object.
#pragma once
#include "engine/runtime/Event.h"

class ProgressPopUp {
public:
    virtual ~ProgressPopUp() = default;
    engine::Event<> OnPanelDestroy;

protected:
    // Raises OnPanelDestroy the first time only.
    void RaisePanelDestroy() {
        if (panelDestroyRaised_) return;
        panelDestroyRaised_ = true;
        OnPanelDestroy.Invoke();
    }

private:
    bool panelDestroyRaised_ = false;
};
