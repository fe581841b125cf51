// The count sources of the main menu's badges that live with the friends: the career tab counts
// the friends who beat the player's records, the rivalry tab the friends games that need the
// player plus the open tournament series, and a friends-games button those games alone.
#pragma once
#include <string>

#include "core/server/INetworkReciver.h"
#include "engine/scene/Object.h"
#include "menu/overlay/MainMenuNoticationsInterface.h"
#include "online/NetworkRoomRecords.h"

class FacebookController;
class OverlayButtonAnimator;
class UserPreferences;

class MainMenuCareerNotifications : public MainMenuNoticationsInterface {
public:
    engine::Ref<OverlayButtonAnimator> buttonInstance;
    UserPreferences* userPreferences = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void OnTargetButtonPressed(IMainMenuNotificator*) override {}
    void InitializeNotifications(IMainMenuNotificator* target) override;
    // Recounts and shows: after a tap on a hill with a bubble and on every pushed message.
    void UpdateNotificationNumber();

private:
    int listener_ = -1;
};

class MainMenuRivalryNotifications : public MainMenuNoticationsInterface, public INetworkReciver {
public:
    IMainMenuNotificator* notificator = nullptr;
    UserPreferences* uPrefs = nullptr;
    FacebookController* fbController = nullptr;
    int facebookNotifications = 0;

    void OnTargetButtonPressed(IMainMenuNotificator*) override {}
    void InitializeNotifications(IMainMenuNotificator* target) override;
    void OnMessageReceived(const HttpResponse& response) override;
    virtual void SendNotification();

    void DefineConnections(IMainMenuNotificator* target);
    void InitializeFacebookNotifications();
    void OnFacebookGamesReceived(const std::string& text);
    const NetworkUser* FindLocalUserFacebook(const NetworkGameRoomData& room) const;
    static bool IsDisqualificationFacebook(const NetworkUser& user) { return user.is_connected == 0; }
    static bool IsGameEndedFacebook(const NetworkGameRoomData& room);
    static bool IsYourTurnFacebook(const NetworkGameRoomData& room, const NetworkUser& user);
};

// The friends games alone, for a button of the friends games.
class FriendsNotifications : public MainMenuRivalryNotifications {
public:
    void InitializeNotifications(IMainMenuNotificator* target) override;
    void SendNotification() override;
};
