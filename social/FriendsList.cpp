/*
 * Shows the player's friends as rows and keeps the list of those invited to the game. Start finds
 * its partners and builds the rows at once if the friends are downloaded, or else waits for the
 * photos event. A tap on a row toggles its invitation in InviteFriend, which updates the count,
 * the start button and the colours of the other rows together. The count includes one more than
 * the invited friends, so it stands at 1 with nobody invited. The hill chooser holds the other
 * condition for starting, and each side calls CheckStartButton when its own is met.
 */
#include "social/FriendsList.h"

#include <algorithm>

#include "engine/io/Utf8.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/FacebookController.h"
#include "social/FriendsGameInvitePlayersController.h"

using engine::GameObject;

namespace {
// Looks at direct children only, and passes over one already marked for destruction. A rebuild
// that comes before it is really gone therefore does not mistake it for a live one.
GameObject* OwnChild(const GameObject* parent, const char* name) {
    for (engine::Transform* child : parent->transform()->children())
        if (child->gameObject()->name() == name && !child->gameObject()->isDestroying()) return child->gameObject();
    return nullptr;
}
}  // namespace

// A row.

void Friend::ApplyScheme(const FriendsList::Colors& scheme) {
    if (auto* image = GetComponent<engine::Image>()) image->color = scheme.background;
    if (auto* name = GetComponentInChildren<engine::Text>(true)) name->color = scheme.text;
    // The colour goes to the second button found, the same one AddRow takes as the add button.
    auto buttons = gameObject()->GetComponentsInChildren<engine::Button>(true);
    if (buttons.size() > 1)
        if (auto* image = buttons[1]->GetComponent<engine::Image>()) image->color = scheme.addButton;
}

// Exactly one of the two buttons is shown. The colours are not touched here, which is left to the
// caller.
void Friend::ShowAdded(bool invited) {
    added = invited;
    if (addButton) addButton->SetActive(!invited);
    if (addedButton) addedButton->SetActive(invited);
}

// The chooser.

void FriendsList::Start() {
    fbController = FacebookController::instance();
    invitedFriends.clear();
    if (!hillsController) hillsController = GetComponentInParent<FriendsGameInvitePlayersController>();
    if (!hillsController) hillsController = engine::FindObjectOfType<FriendsGameInvitePlayersController>(true);
    // May still be null if the chooser has not found its button yet; StartButton() asks again when
    // the button is needed.
    if (hillsController) startButton = hillsController->startButton;
    GameObject* number = engine::FindDeepChildObject(transform()->root()->gameObject(), "ChosenNumber");
    if (!number) number = GameObject::Find("ChosenNumber");
    if (number) chosenFriendsNumberText = number->GetComponent<engine::Text>();
    ShowCount();
    if (!fbController) return;
    if (fbController->IsFriendsListDownloaded()) {
        BuildView();
        return;
    }
    engine::Ref<FriendsList> self = this;
    listening_ = true;
    // Listens for one event only: the callback unhooks itself and then builds the view. The Ref
    // covers a list destroyed in the meantime.
    photosListener_ = fbController->OnFriendsPhotosDownloaded.Add([self] {
        if (!self) return;
        self->StopListening();
        self->BuildView();
    });
}

void FriendsList::OnDestroy() { StopListening(); }

void FriendsList::StopListening() {
    // photosListener_ is valid only while listening_ is set. The flag makes a second call, such as
    // OnDestroy after the event has fired, do nothing.
    if (!listening_) return;
    listening_ = false;
    if (FacebookController* controller = FacebookController::instance())
        controller->OnFriendsPhotosDownloaded.Remove(photosListener_);
}

