// A tab's badge: the tab shows a count (IMainMenuNotificator); a source attached to it supplies the
// count and hears of presses (MainMenuNoticationsInterface). The sources live with their sections.
#pragma once
#include "engine/scene/Component.h"

class IMainMenuNotificator {
public:
    virtual ~IMainMenuNotificator() = default;
    virtual void SetNotifications(int value) = 0;
    virtual void DiscardNotifications() = 0;
};

class MainMenuNoticationsInterface : public engine::Component {
public:
    virtual void OnTargetButtonPressed(IMainMenuNotificator* /*button*/) {}
    virtual void InitializeNotifications(IMainMenuNotificator* /*button*/) {}
};
