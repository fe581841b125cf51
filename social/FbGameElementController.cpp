/*
 * Keeps one room's tile in step with the room records it is given. SetUpGameWithRoomData stores
 * the first record, picks a look and starts the countdown; UpdateGameWithRoomData then swaps in
 * newer records while that same countdown keeps running. Both look up the local user first,
 * because that user's moves and connection decide the look. DefineConnections has to run before
 * either, since the looks write through the widget pointers it fills and skip null ones. If time
 * runs out on the player's own turn, the countdown itself turns the tile into a lost one, which a
 * tap then fades out and destroys.
 */
#include "social/FbGameElementController.h"

#include <algorithm>
#include <cstdlib>

#include "core/texts/LanguageController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/OnlineServices.h"
#include "social/FbGameCanvasController.h"
#include "social/FriendsGameControllerNetwork.h"

using engine::GameObject;

namespace {
// Without a language controller the id itself is shown, so a label is not left blank.
std::string Localized(const std::string& id) {
    LanguageController* language = LanguageController::instance();
    return language ? language->GetLocalizedString(id) : id;
}
void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
// Switches only the image's drawing. Unlike Show, it leaves the object active, so a text placed
// under a panel stays visible when the panel's image goes off.
void ShowImage(engine::Image* image, bool on) {
    if (image) image->setEnabled(on);
}
}  // namespace

std::string FbGameElementController::FormatTimeLeft(int seconds) {
    // Negative input counts as zero and gives "0 s". For 3725: 3725 / 3600 = 1 hour, 3725 / 60 %
    // 60 = 62 % 60 = 2 minutes, 3725 % 60 = 5 seconds, so "1:02:05".
    seconds = std::max(seconds, 0);
    // A day or more keeps counting in hours, so "25:00:00" never reads as one hour.
    int hours = seconds / 3600, minutes = seconds / 60 % 60, secs = seconds % 60;
    char text[32];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutes, secs);
    else if (minutes > 0)
        std::snprintf(text, sizeof text, "%d:%02d", minutes, secs);
    else
        std::snprintf(text, sizeof text, "%d s", secs);
    return text;
}

// Finds the widgets by object name anywhere below the tile, so these strings must match the names
// BuildTile gives. A missing object leaves a null pointer, and that part is then skipped.
void FbGameElementController::DefineConnections() {
    auto find = [&](const char* name) { return engine::FindDeepChildObject(gameObject(), name); };
    auto text = [&](const char* name) {
        GameObject* o = find(name);
        return o ? o->GetComponent<engine::Text>() : nullptr;
    };
    auto image = [&](const char* name) {
        GameObject* o = find(name);
        return o ? o->GetComponent<engine::Image>() : nullptr;
    };
    currentHillText = text("FbGameElement_CurrentHillText");
    topPart = image("FbGameElement_TopPart");
    middlePart = image("FbGameElement_MiddlePart");
    timePanelText = text("FbGameElement_TimePanelText");
    timePanel = image("FbGameElement_TimePanel");
    infoPanel = image("FbGameElement_InfoPanel");
    infoPanelText = text("FbGameElement_InfoPanelText");
    players = find("FbGameElement_Players");
    disqualificationPanel = find("FbGameElement_DisqualificationPanel");
    jumpButton = find("FbGameElement_JumpButton");
    finishedButton = find("FbGameElement_FinishedButton");
    jumpQuicklyButton = find("FbGameElement_JumpQuicklyButton");
}

void FbGameElementController::OnDestroy() { StopListening(); }

void FbGameElementController::Start() {
    // Listens only while the friends list is still missing; once it is there, the set-up and
    // update calls fetch the photos themselves. The flags matter because the tile may have been
    // set up, and even lost, before Start runs.
    if (!isPlayerDisqualified && !removed_ && !OnlineServices::Current().IsFriendsListDownloaded() && !listening_) {
        // The listener checks a Ref instead of using a bare this, so an event that arrives after
        // the tile is gone does nothing.
        engine::Ref<FbGameElementController> self = this;
        photosListener_ = OnlineServices::Current().FriendsPhotosDownloaded().Add([self] {
            if (self) self->UpdateFacebookPhotos();
        });
        listening_ = true;
    }
}

void FbGameElementController::StopListening() {
    // The flag makes repeated calls harmless: OnDestroy, RemoveSelf, DisqualifiedLook and
    // UpdateFacebookPhotos may each get here for the same tile.
    if (!listening_) return;
    OnlineServices::Current().FriendsPhotosDownloaded().Remove(photosListener_);
    listening_ = false;
}

