// What online's screens read of the social network (the log-in, names and photos, the friends' ids),
// behind one replaceable object that the game binds. Its defaults are a player who is not logged in
// and has no friends.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "online/NetworkRoomRecords.h"

namespace engine {
class Sprite;
}

class OnlineServices {
public:
    virtual ~OnlineServices() = default;

    static OnlineServices& Current();
    // Replaces the binding (the game at start, tests per case); null restores the default.
    static void Install(std::shared_ptr<OnlineServices> services);

    // Whether a social-network side is bound at all (none: names come from the game server).
    virtual bool HasSocialController() { return false; }
    virtual bool IsSocialUserLoggedIn() { return false; }
    // The player's own social id ("" when logged out), name and photo.
    virtual std::string GetSocialUserId() { return {}; }
    virtual std::string GetSocialUserName() { return {}; }
    virtual std::shared_ptr<engine::Sprite> GetSocialUserPhoto() { return nullptr; }
    // A friend's name and photo: "" and none until the friends' photos are in.
    virtual std::string GetFriendName(const std::string& /*id*/) { return {}; }
    virtual std::shared_ptr<engine::Sprite> GetFriendPhoto(const std::string& /*id*/) { return nullptr; }
    virtual std::vector<std::string> GetFriendsIds() { return {}; }
    virtual bool IsFriendsListDownloaded() { return false; }
    // Raised each time the friends' photos are complete.
    virtual engine::Event<>& FriendsPhotosDownloaded() { return noFriends_; }
    // The callback gets the logged-in state; it is not called when the player is logged in already.
    virtual void LogInSocialUser(std::function<void(bool)> /*done*/) {}
    virtual void GetFriends() {}
    // The friends room becomes the running game and its room scene loads; nothing by default.
    virtual void JoinFriendsRoom(const NetworkGameRoomData& /*room*/) {}
    // The room's series summary over the main menu (standings, turn, classification, prizes); the
    // callback runs when it closes. Call again with newer records of the same room to refresh it.
    virtual void OpenFriendsRoomSummary(const NetworkGameRoomData& room, std::function<void()> onClose = {});
    // The friends-games screen over the rivalry menu; the "coming" pop-up until the friends games bind it.
    virtual void OpenFriendsGames();
    // A friends-games tile's tap: the room's summary above; false when none opened.
    virtual bool ShowFriendsRoomSummary(const NetworkGameRoomData& room, std::function<void()> closed);
    // A newer state of the room whose summary is open.
    virtual void UpdateFriendsRoomSummary(const NetworkGameRoomData& room);

private:
    engine::Event<> noFriends_;
};
