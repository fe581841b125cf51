// Online's binding to the social side: the one FacebookController of the run.
#pragma once
#include "online/OnlineServices.h"

// Supplies the social half of OnlineServices without fields of its own, so replacing the installed
// instance loses no log-in or friends data. Account and friends queries share one controller
// lookup, while joining a room and opening the friends' games lead to separate friends-game
// classes.
class GameOnlineServices : public OnlineServices {
public:
    bool HasSocialController() override;
    bool IsSocialUserLoggedIn() override;
    std::string GetSocialUserId() override;
    std::string GetSocialUserName() override;
    std::shared_ptr<engine::Sprite> GetSocialUserPhoto() override;
    std::string GetFriendName(const std::string& id) override;
    std::shared_ptr<engine::Sprite> GetFriendPhoto(const std::string& id) override;
    std::vector<std::string> GetFriendsIds() override;
    bool IsFriendsListDownloaded() override;
    engine::Event<>& FriendsPhotosDownloaded() override;
    void LogInSocialUser(std::function<void(bool)> done) override;
    void GetFriends() override;
    void JoinFriendsRoom(const NetworkGameRoomData& room) override;
    void OpenFriendsGames() override;
};
