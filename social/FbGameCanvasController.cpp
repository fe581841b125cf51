/*
 * Turns each incoming room list into sorted tiles and moves the player between the rivalry menu,
 * the grid and the creation panel. Open shows the screen and starts the poll; updatingGamesList
 * then decides whether a list builds the grid or updates it. noGamesActive tells whether the grid
 * or the text about no games is the current content, and the navigation methods pick their fades
 * by it. What cancel does next is set through SetCancelButtonAction, and the back key follows it.
 */
#include "social/FbGameCanvasController.h"

#include <algorithm>

#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/state/LastActiveMenu.h"
#include "core/save/UserPreferences.h"
#include "core/ui/BackManager.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/runtime/Culture.h"
#include "menu/MenuServices.h"
#include "menu/career/MainMenuMapController.h"
#include "social/FbGameElementController.h"
#include "social/FriendsGameControllerNetwork.h"
#include "social/FriendsGameInvitePlayersController.h"
#include "social/FriendsList.h"

using engine::GameObject;

// The fades.

void FbGameFader::SetTrigger(const std::string& name) {
    fired.push_back(name);
    auto it = fades.find(name);
    if (it == fades.end() || !it->second.group) return;
    // Keyed by group, so a new trigger on the same group takes over from the one still running,
    // whose done is then not called. The stored pointer refers into fades, so an entry must not be
    // erased while its group moves.
    moving_[it->second.group] = &it->second;
}

void FbGameFader::ResetTrigger(const std::string& name) {
    auto it = fades.find(name);
    if (it != fades.end()) moving_.erase(it->second.group);
}

void FbGameFader::Update() {
    // With speed 4 and a frame of 0.05 s the step is 0.2, so a full fade takes five frames, or
    // 0.25 s.
    float step = speed * engine::Time::deltaTime();
    std::vector<const Fade*> finished;
    for (auto it = moving_.begin(); it != moving_.end();) {
        engine::CanvasGroup* group = it->first;
        float target = it->second->target;
        // Clamping to the target makes the last step land on it exactly; the == below depends on
        // that. A group already there finishes at once and still gets its done.
        group->alpha = group->alpha < target ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
        // Follows the target, not the alpha: a group takes touches from the first frame of its
        // fade in and lets them through from the first frame of its fade out.
        group->blocksRaycasts = target > 0;
        if (group->alpha == target) {
            finished.push_back(it->second);
            it = moving_.erase(it);
        } else {
            ++it;
        }
    }
    // Called after the loop, since a done may set or reset triggers and so change moving_ while it
    // is being walked.
    for (const Fade* fade : finished)
        if (fade->done) fade->done();
}

// The screen.

FbGameCanvasController* FbGameCanvasController::Open() {
    auto* screen = engine::FindObjectOfType<FbGameCanvasController>(true);
    if (!screen) {
        GameObject* object = engine::Instantiate(kTemplate);
        screen = object ? object->GetComponent<FbGameCanvasController>() : nullptr;
    }
    if (!screen) return nullptr;
    if (auto* canvas = screen->GetComponent<engine::Canvas>()) canvas->setEnabled(true);
    if (auto* map = engine::FindObjectOfType<MainMenuMapController>()) map->HideTopBar();
    if (screen->canvasAnimator) screen->canvasAnimator->SetTrigger("FadeIn");
    screen->EnableCreateButtonComponent();
    if (screen->networkController) screen->networkController->StartUpdateOfAllGameRoomsData();
    screen->EnableCancelButton();
    return screen;
}

void FbGameCanvasController::Awake() {
    globals = Globals::instance();
    networkController = GetComponent<FriendsGameControllerNetwork>();
    canvasAnimator = GetComponent<FbGameFader>();
    chooseFriends = engine::FindDeepChildObject(gameObject(), "UI_ChooseFriends");
    if (chooseFriends) {
        chooseFriendsAnimator = chooseFriends->GetComponent<engine::Animator>();
        hillsController = chooseFriends->GetComponent<FriendsGameInvitePlayersController>();
        friendsList = chooseFriends->GetComponentInChildren<FriendsList>(true);
    }
    if (!hillsController) hillsController = engine::FindObjectOfType<FriendsGameInvitePlayersController>(true);
    if (!friendsList) friendsList = engine::FindObjectOfType<FriendsList>(true);
    if (GameObject* rivalry = GameObject::Find("UI_Rivalry")) rivalryCanvas = rivalry->GetComponent<engine::Canvas>();
    // The order matters: GoBackToGamesGrid registers the screen for the back key again, and
    // GoBackToRivalryMenu then unregisters it. The other way round a closed screen would stay
    // registered.
    backToMenuAction_ = [this] {
        GoBackToGamesGrid();
        GoBackToRivalryMenu();
    };
}