bool FbGameElementController::FindLocalUser() {
    std::string me = OnlineServices::Current().GetSocialUserId();
    // Logged out the id is empty, and a room user without one is no match for it.
    if (!me.empty())
        for (const NetworkUser& user : room.users)
            if (user.facebook_id == me) {
                // A copy, not a reference into room.users: a later change to the room's record
                // must be made here as well, as SetUpLocallyDisqualifiedElement does. When no user
                // matches, the previous copy stays.
                localUserData = user;
                return true;
            }
    return false;
}

void FbGameElementController::RemoveSelf() {
    // Set first so that Removed() and the check in UpdateGameWithRoomData report the tile as gone
    // from here on.
    removed_ = true;
    StopCountdown();
    StopListening();
    engine::Destroy(gameObject());
}

void FbGameElementController::SetUpGameWithRoomData(const NetworkGameRoomData& roomData) {
    room = roomData;
    room.time_left = std::max(room.time_left, 0);
    timeLeft = room.time_left;
    // A room that does not list the local user has no place on this player's screen, so the tile
    // destroys itself.
    if (!FindLocalUser()) {
        RemoveSelf();
        return;
    }
    if (localUserData.is_connected != 1) {
        isPlayerDisqualified = true;
        DisqualifiedLook();
        return;
    }
    if (room.finished == 1) {
        FinishedLook();
    } else {
        // Rounds count from zero, so a player who has jumped in the current round has
        // current_round + 1 moves. In round 1, two moves mean waiting; in round 2, two moves mean
        // it is still the player's turn.
        if (static_cast<int>(localUserData.moves.size()) == room.current_round + 1) {
            WaitingLook();
            isGameReadyToJump = false;
        } else {
            YourTurnLook();
            isGameReadyToJump = true;
        }
        // Plain seconds stand here only until Countdown writes the formatted time.
        if (timePanelText) timePanelText->text = std::to_string(room.time_left);
        StartCountdown();
    }
    HillCounter();
    if (OnlineServices::Current().IsFriendsListDownloaded()) UpdateFacebookPhotos();
}

void FbGameElementController::UpdateGameWithRoomData(const NetworkGameRoomData& roomData) {
    // A lost tile is final: only a tap forgets it.
    if (isPlayerDisqualified || removed_) return;
    int serverLeft = std::max(roomData.time_left, 0);
    // Small differences are ignored so the shown time does not jitter with each update. With 100 s
    // on the tile, a server value of 98 keeps 100, while 97 replaces it. The running countdown
    // reads timeLeft on its next step and needs no restart.
    if (std::abs(timeLeft - serverLeft) > 2) timeLeft = serverLeft;
    // Must be read before room is overwritten, or the growth check at the end would compare the
    // new list with itself.
    size_t avatarsBefore = room.users.size();
    room = roomData;
    room.time_left = serverLeft;
    if (!FindLocalUser()) {
        RemoveSelf();
        return;
    }
    if (localUserData.is_connected != 1) {
        isPlayerDisqualified = true;
        DisqualifiedLook();
        UpdateSummary();
        return;
    }
    if (room.finished == 1) {
        FinishedLook();
    } else if (static_cast<int>(localUserData.moves.size()) == room.current_round + 1) {
        WaitingLook();
        isGameReadyToJump = false;
        UpdateSummary();
    } else {
        YourTurnLook();
        UpdateSummary();
        isGameReadyToJump = true;
    }
    HillCounter();
    // The looks have just made avatars for the newcomers, with the default picture; this gives
    // them their photos. An unchanged user count skips the reload.
    if (room.users.size() > avatarsBefore && OnlineServices::Current().IsFriendsListDownloaded()) UpdateFacebookPhotos();
}

// The index counts from zero: index 1 in a room of four hills reads "2 / 4".
void FbGameElementController::HillCounter() {
    if (currentHillText)
        currentHillText->text = std::to_string(room.current_hill_index + 1) + " / " + std::to_string(room.hills.size());
}

// Common starting point for the finished and your-turn looks: no button shown, both panel images
// on. Each look then switches on its own button and hides what it does not need.
void FbGameElementController::Reset() {
    Show(jumpButton, false);
    Show(finishedButton, false);
    Show(jumpQuicklyButton, false);
    ShowImage(timePanel, true);
    ShowImage(infoPanel, true);
}

void FbGameElementController::SetTopSprite(const std::string& name) {
    if (!topPart) return;
    std::string path = "FbGame/" + name;
    // Looks are applied again on each update, so a sprite that already carries this path as its
    // name is kept instead of being loaded again.
    if (topPart->sprite && topPart->sprite->name == path) return;
    topPart->sprite = engine::SpriteLibrary::Load(path);
}

