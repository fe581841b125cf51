/*
 * Carries the social network session from initialisation to the upload of the friends' ids. A
 * log-in, already held or newly requested, refreshes the token and asks for the profile and the
 * friends side by side. The friends' photos follow: photosInFlight_ holds the ids still awaited,
 * and finishPending_ says that a round has yet to be concluded. When no photo is outstanding the
 * list is marked as downloaded, listeners are told and the ids are sent. Network callbacks hold a
 * Ref and test it, as the controller may be gone when they run.
 */
#include "social/FacebookController.h"

#include <iterator>

#include <nlohmann/json.hpp>

#include "core/save/UserPreferences.h"
#include "core/server/HttpNetworkManager.h"
#include "core/state/Globals.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Log.h"
#include "social/FacebookPhotosDownloader.h"
#include "social/FacebookUserDataParser.h"
#include "social/SocialRecords.h"

engine::SocialNetwork& FacebookController::network() const { return engine::Platform::socialNetwork(); }

void FacebookController::Awake() {
    currentUser = std::make_shared<FacebookUser>();
    facebookFriendsList.clear();
    isFriendsListDownloaded = false;
    permissions = {"public_profile", "user_friends"};
    if (network().IsInitialized()) return;
    engine::Ref<FacebookController> self = this;
    network().Init([self] {
        if (self) self->AfterFacebookInitialization();
    });
}

void FacebookController::AfterFacebookInitialization() {
    if (!network().IsInitialized()) {
        engine::Debug::Log("Facebook: Failed to Initialize");
        return;
    }
    network().ActivateApp();
    // A session the network kept is taken up here without asking the player to log in.
    if (network().IsLoggedIn()) OnFacebookLoginCompleted();
}

void FacebookController::OnFacebookLoginCompleted() {
    network().RefreshCurrentAccessToken();
    InitializeCurrentFacebookUser();
    GetFriends();
}

bool FacebookController::IsUserLoggedIn() const { return network().IsLoggedIn(); }

// Empty when logged out and also when the network has no current token, so callers need not tell
// the two apart.
std::string FacebookController::GetUserId() const {
    if (!IsUserLoggedIn()) return "";
    auto token = network().CurrentAccessToken();
    return token ? token->userId : "";
}

// A linear search. The pointer is not owning: it stays good only while the list, or another shared
// pointer, holds that user.
const FacebookUser* FacebookController::FindUserWithId(const std::string& id) const {
    for (const auto& user : facebookFriendsList)
        if (user->userId == id) return user.get();
    return nullptr;
}

std::string FacebookController::GetUserNameFromFacebookId(const std::string& id) const {
    if (!isFriendsListDownloaded) return "";
    const FacebookUser* user = FindUserWithId(id);
    return user ? user->userName : "";
}

std::shared_ptr<engine::Sprite> FacebookController::GetFriendPhoto(const std::string& friendId) const {
    if (!isFriendsListDownloaded) return nullptr;
    const FacebookUser* user = FindUserWithId(friendId);
    return user ? user->userPhoto : nullptr;
}

const FacebookUser* FacebookController::GetNextUser(int index) const {
    // Widened before adding, so the largest int does not overflow. Index -1 gives the first
    // friend; with five friends, index 4 gives next = 5 and null.
    long long next = static_cast<long long>(index) + 1;
    if (next < 0 || next >= static_cast<long long>(facebookFriendsList.size())) return nullptr;
    return facebookFriendsList[static_cast<size_t>(next)].get();
}

void FacebookController::LogInUser(std::function<void(bool)> methodToCallOnSucces) {
    if (IsUserLoggedIn()) return;
    OnFacebookLogin = std::move(methodToCallOnSucces);
    engine::Ref<FacebookController> self = this;
    network().LogInWithReadPermissions(permissions, [self](const engine::SocialLoginResult&) {
        if (!self) return;
        // The login result itself is ignored and the network is asked for its state, so a
        // cancelled or failed attempt reports false.
        bool loggedIn = self->IsUserLoggedIn();
        if (loggedIn) self->OnFacebookLoginCompleted();
        // The Ref is tested again because the calls just made may have ended the controller. The
        // caller hears of the log-in once the profile and friends have been requested, which may
        // be before they arrive.
        if (self && self->OnFacebookLogin) self->OnFacebookLogin(loggedIn);
    });
}

void FacebookController::InitializeCurrentFacebookUser() {
    engine::Ref<FacebookController> self = this;
    network().GraphGet(kMeQuery, [self](const engine::GraphResult& result) {
        if (self) self->CurrentUserCallback(result);
    });
}

void FacebookController::CurrentUserCallback(const engine::GraphResult& result) {
    if (!result.error.empty()) {
        engine::Debug::LogError("Graph \"me\" query: " + result.error);
        return;
    }
    // Exceptions are switched off: malformed text gives a discarded value, which is handed to the
    // parser like any other.
    auto json = nlohmann::json::parse(result.rawResult, nullptr, false);
    auto user = FacebookUserDataParser::CreateFacebookUserFromGraphData(json);
    if (!user) return;
    // A new object replaces the old one only after a successful parse, so currentUser is never
    // null here, which GetCurrentUser depends on when it dereferences it.
    currentUser = std::make_shared<FacebookUser>(std::move(*user));
    engine::Debug::Log("Social network: logged in as " + currentUser->userName);
    if (currentUser->userPhotoUrl.empty()) {
        currentUser->userPhoto = FacebookPhotosDownloader::DefaultPhoto();
        return;
    }
    // The player's own photo is not retried: a failure leaves the default picture.
    FacebookPhotosDownloader::GetInstance()->DownloadPhotoForUser(currentUser, [](bool success, const std::shared_ptr<FacebookUser>& me) {
        if (!success) me->userPhoto = FacebookPhotosDownloader::DefaultPhoto();
    });
}