// Keeps the back manager from holding a dead pointer; a screen closed through GoBackToRivalryMenu
// has already unregistered and skips this.
void FbGameCanvasController::OnDestroy() {
    if (registered_)
        if (Globals* g = Globals::instance())
            if (BackManager* back = g->backManager.get()) back->UnregisterObject(this);
}

// Goes through the cancel button, so the back key does what the button does now, and nothing once
// GoBackToRivalryMenu has made it non-interactable.
void FbGameCanvasController::OnBackAction() {
    if (cancelButton && cancelButton->interactable) cancelButton->onClick.Invoke();
}

void FbGameCanvasController::backToMenuAction() {
    if (backToMenuAction_) backToMenuAction_();
}

void FbGameCanvasController::EnableCancelButton() {
    // RegisterObject stands first so that it runs even when registered_ is already true, and the
    // || keeps an earlier success when the new call returns false.
    if (globals)
        if (BackManager* back = globals->backManager.get()) registered_ = back->RegisterObject(this) || registered_;
    if (cancelButton) cancelButton->interactable = true;
}

// The button's listener and the hill controller's cancelAction must stay the same action; the back
// key needs no copy, as it invokes the button.
void FbGameCanvasController::SetCancelButtonAction(std::function<void()> action) {
    cancelButtonAction = std::move(action);
    if (cancelButton) cancelButton->SetOnlyListener(cancelButtonAction);
    if (hillsController) hillsController->cancelAction = cancelButtonAction;
    if (globals)
        if (BackManager* back = globals->backManager.get()) registered_ = back->RegisterObject(this) || registered_;
}

void FbGameCanvasController::EnableCreateButton() {
    if (createButton && !createGameButtonBlocked) createButton->interactable = true;
}

void FbGameCanvasController::DisableCreateButton() {
    if (createButton) createButton->interactable = false;
}

void FbGameCanvasController::EnableCreateButtonComponent() {
    if (createButton) createButton->setEnabled(true);
}

float FbGameCanvasController::GridScale(float aspect) {
    constexpr float kWide = 16.0f / 9.0f;
    if (aspect <= kWide) return 1;
    // Past 16:9 the scale falls by 0.2 for each 0.277778 of extra aspect: 18.5:9 is 2.0556, which
    // is 0.2778 over, so the grid shrinks to 0.8.
    return (aspect - kWide) * -0.2f / 0.277778f + 1;
}

// Reads the grid's children afresh on every call, so no separate list can go stale; tiles that
// report Removed are left out and count as gone.
std::vector<FbGameElementController*> FbGameCanvasController::Tiles() const {
    std::vector<FbGameElementController*> tiles;
    if (!gamesGridParent) return tiles;
    for (int i = 0; i < gamesGridParent->childCount(); ++i)
        if (auto* tile = gamesGridParent->GetChild(i)->gameObject()->GetComponent<FbGameElementController>())
            if (!tile->Removed()) tiles.push_back(tile);
    return tiles;
}

void FbGameCanvasController::SetupFbGamesListPanel(const NetworkFriendsAllRoomData& rooms) {
    size_t n = rooms.user_games.size();
    // The flag stays true from the first list until EraseGamesGrid, closing included, so a
    // reopened screen takes the update branch.
    if (!updatingGamesList) {
        updatingGamesList = true;
        SetCancelButtonAction([this] { GoBackToRivalryMenu(); });
        noGamesActive = n == 0;
        if (canvasAnimator) canvasAnimator->SetTrigger(n > 0 ? "GamesGridFadeIn" : "NoActiveGamesTextFadeIn");
        BuildGrid(rooms);
    } else {
        if (n > 0 && noGamesActive) {
            if (canvasAnimator) canvasAnimator->SetTrigger("NoActiveGamesTextFadeOut");
            noGamesActive = false;
        }
        if (n == 0 && !noGamesActive) {
            // Set even when the open panel keeps the text hidden: GoBackToGamesGrid reads the flag
            // and fades the text in then.
            noGamesActive = true;
            // The creation panel keeps the text hidden while it is open.
            bool panelOpen = chooseFriendsAnimator && chooseFriendsAnimator->GetBool("MoveIn");
            if (!panelOpen && canvasAnimator) canvasAnimator->SetTrigger("NoActiveGamesTextFadeIn");
        }
        UpdateGrid(rooms);
    }
    int limit = globals ? globals->maxNumberOfGamesWithFriends : 10;
    createGameButtonBlocked = static_cast<int>(n) > limit;
    if (createGameButtonBlocked)
        DisableCreateButton();
    else if (createButton)
        createButton->interactable = true;
    SortGrid();
}