void FbGameElementController::SetInfo(int size, const std::string& id) {
    if (!infoPanelText) return;
    infoPanelText->fontSize = size;
    infoPanelText->text = Localized(id);
}

// Takes text that is ready to show, whereas SetInfo takes a text id and localizes it.
void FbGameElementController::SetTime(int size, const std::string& text) {
    if (!timePanelText) return;
    timePanelText->fontSize = size;
    timePanelText->text = text;
}

// Avatars are made for users who have none yet (a room's users may grow) and recoloured by position.
void FbGameElementController::Avatars(engine::Color others) {
    if (!players) return;
    std::string me = OnlineServices::Current().GetSocialUserId();
    for (size_t i = 0; i < room.users.size(); ++i) {
        // Child i belongs to room.users[i]. Because the loop goes up in order, at most one avatar
        // is missing at each step, and GetChild(i) below is valid.
        if (static_cast<int>(i) >= players->transform()->childCount()) {
            GameObject* avatar = engine::Instantiate(FbGameCanvasController::kAvatarTemplate, players->transform());
            if (!avatar) return;
            avatar->transform()->setLocalScale({1, 1, 1});
        }
        GameObject* avatar = players->transform()->GetChild(static_cast<int>(i))->gameObject();
        auto images = avatar->GetComponentsInChildren<engine::Image>(true);
        // Index 1 is the ring and index 0 the photo, the order in which BuildAvatar creates them.
        // The local player's ring gets its own colour, the others the one passed in.
        if (images.size() > 1)
            images[1]->color = !me.empty() && room.users[i].facebook_id == me ? playerImage : others;
    }
}

void FbGameElementController::FinishedLook() {
    Reset();
    StopCountdown();
    SetTopSprite("facebook_list_top");
    if (middlePart) middlePart->color = middlePartNormalColor;
    SetInfo(30, "FbGame_FinishedGame_TheEnd");
    ShowImage(infoPanel, false);
    SetTime(20, Localized("FbGame_FinishedGame_ShowScore"));
    ShowImage(timePanel, false);
    Show(finishedButton, true);
    Avatars(friendActiveImage);
}

// Leaves the countdown running, so a waiting player still sees the time left in the round.
void FbGameElementController::WaitingLook() {
    SetTopSprite("facebook_list_top_dark");
    if (middlePart) middlePart->color = middlePartDarkColor;
    if (timePanel) timePanel->color = timePanelDarkColor;
    if (infoPanel) infoPanel->color = infoPanelDarkColor;
    SetInfo(19, "FbGame_WaitForOtherPlayersToJump");
    Avatars(friendInactiveImage);
}

void FbGameElementController::YourTurnLook() {
    Reset();
    SetTopSprite("facebook_list_top");
    if (middlePart) middlePart->color = middlePartNormalColor;
    SetInfo(30, "FbGame_PlayerTurn");
    // Chosen from the room record's time, not the ticking timeLeft, so the button changes only
    // when a new record arrives. 1500 s gives the hurry-up button; exactly 1800 s still gives the
    // normal one.
    Show(room.time_left < kHurryUpSeconds ? jumpQuicklyButton : jumpButton, true);
    ShowImage(timePanel, false);
    ShowImage(infoPanel, false);
    Avatars(friendActiveImage);
}

void FbGameElementController::DisqualifiedLook() {
    StopCountdown();
    StopListening();
    // Both components are added only if missing, so a repeated call does not stack them. The
    // canvas group is what lets the whole tile fade as one.
    if (!GetComponent<FbGameElementDisqualification>()) gameObject()->AddComponent<FbGameElementDisqualification>();
    if (!GetComponent<engine::CanvasGroup>()) gameObject()->AddComponent<engine::CanvasGroup>();
    // Whole objects are switched off here, not just their images, so the texts inside the panels
    // vanish too.
    if (middlePart) middlePart->gameObject()->SetActive(false);
    if (topPart) topPart->gameObject()->SetActive(false);
    if (timePanel) timePanel->gameObject()->SetActive(false);
    if (infoPanel) infoPanel->gameObject()->SetActive(false);
    Show(disqualificationPanel, true);
}

void FbGameElementController::StartCountdown() {
    // Two loops on one tile would each take a second off timeLeft and make it run at double speed.
    StopCountdown();
    countdown_ = StartCoroutine(Countdown());
}

void FbGameElementController::StopCountdown() {
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = 0;
}