// Can run again on a view that is already built: existing rows are kept and only friends without
// one are added. An empty friends list shows the fake-friends panel instead and returns before the
// invitation row is made; that panel is destroyed once there are friends.
void FriendsList::BuildView() {
    // The spinner waits beside the list, under the chooser's third ancestor.
    engine::Transform* at = transform();
    for (int i = 0; i < 3 && at; ++i) at = at->parent();
    if (at)
        if (GameObject* spinner = engine::FindDeepChildObject(at->gameObject(), "LoadingIndicatorDark")) spinner->SetActive(false);
    if (!fbController) return;
    allFriends = fbController->GetFriendsList();
    if (allFriends.empty()) {
        if (!OwnChild(gameObject(), kFakeFriendsName))
            if (GameObject* panel = engine::Instantiate(kFakeFriendsTemplate, transform())) panel->setName(kFakeFriendsName);
        return;
    }
    if (GameObject* fake = OwnChild(gameObject(), kFakeFriendsName)) engine::Destroy(fake);
    std::vector<Friend*> rows = Rows();
    for (const auto& user : allFriends) {
        if (!user) continue;
        // Rows are matched by user id, not by name, so two friends with the same name each get a
        // row.
        bool shown = std::any_of(rows.begin(), rows.end(), [&](Friend* row) { return row->id == user->userId; });
        if (!shown) AddRow(*user);
    }
    GameObject* invite = OwnChild(gameObject(), kInviteName);
    if (!invite) {
        invite = engine::Instantiate(kInviteTemplate, transform());
        if (invite) {
            invite->setName(kInviteName);
            invite->transform()->setLocalScale({1, 1, 1});
            if (auto* button = invite->GetComponentInChildren<engine::Button>(true)) {
                engine::Ref<FriendsList> self = this;
                button->SetOnlyListener([self] {
                    if (self) self->AddFriendsOnFB();
                });
            }
        }
    }
    // Friends met later come above the invitation.
    if (invite) invite->transform()->SetAsLastSibling();
}

void FriendsList::AddRow(const FacebookUser& user) {
    GameObject* object = engine::Instantiate(bar, transform());
    if (!object) {
        engine::Debug::LogError("Friends list: no row template \"" + bar + "\"");
        return;
    }
    object->transform()->setLocalScale({1, 1, 1});
    auto* row = object->AddComponent<Friend>(user.userId, user.userName, user.userPhoto, false);
    auto buttons = object->GetComponentsInChildren<engine::Button>(true);
    // The row template's order of buttons matters here: index 1 is the add button and index 2 the
    // added one. A template with fewer leaves the pointer as it was, and ShowAdded skips a null
    // one.
    if (buttons.size() > 1) row->addButton = buttons[1]->gameObject();
    if (buttons.size() > 2) row->addedButton = buttons[2]->gameObject();
    if (row->addedButton) row->addedButton->SetActive(false);
    if (auto* name = object->GetComponentInChildren<engine::Text>(true)) name->text = FitName(user.userName, *name);
    auto images = object->GetComponentsInChildren<engine::Image>(true);
    // A friend without a photo shows the default picture.
    if (images.size() > 1) images[1]->sprite = user.userPhoto ? user.userPhoto : engine::SpriteLibrary::Load(kDefaultPhoto);
    engine::Ref<FriendsList> self = this;
    engine::Ref<Friend> ref = row;
    // Each button of the row gets the same listener, so a tap on the added button also reaches
    // InviteFriend and takes the invitation back.
    for (engine::Button* button : buttons)
        button->SetOnlyListener([self, ref] {
            if (self && ref) self->InviteFriend(*ref);
        });
    // Rows alternate by their place among the siblings: index 0 is blue, 1 white, 2 blue. The
    // choice is stored in the row, so later recolouring keeps the pattern.
    bool odd = object->transform()->GetSiblingIndex() % 2 == 1;
    row->colors = odd ? ColorScheme::WHITE : ColorScheme::BLUE;
    // A row made while the list is full starts in the inactive colours.
    bool active = enabledAdding;
    row->ApplyScheme(odd ? (active ? whiteActive : whiteInactive) : (active ? blueActive : blueInactive));
}

std::vector<Friend*> FriendsList::Rows() const {
    std::vector<Friend*> rows;
    for (engine::Transform* child : transform()->children())
        if (!child->gameObject()->isDestroying())
            if (auto* row = child->gameObject()->GetComponent<Friend>()) rows.push_back(row);
    return rows;
}