FbGameElementController* FbGameCanvasController::MakeTile(const NetworkGameRoomData& room) {
    GameObject* object = gamesGridParent ? engine::Instantiate(kTileTemplate, gamesGridParent) : nullptr;
    auto* tile = object ? object->GetComponent<FbGameElementController>() : nullptr;
    if (!tile) return nullptr;
    object->transform()->setLocalScale({1, 1, 1});
    tile->DefineConnections();
    tile->SetUpGameWithRoomData(room);
    return tile;
}

void FbGameCanvasController::BuildGrid(const NetworkFriendsAllRoomData& rooms) {
    for (const NetworkGameRoomData& room : rooms.user_games) MakeTile(room);
    if (!gamesGridParent) return;
    if (auto* layout = gamesGridParent->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) layout->padding.right = 95;
    float aspect = aspectOverride;
    if (aspect <= 0)
        if (engine::Camera* camera = engine::Camera::main()) aspect = camera->aspect();
    float s = GridScale(aspect);
    gamesGridParent->setLocalScale({s, s, 1});
}

void FbGameCanvasController::UpdateGrid(const NetworkFriendsAllRoomData& rooms) {
    // Taken before any tile is made, so the second loop tests just the old ones. With tiles for
    // rooms 4 and 7 and a list of 7 and 9, 7 is updated, 9 is made and 4 is destroyed.
    std::vector<FbGameElementController*> present = Tiles();
    for (const NetworkGameRoomData& room : rooms.user_games) {
        bool matched = false;
        for (FbGameElementController* tile : present)
            if (tile->room.room_id == room.room_id) {
                tile->UpdateGameWithRoomData(room);
                matched = true;
            }
        if (!matched) MakeTile(room);
    }
    for (FbGameElementController* tile : present) {
        bool listed = std::any_of(rooms.user_games.begin(), rooms.user_games.end(),
                                  [&](const NetworkGameRoomData& r) { return r.room_id == tile->room.room_id; });
        if (!listed && !tile->Removed()) engine::Destroy(tile->gameObject());
    }
}

// Ready tiles come first, and within each group the least time left leads: ready 50 and 10 with a
// waiting 5 give 10, 50, 5. The sort is stable, so equal times keep their present order and do not
// swap places from poll to poll.
void FbGameCanvasController::SortGrid() {
    std::vector<FbGameElementController*> ready, rest;
    for (FbGameElementController* tile : Tiles()) (tile->isGameReadyToJump ? ready : rest).push_back(tile);
    auto byTime = [](FbGameElementController* a, FbGameElementController* b) { return a->room.time_left < b->room.time_left; };
    std::stable_sort(ready.begin(), ready.end(), byTime);
    std::stable_sort(rest.begin(), rest.end(), byTime);
    int index = 0;
    for (auto* group : {&ready, &rest})
        for (FbGameElementController* tile : *group) tile->transform()->SetSiblingIndex(index++);
}

// Navigation.

void FbGameCanvasController::GoBackToRivalryMenu() {
    if (rivalryCanvas) rivalryCanvas->setEnabled(true);
    if (canvasAnimator) {
        canvasAnimator->SetTrigger("FadeOut");
        if (noGamesActive) {
            // Cleared so that an empty list after reopening counts as a change in
            // SetupFbGamesListPanel and fades the text in again.
            noGamesActive = false;
            canvasAnimator->SetTrigger("NoActiveGamesTextFadeOut");
        } else {
            canvasAnimator->SetTrigger("GamesGridFadeOut");
        }
    }
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
    if (auto* map = engine::FindObjectOfType<MainMenuMapController>()) map->ShowTopBar();
    if (networkController) networkController->StopUpdateOfAllGameRoomsData();
    if (cancelButton) cancelButton->interactable = false;
    // Separate from interactable, which a room list or EnableCreateButton may still set; the
    // component stays off until Open.
    if (createButton) createButton->setEnabled(false);
    LastActiveMenu::Set(LastActiveMenu::Menu::FriendsRivalry);
    if (globals)
        if (BackManager* back = globals->backManager.get()) back->UnregisterObject(this);
    registered_ = false;
}

void FbGameCanvasController::GoBackToGamesGrid() {
    // The panel deactivates itself at the end of its move-out.
    if (chooseFriendsAnimator) {
        // The bool has to go down with the trigger: PanelAnimations leads to In from any state
        // while MoveIn is true, and SetupFbGamesListPanel takes it as the sign that the panel is
        // open.
        chooseFriendsAnimator->SetBool("MoveIn", false);
        chooseFriendsAnimator->SetTrigger("MoveOut");
    } else if (chooseFriends) {
        chooseFriends->SetActive(false);
    }
    if (canvasAnimator) canvasAnimator->SetTrigger("GamesGridMoveIn");
    if (createButton) {
        createButton->gameObject()->SetActive(true);
        createButton->interactable = !createGameButtonBlocked;
    }
    if (startButton) {
        startButton->interactable = false;
        startButton->gameObject()->SetActive(false);
    }
    if (friendsList) friendsList->ResetInvitedFriendsList();
    if (hillsController) hillsController->ClearHillsList();
    if (noGamesActive && canvasAnimator) canvasAnimator->SetTrigger("NoActiveGamesTextFadeIn");
    SetCancelButtonAction([this] { GoBackToRivalryMenu(); });
}