engine::Routine FbGameElementController::Countdown() {
    while (true) {
        // Shows the value first and lowers it afterwards, so from 2 the tile reads "2 s", then "1
        // s", and the branches below are reached a second later.
        if (timeLeft > 0) {
            if (timePanelText) timePanelText->text = FormatTimeLeft(timeLeft);
            --timeLeft;
            co_await engine::WaitForSeconds(1);
        } else if (isGameReadyToJump) {
            // Cleared before the tile is marked lost: DisqualifiedLook calls StopCountdown, which
            // would otherwise stop this routine from inside itself.
            countdown_ = 0;
            SetUpLocallyDisqualifiedElement();
            co_return;
        } else {
            // The player has already jumped, so zero costs nothing. The tile holds at "1 s" and
            // looks again every two seconds until an update brings new time or a new turn.
            if (timePanelText) timePanelText->text = "1 s";
            co_await engine::WaitForSeconds(2);
        }
    }
}

// Marks the player as out as soon as the local clock ends, without waiting for a new record. The
// room's entry is changed along with the copy because UpdateSummary hands over the room.
void FbGameElementController::SetUpLocallyDisqualifiedElement() {
    isPlayerDisqualified = true;
    std::string me = OnlineServices::Current().GetSocialUserId();
    for (NetworkUser& user : room.users)
        if (user.facebook_id == me) user.is_connected = 0;
    localUserData.is_connected = 0;
    DisqualifiedLook();
    UpdateSummary();
}

void FbGameElementController::UpdateSummary() {
    if (updateSummary) OnlineServices::Current().UpdateFriendsRoomSummary(room);
}

void FbGameElementController::UpdateFacebookPhotos() {
    // Comes before the early return, so one photo event ends the listening even if there is
    // nothing to fill.
    StopListening();
    if (isPlayerDisqualified || !players) return;
    OnlineServices& services = OnlineServices::Current();
    std::string me = services.GetSocialUserId();
    // Bounded by both counts, since users may outnumber the avatars if creating one failed.
    for (size_t i = 0; i < room.users.size() && static_cast<int>(i) < players->transform()->childCount(); ++i) {
        GameObject* avatar = players->transform()->GetChild(static_cast<int>(i))->gameObject();
        auto images = avatar->GetComponentsInChildren<engine::Image>(true);
        if (images.empty()) continue;
        const std::string& id = room.users[i].facebook_id;
        auto photo = !me.empty() && id == me ? services.GetSocialUserPhoto() : services.GetFriendPhoto(id);
        // A user who is no listed friend keeps the default picture.
        images[0]->sprite = photo ? photo : engine::SpriteLibrary::Load("Social/default_photo");
    }
}

void FbGameElementController::OnPanelClick() {
    if (isPlayerDisqualified) {
        // The room is forgotten before the fade starts; the fade only removes the tile. Without a
        // network controller in the scene the tile still goes.
        if (auto* network = engine::FindObjectOfType<FriendsGameControllerNetwork>()) network->ForgetFriendsRoom(room.room_id);
        if (auto* fade = GetComponent<FbGameElementDisqualification>()) fade->FadeOutPanel();
        return;
    }
    engine::Ref<FbGameElementController> self = this;
    // Until the room summary binds it the seam opens the "coming" pop-up and reports no summary.
    updateSummary = OnlineServices::Current().ShowFriendsRoomSummary(room, [self] {
        if (self) self->StopUpdatingSummary();
    });
}

void FbGameElementDisqualification::Start() { canvasGroup = GetComponent<engine::CanvasGroup>(); }

void FbGameElementDisqualification::FadeOutPanel() {
    // DisqualifiedLook adds this component before the canvas group, so the group is looked up
    // again here in case Start did not find one.
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    fading_ = true;
}

void FbGameElementDisqualification::Update() {
    if (!fading_ || !canvasGroup) return;
    // At 3 per second a fully visible tile is gone in about a third of a second, whatever the
    // frame rate.
    canvasGroup->alpha -= 3 * engine::Time::deltaTime();
    if (canvasGroup->alpha <= 0) {
        fading_ = false;
        engine::Destroy(gameObject());
    }
}

// Stops the turning as well as the drawing; without an Image on the object only the turning
// changes.
void FbLoadingIndicator::SetEnabled(bool on) {
    enabled_ = on;
    if (auto* image = GetComponent<engine::Image>()) image->setEnabled(on);
}

void FbLoadingIndicator::Update() {
    if (!enabled_) return;
    // Scaling by the frame time keeps the speed even: at the default 45 degrees a second a full
    // turn takes 8 seconds.
    transform()->Rotate(-rotationSpeed * engine::Time::deltaTime());
}