// Looked up on demand and then remembered, because the chooser may find its button after this list
// has started.
engine::Button* FriendsList::StartButton() {
    if (!startButton && hillsController) startButton = hillsController->startButton;
    return startButton;
}

// Toggles one row. From a count of 1, inviting a friend gives 2 and marks the list ready; taking
// that friend back gives 1 again and turns the start button off. When the list is full, a tap on a
// row that is not invited changes neither the list nor the count.
void FriendsList::InviteFriend(Friend& row) {
    auto it = std::find(invitedFriends.begin(), invitedFriends.end(), row.id);
    bool invited = it != invitedFriends.end();
    if (enabledAdding && !invited) {
        invitedFriends.push_back(row.id);
        row.ShowAdded(true);
        // Must be set before CheckStartButton, which does nothing while it is false.
        friendsListReady = true;
        CheckStartButton();
        ++chosenFriendsNumber;
    } else if (invited) {
        invitedFriends.erase(it);
        row.ShowAdded(false);
        --chosenFriendsNumber;
        if (chosenFriendsNumber <= 1) {
            friendsListReady = false;
            if (engine::Button* start = StartButton()) start->interactable = false;
        }
    }
    ShowCount();
    // Worked out after the count has changed, so the friend who fills the last place greys out the
    // remaining rows, and taking one back makes them active again.
    enabledAdding = chosenFriendsNumber < kMaxPlayers;
    for (Friend* other : Rows()) {
        // Invited rows are skipped and keep their active colours, since they can still be tapped
        // to take the invitation back.
        if (other->added) continue;
        bool white = other->colors == ColorScheme::WHITE;
        other->ApplyScheme(enabledAdding ? (white ? whiteActive : blueActive) : (white ? whiteInactive : blueInactive));
    }
}

// Only ever turns the button on, and needs both an invited friend and a chosen hill. Turning it
// off is done where a condition is lost, in InviteFriend and in the chooser's onClickDeleteButton.
void FriendsList::CheckStartButton() {
    if (friendsListReady && hillsController && hillsController->AreHillsReady())
        if (engine::Button* start = StartButton()) start->interactable = true;
}

// Puts rows, count, flags and the invited ids back together, as they must agree. Inviting is open
// again, so the rows take their active colours.
void FriendsList::ResetInvitedFriendsList() {
    for (Friend* row : Rows()) {
        row->ShowAdded(false);
        row->ApplyScheme(row->colors == ColorScheme::WHITE ? whiteActive : blueActive);
    }
    chosenFriendsNumber = 1;
    ShowCount();
    friendsListReady = false;
    invitedFriends.clear();
    enabledAdding = true;
}

void FriendsList::AddFriendsOnFB() {
    if (FacebookController* controller = FacebookController::instance()) controller->InviteFriends();
}

void FriendsList::ShowCount() {
    if (chosenFriendsNumberText) chosenFriendsNumberText->text = std::to_string(chosenFriendsNumber) + " / " + std::to_string(kMaxPlayers);
}

// Returns the name unchanged if it fits or if the label has no width to measure against. Otherwise
// characters are dropped from the end until the rest fits with an ellipsis: if "Long N…" is too
// wide for "Long Name", dropping the N leaves "Long " and, with the space trimmed, "Long…" is
// tried.
std::string FriendsList::FitName(const std::string& name, const engine::Text& label) {
    float width = label.rectTransform() ? label.rectTransform()->rect().width : 0;
    if (width <= 0 || label.MeasureWidth(name) <= width) return name;
    // Cutting decoded code points instead of bytes keeps a letter of several bytes from being
    // split.
    std::vector<char32_t> cps = engine::Utf8::Decode(name);
    const std::string ellipsis = "\u2026";
    while (!cps.empty()) {
        cps.pop_back();
        std::string cut = engine::Utf8::Encode(cps);
        // No space left dangling before the ellipsis.
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        if (label.MeasureWidth(cut + ellipsis) <= width) return cut + ellipsis;
    }
    // Reached when not even the ellipsis alone fits; it is returned all the same, so the label is
    // not left blank.
    return ellipsis;
}
