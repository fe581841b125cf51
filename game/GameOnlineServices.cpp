/*
 * Gives the online code its view of the social account by forwarding to the FacebookController.
 * The controller is looked up on each call and never stored, so a call made after it has gone gets
 * an empty string, null, false or an empty list. Joining a room and opening the friends' games
 * bypass it and go to the friends-game classes.
 */
#include "game/GameOnlineServices.h"

#include "engine/scene/GameObject.h"
#include "social/FacebookController.h"
#include "social/FbGameCanvasController.h"
#include "social/FriendsGameControllerNetwork.h"

namespace {
// None only while the run quits.
FacebookController* Social() { return FacebookController::instance(); }
}  // namespace

bool GameOnlineServices::HasSocialController() { return Social() != nullptr; }
bool GameOnlineServices::IsSocialUserLoggedIn() { return Social() && Social()->IsUserLoggedIn(); }
std::string GameOnlineServices::GetSocialUserId() { return Social() ? Social()->GetUserId() : ""; }
std::string GameOnlineServices::GetSocialUserName() { return Social() ? Social()->GetCurrentUser().userName : ""; }
std::shared_ptr<engine::Sprite> GameOnlineServices::GetSocialUserPhoto() {
    return Social() ? Social()->GetCurrentUserPhoto() : nullptr;
}
std::string GameOnlineServices::GetFriendName(const std::string& id) {
    return Social() ? Social()->GetUserNameFromFacebookId(id) : "";
}
std::shared_ptr<engine::Sprite> GameOnlineServices::GetFriendPhoto(const std::string& id) {
    return Social() ? Social()->GetFriendPhoto(id) : nullptr;
}
std::vector<std::string> GameOnlineServices::GetFriendsIds() {
    std::vector<std::string> ids;
    if (Social())
        for (const auto& user : Social()->GetFriendsList()) ids.push_back(user->userId);
    return ids;
}
bool GameOnlineServices::IsFriendsListDownloaded() { return Social() && Social()->IsFriendsListDownloaded(); }
engine::Event<>& GameOnlineServices::FriendsPhotosDownloaded() {
    // The base class's event stands in so that a valid reference can be returned. A handler added
    // to it is not attached to the controller's own event.
    return Social() ? Social()->OnFriendsPhotosDownloaded : OnlineServices::FriendsPhotosDownloaded();
}
void GameOnlineServices::LogInSocialUser(std::function<void(bool)> done) {
    // Without a controller, done is dropped uncalled, so a caller must not rely on hearing back.
    if (Social()) Social()->LogInUser(std::move(done));
}
void GameOnlineServices::GetFriends() {
    if (Social()) Social()->GetFriends();
}
void GameOnlineServices::JoinFriendsRoom(const NetworkGameRoomData& room) {
    // The friends-games screen's controller when it is there, else one made for the join.
    auto* controller = engine::FindObjectOfType<FriendsGameControllerNetwork>();
    // The new component is used at once, so JoinRoom runs right after AddComponent.
    if (!controller) controller = engine::GameObject::Create("FriendsGameControllerNetwork")->AddComponent<FriendsGameControllerNetwork>();
    controller->JoinRoom(room);
}

void GameOnlineServices::OpenFriendsGames() { FbGameCanvasController::Open(); }
