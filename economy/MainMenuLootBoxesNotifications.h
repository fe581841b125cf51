// The chests tab's count: the chests that open now without paying plus the chests won since the
// tab was last pressed; pressing the tab clears the won ones.
#pragma once
#include "menu/overlay/MainMenuNoticationsInterface.h"

class UserPreferences;

class MainMenuLootBoxesNotifications : public MainMenuNoticationsInterface {
public:
    UserPreferences* uPrefs = nullptr;

    void InitializeNotifications(IMainMenuNotificator* target) override;
    void OnTargetButtonPressed(IMainMenuNotificator* target) override;
};