void FbGameCanvasController::OpenCreationPanel() {
    // The panel may have switched itself off after its last move-out, so it has to be active
    // before its animator is told to move.
    if (chooseFriends) chooseFriends->SetActive(true);
    // Hills cleared on the way back must not show in their slots.
    if (hillsController) hillsController->ShowEmptySlots();
    if (chooseFriendsAnimator) chooseFriendsAnimator->SetBool("MoveIn", true);
    if (canvasAnimator) canvasAnimator->SetTrigger("GamesGridMoveOut");
    if (createButton) createButton->gameObject()->SetActive(false);
    if (startButton) {
        startButton->gameObject()->SetActive(true);
        startButton->interactable = friendsList && friendsList->IsFriendsListReady() && hillsController &&
                                    hillsController->AreHillsReady();
    }
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
    ChangeBackButtonTarget();
    HideNoActiveGamesText();
}

void FbGameCanvasController::ChangeBackButtonTarget() {
    SetCancelButtonAction([this] { GoBackToGamesGrid(); });
}

// noGamesActive stays true here, as there are still no games; that lets GoBackToGamesGrid bring
// the text back.
void FbGameCanvasController::HideNoActiveGamesText() {
    if (!noGamesActive || !canvasAnimator) return;
    canvasAnimator->ResetTrigger("NoActiveGamesTextFadeIn");
    canvasAnimator->SetTrigger("NoActiveGamesTextFadeOut");
}

void FbGameCanvasController::DisableLowerCanvas() {
    if (rivalryCanvas) rivalryCanvas->setEnabled(false);
}

// Clearing the flag sends the next list through BuildGrid, which makes a tile for every room
// without looking for existing ones.
void FbGameCanvasController::EraseGamesGrid() {
    updatingGamesList = false;
    for (FbGameElementController* tile : Tiles()) engine::Destroy(tile->gameObject());
}

// The warning is passed over when a loot box still fits or playerData says it has been shown.
// Without a holder nothing remembers it, so it can come up on each try.
void FbGameCanvasController::OnStartNewFBGame() {
    MenuServices& services = MenuServices::Current();
    UserPreferences* holder = UserPreferences::FindHolder();
    bool warned = holder && holder->playerData.noFreeLootBoxMessageShown;
    if (services.CanAddLootBoxToInventory() || warned) {
        StartNewFBGame();
        return;
    }
    // The warning may outlive this screen, so its callback holds a Ref and tests it before the
    // call.
    engine::Ref<FbGameCanvasController> self = this;
    // None when the warning is up already.
    if (!services.OpenNoFreeLootBoxWarning([self] {
            if (self) self->StartNewFBGame();
        }))
        return;
    if (holder) holder->playerData.noFreeLootBoxMessageShown = true;
    if (startButton) startButton->interactable = true;
}

void FbGameCanvasController::StartNewFBGame() {
    engine::Debug::Log("próba startu");
    std::vector<int> hills;
    if (hillsController)
        for (const std::string& id : hillsController->GetHillsID()) {
            if (auto number = engine::Culture::ParseInt(id)) {
                hills.push_back(static_cast<int>(*number));
                engine::Debug::Log("fb hill id: " + id);
            } else {
                engine::Debug::LogError("Friends game: the hill id \"" + id + "\" is no number; left out");
            }
        }
    std::vector<std::string> invited = friendsList ? friendsList->GetInvitedFriends() : std::vector<std::string>{};
    for (const std::string& id : invited) engine::Debug::Log("invited friend ID: " + id);
    // These exits come before the start button is switched off, so a tap that sends nothing leaves
    // it as it was.
    if (hills.empty() || invited.empty() || !networkController) return;
    if (networkController->CreationInFlight()) return;
    engine::Debug::Log("start fbgame");
    // A second tap before the answer would make a second room.
    if (startButton) startButton->interactable = false;
    networkController->CreateFriendsGameRequest(invited, hills);
}

// StartNewFBGame switched the start button off when it sent the request; CheckStartButton decides
// about it afresh.
void FbGameCanvasController::CreationFailed() {
    if (friendsList) friendsList->CheckStartButton();
}
