// The game's one window on the social network: takes over a log-in the network already holds, logs
// the player in on request, reads the player's profile and the friends, downloads every photo and
// then tells the game server who the friends are. One instance for the run, kept across scenes.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/runtime/Event.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Singleton.h"
#include "social/FacebookUser.h"

namespace engine {
class SocialNetwork;
struct GraphResult;
}  // namespace engine

class FacebookController : public engine::Singleton<FacebookController> {
public:
    static constexpr const char* kMeQuery = "me?fields=id,name,picture.width(150).height(150)";
    static constexpr const char* kFriendsQuery = "me/friends?fields=id,name,picture.width(150).height(150)&limit=100";
    // A failed friend's photo is tried again after these delays, then counts as done with the default.
    static constexpr float kPhotoRetryDelays[] = {1, 2, 4};

    void Awake() override;

    bool IsUserLoggedIn() const;
    std::string GetUserId() const;
    const FacebookUser& GetCurrentUser() const { return *currentUser; }
    std::shared_ptr<engine::Sprite> GetCurrentUserPhoto() const { return currentUser->userPhoto; }
    const std::vector<std::shared_ptr<FacebookUser>>& GetFriendsList() const { return facebookFriendsList; }
    int GetFriendsNumber() const { return static_cast<int>(facebookFriendsList.size()); }
    const FacebookUser* FindUserWithId(const std::string& id) const;
    // "" and none until every friend's photo is in.
    std::string GetUserNameFromFacebookId(const std::string& id) const;
    std::shared_ptr<engine::Sprite> GetFriendPhoto(const std::string& friendId) const;
    bool IsFriendsListDownloaded() const { return isFriendsListDownloaded; }
    const FacebookUser* GetNextUser(int index) const;

    // Nothing (and no callback) when already logged in; else the callback gets the logged-in state.
    void LogInUser(std::function<void(bool)> methodToCallOnSucces);
    void GetFriends();
    // The friend chooser's invite: the desktop has no invitations, so nothing is sent.
    void InviteFriends() {}

    std::function<void(bool)> OnFacebookLogin;
    engine::Event<> OnFriendsPhotosDownloaded;
    std::vector<std::string> permissions;
    std::vector<std::shared_ptr<FacebookUser>> facebookFriendsList;
    std::shared_ptr<FacebookUser> currentUser = std::make_shared<FacebookUser>();
    bool isFriendsListDownloaded = false;
    bool isFriendsListDownloading = false;

private:
    engine::SocialNetwork& network() const;
    void AfterFacebookInitialization();
    void OnFacebookLoginCompleted();
    void InitializeCurrentFacebookUser();
    void CurrentUserCallback(const engine::GraphResult& result);
    void GetFriendsCallback(const engine::GraphResult& result);
    void DownloadFriendPhoto(const std::shared_ptr<FacebookUser>& user);
    void OnFriendPhotoDownloaded(bool result, const std::shared_ptr<FacebookUser>& user);
    engine::Routine RetryPhoto(std::shared_ptr<FacebookUser> user, float delay);
    void CheckPhotosFinished();
    void OnPhotosDownloadFinished();

    std::set<std::string> photosInFlight_;
    std::map<std::string, int> photoFailures_;
    bool finishPending_ = false;  // a friends answer waits for its photos
};

// The upload of the friends' ids to the game server; the reply is not read.
class SendFacebookFriendsToServer {
public:
    explicit SendFacebookFriendsToServer(const FacebookController& controller_) : controller(controller_) {}
    void SendFriendsToServer();

private:
    const FacebookController& controller;
};
