/*
 * Feeds the number badges of main menu buttons from two kinds of count. The career class reads the
 * stored friend messages and recounts on an event while it is enabled. The rivalry class stores
 * its target, then either shows the badge at once or asks the server for the friends' rooms; the
 * answer comes back through OnMessageReceived, is counted room by room and ends in
 * SendNotification. FriendsNotifications reuses that request and counting and changes the sum by
 * overriding SendNotification.
 */
#include "social/MainMenuNotifications.h"

#include "core/save/UserPreferences.h"
#include "core/server/DeviceClock.h"
#include "core/server/HttpNetworkManager.h"
#include "core/server/HttpResponse.h"
#include "core/state/Globals.h"
#include "engine/io/Json.h"
#include "engine/runtime/Log.h"
#include "menu/MenuServices.h"
#include "menu/overlay/OverlayButtonAnimator.h"
#include "online/OnlineTournamentActiveNotifications.h"
#include "social/FacebookController.h"
#include "social/FriendsActionsMessages.h"
#include "social/SocialRecords.h"

namespace {

// Counts 0 while no messaging object exists, so the badge can be filled early in the start-up.
int MessagesCount() {
    auto& messages = Globals::instance()->friendsMessaging;
    return messages ? messages->MessagesCount() : 0;
}

// Judged by the device's local time; without the notifications object the sum gets 0 from here.
int OpenTournamentSeries() {
    auto& windows = Globals::instance()->onlineTournamentActiveNotifications;
    return windows ? windows->ActiveNotifications(DeviceClock::LocalNow()) : 0;
}

}  // namespace

// The handler holds a Ref and tests it before the call instead of using a bare this. The returned
// id is kept so that OnDisable can remove this very handler.
void MainMenuCareerNotifications::OnEnable() {
    engine::Ref<MainMenuCareerNotifications> self = this;
    listener_ = FriendsActionsMessagesEvents::Get().OnFriendBeatRecordAction.Add([self] {
        if (self) self->UpdateNotificationNumber();
    });
}

// -1 stands for "not subscribed", so a second disable in a row removes nothing.
void MainMenuCareerNotifications::OnDisable() {
    if (listener_ >= 0) FriendsActionsMessagesEvents::Get().OnFriendBeatRecordAction.Remove(listener_);
    listener_ = -1;
}

// A target of another class leaves buttonInstance null, and later calls of
// UpdateNotificationNumber then do nothing.
void MainMenuCareerNotifications::InitializeNotifications(IMainMenuNotificator* target) {
    buttonInstance = dynamic_cast<OverlayButtonAnimator*>(target);
    if (!buttonInstance) {
        engine::Debug::LogError("MainMenuCareerNotifications: the target is no tab");
        return;
    }
    userPreferences = UserPreferences::FindHolder();
    target->SetNotifications(MessagesCount());
}

void MainMenuCareerNotifications::UpdateNotificationNumber() {
    if (buttonInstance) buttonInstance->SetNumberOnNotification(MessagesCount());
}

// Has to run before InitializeFacebookNotifications, which reads uPrefs, and before
// SendNotification, which needs the target.
void MainMenuRivalryNotifications::DefineConnections(IMainMenuNotificator* target) {
    notificator = target;
    uPrefs = UserPreferences::FindHolder();
}

void MainMenuRivalryNotifications::InitializeNotifications(IMainMenuNotificator* target) {
    DefineConnections(target);
    InitializeFacebookNotifications();
}

void MainMenuRivalryNotifications::InitializeFacebookNotifications() {
    fbController = FacebookController::instance();
    // Without preferences, controller or login there is nobody to ask for. The badge still
    // appears, with the last friends count (0 at first) and what SendNotification adds to it.
    if (!uPrefs || !fbController || !fbController->IsUserLoggedIn()) {
        SendNotification();
        return;
    }
    NetworkGetFriendsAllRoomsData request;
    request.user_id = uPrefs->playerData.userId;
    request.ios = Globals::instance()->ios;
    HttpNetworkManager::instance()->HttpRequest({this, HttpRequestType::GetFriendsAllRoomsData, engine::Json::Write(request)});
}

void MainMenuRivalryNotifications::OnMessageReceived(const HttpResponse& response) {
    // A failed or refused reply leaves the badge as it is.
    if (response.requestType != HttpRequestType::GetFriendsAllRoomsData || response.result != HttpResponseResult::Ok)
        return;
    if (response.IsError()) return;
    OnFacebookGamesReceived(response.data);
}

// The count restarts at 0 after the reply has been read, so an unreadable reply keeps the former
// number. The badge is sent in both cases.
void MainMenuRivalryNotifications::OnFacebookGamesReceived(const std::string& text) {
    NetworkFriendsAllRoomData rooms;
    auto tree = engine::Json::Parse(text);
    if (tree && tree->is_object() && engine::Json::FromTree(*tree, rooms)) {
        facebookNotifications = 0;
        for (const NetworkGameRoomData& room : rooms.user_games) {
            // A room that does not list the player adds nothing.
            const NetworkUser* me = FindLocalUserFacebook(room);
            if (!me) continue;
            // Each room counts once.
            if (IsDisqualificationFacebook(*me) || IsGameEndedFacebook(room) || IsYourTurnFacebook(room, *me))
                ++facebookNotifications;
        }
    } else {
        engine::Debug::LogError("MainMenuRivalryNotifications: the rooms reply does not read");
    }
    SendNotification();
}

// The result points into room.users and is valid while that list lives and stays unchanged.
const NetworkUser* MainMenuRivalryNotifications::FindLocalUserFacebook(const NetworkGameRoomData& room) const {
    if (!fbController) return nullptr;
    std::string me = fbController->GetUserId();
    for (const NetworkUser& user : room.users)
        if (user.facebook_id == me) return &user;
    return nullptr;
}

bool MainMenuRivalryNotifications::IsGameEndedFacebook(const NetworkGameRoomData& room) { return room.finished == 1; }

// With current_round 2, three moves mean the player is done (3 == 2 + 1), while two moves make it
// the player's turn. The cast keeps the comparison between signed numbers.
bool MainMenuRivalryNotifications::IsYourTurnFacebook(const NetworkGameRoomData& room, const NetworkUser& user) {
    return static_cast<int>(user.moves.size()) != room.current_round + 1;
}

void MainMenuRivalryNotifications::SendNotification() {
    if (notificator) notificator->SetNotifications(facebookNotifications + OpenTournamentSeries());
}

void FriendsNotifications::InitializeNotifications(IMainMenuNotificator* target) {
    DefineConnections(target);
    InitializeFacebookNotifications();
}

// Reached through the base class's request path, which calls SendNotification virtually; the
// tournament series stay out of this sum.
void FriendsNotifications::SendNotification() {
    if (notificator) notificator->SetNotifications(facebookNotifications);
}
