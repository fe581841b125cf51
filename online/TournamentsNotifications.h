// The online tournaments' count: the series the player may jump in right now.
#pragma once
#include "menu/overlay/MainMenuNoticationsInterface.h"

class TournamentsNotifications : public MainMenuNoticationsInterface {
public:
    IMainMenuNotificator* notificator = nullptr;

    void InitializeNotifications(IMainMenuNotificator* target) override;
    void DefineConnections(IMainMenuNotificator* target) { notificator = target; }
    void OnTargetButtonPressed(IMainMenuNotificator*) override {}
};