void FacebookController::GetFriends() {
    // One friends query at a time; a call made while one is running is dropped.
    if (isFriendsListDownloading) return;
    isFriendsListDownloading = true;
    engine::Ref<FacebookController> self = this;
    network().GraphGet(kFriendsQuery, [self](const engine::GraphResult& result) {
        if (self) self->GetFriendsCallback(result);
    });
}

void FacebookController::GetFriendsCallback(const engine::GraphResult& result) {
    // Cleared on an error too, or the friends could never be asked for again.
    isFriendsListDownloading = false;
    if (!result.error.empty()) {
        engine::Debug::LogError("Graph friends query: " + result.error);
        return;
    }
    auto json = nlohmann::json::parse(result.rawResult, nullptr, false);
    // An answer of another shape adds nobody, and the friends already listed stay.
    if (json.is_object() && json.contains("data") && json["data"].is_array())
        for (const auto& record : json["data"]) {
            auto user = FacebookUserDataParser::CreateFacebookUserFromGraphData(record);
            // A friend already listed is kept as is, so a repeated query adds only newcomers and
            // does not lose photos or retry state.
            if (user && !FindUserWithId(user->userId)) facebookFriendsList.push_back(std::make_shared<FacebookUser>(std::move(*user)));
        }
    // With no friends there is no photo to wait for, so the round ends at once and listeners still
    // hear of it.
    if (facebookFriendsList.empty()) {
        OnPhotosDownloadFinished();
        return;
    }
    for (const auto& user : facebookFriendsList)
        if (!user->photoDownloaded && !photosInFlight_.count(user->userId)) {
            finishPending_ = true;
            DownloadFriendPhoto(user);
        }
    if (!photosInFlight_.empty()) finishPending_ = true;
    // Needed for friends without a photo address: they are done at once and no callback comes to
    // run this check.
    CheckPhotosFinished();
}

void FacebookController::DownloadFriendPhoto(const std::shared_ptr<FacebookUser>& user) {
    if (user->userPhotoUrl.empty()) {
        // Nothing to fetch: the friend counts as done with the default picture.
        user->userPhoto = FacebookPhotosDownloader::DefaultPhoto();
        user->photoDownloaded = true;
        return;
    }
    photosInFlight_.insert(user->userId);
    engine::Ref<FacebookController> self = this;
    FacebookPhotosDownloader::GetInstance()->DownloadPhotoForUser(user, [self](bool success, const std::shared_ptr<FacebookUser>& u) {
        if (self) self->OnFriendPhotoDownloaded(success, u);
    });
}

void FacebookController::OnFriendPhotoDownloaded(bool result, const std::shared_ptr<FacebookUser>& user) {
    if (!result) {
        // Failures are counted per friend: the first, second and third wait 1, 2 and 4 s, and the
        // fourth exceeds the three delays and settles for the default picture. During a wait the
        // id stays in flight, which holds back the end of the round.
        int failures = ++photoFailures_[user->userId];
        if (failures <= static_cast<int>(std::size(kPhotoRetryDelays))) {
            StartCoroutine(RetryPhoto(user, kPhotoRetryDelays[failures - 1]));
            return;
        }
        engine::Debug::LogWarning("photo of user " + user->userId + " given up: the default picture");
        user->userPhoto = FacebookPhotosDownloader::DefaultPhoto();
        user->photoDownloaded = true;
    }
    photosInFlight_.erase(user->userId);
    CheckPhotosFinished();
}

// The user is taken by value, so the shared pointer keeps the friend alive through the delay.
// DownloadFriendPhoto then enters the id again right after it is erased.
engine::Routine FacebookController::RetryPhoto(std::shared_ptr<FacebookUser> user, float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    photosInFlight_.erase(user->userId);
    DownloadFriendPhoto(user);
}

void FacebookController::CheckPhotosFinished() {
    // The flag lets each round finish once; photos settled outside a round end nothing.
    if (!finishPending_ || !photosInFlight_.empty()) return;
    // An empty in-flight set is not enough: a photo could settle while GetFriendsCallback is still
    // walking the list, before the later friends have been entered.
    for (const auto& user : facebookFriendsList)
        if (!user->photoDownloaded) return;
    OnPhotosDownloadFinished();
}

// Both flags change before the event: listeners can already read names and photos, and a listener
// that starts a new friends query does not have its round cleared afterwards. The upload comes
// last.
void FacebookController::OnPhotosDownloadFinished() {
    finishPending_ = false;
    isFriendsListDownloaded = true;
    engine::Debug::Log("After Photos Downloaded");
    OnFriendsPhotosDownloaded.Invoke();
    SendFacebookFriendsToServer(*this).SendFriendsToServer();
}

// An empty list sends nothing, so the server is not told when a player has no friends. Without a
// preferences holder the request carries an empty user id.
void SendFacebookFriendsToServer::SendFriendsToServer() {
    NetworkSetFacebookFriends record;
    for (const auto& user : controller.GetFriendsList()) record.friends.push_back(user->userId);
    if (record.friends.empty()) return;
    UserPreferences* holder = UserPreferences::FindHolder();
    Globals* globals = Globals::instance();
    record.user_id = holder ? holder->playerData.userId : "";
    record.ios = globals && globals->ios;
    if (HttpNetworkManager* client = HttpNetworkManager::instance())
        client->HttpRequest({nullptr, HttpRequestType::SetFacebookFriends, engine::Json::Write(record)});
}
