/*
 * Shows the score summary of a multiplayer room from the menu and leads on to the next jump, the
 * overall standings or the prizes. showSummary stores the room and starts Opening, which builds
 * the game model in Globals, creates the panel and lets CheckGameStatus choose the layout; later
 * room states come in through UpdateScore. The layout methods return early when the model or panel
 * is missing. The flags canRefresh, gameEnded and gameEndedEariler decide whether an update may
 * redraw what the player is looking at. The tournament classes at the end replace the player's
 * name, the model, the screen and the way into the game.
 */
#include "online/SummaryMainMenuController.h"

#include <algorithm>

#include "core/save/UserPreferences.h"
#include "core/server/GlobalTimer.h"
#include "core/server/HttpNetworkManager.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/ui/BackManager.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jump/hill/HillsManager.h"
#include "modes/ModesServices.h"
#include "modes/SummaryScreenInGameControllerFriendsGameMainMenu.h"
#include "modes/SummaryScreenInGameFactory.h"
#include "online/GameInfoMultiplayerFriends.h"
#include "online/NetworkGameRoomFriendsController.h"
#include "online/OnlineServices.h"
#include "online/SummaryScreenInGameControllerOnlineTournamentMainMenu.h"
#include "online/TakenPrizesRecord.h"

namespace {
int MoveCount(const NetworkUser& user) { return static_cast<int>(user.moves.size()); }

// A series without a move counts as 0 points, so totals also work for hills not yet finished.
float MoveScore(const NetworkUser& user, int series) {
    const NetworkMove* move = user.MoveOfSeries(series);
    return move ? move->Score() : 0.f;
}

// Rounds count from 0 with two to a hill: round 4 is the first series of the third hill, round 5
// its second.
RoundType SeriesOf(int round) { return round % 2 == 0 ? RoundType::SERIES1 : RoundType::SERIES2; }

// Null passes through here and in TextIn, so lookups can be chained and checked once at the end.
engine::GameObject* Child(engine::GameObject* panel, const char* name) {
    return panel ? engine::FindDeepChildObject(panel, name) : nullptr;
}

engine::Text* TextIn(engine::GameObject* object) {
    return object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
}
}  // namespace

SummaryMainMenuController::SummaryMainMenuController() = default;

void SummaryMainMenuController::Awake() {
    SetGameType();
    hillsManager = std::make_shared<HillsManager>();
}

void SummaryMainMenuController::OnDestroy() {
    // When quitting, Globals and the back manager are left alone, as they may be going down as
    // well.
    if (!backRegistered_ || (engine::Engine::exists() && engine::Engine::current().isQuitting())) return;
    if (Globals* g = Globals::instance())
        if (BackManager* back = g->backManager.get()) back->UnregisterObject(this);
    backRegistered_ = false;
}

std::string SummaryMainMenuController::Text(const std::string& id) const {
    LanguageController* lang = LanguageController::instance();
    // Without a language service the id itself is shown instead of a blank label.
    return lang ? lang->GetLocalizedString(id) : id;
}

// Looked up at each use instead of stored, because Opening swaps the panel's controller and
// closing drops the panel.
SummaryScreenInGameControllerFriendsGame* SummaryMainMenuController::Screen() const {
    engine::GameObject* panel = seriesSummaryPanel.get();
    return panel ? panel->GetComponent<SummaryScreenInGameControllerFriendsGame>() : nullptr;
}

GameInfoMultiplayerFriends* SummaryMainMenuController::Model() const {
    Globals* g = Globals::instance();
    // The cast gives null when Globals holds the model of another kind of game; callers then have
    // nothing to show.
    return g ? dynamic_cast<GameInfoMultiplayerFriends*>(g->gameInfo.get()) : nullptr;
}

void SummaryMainMenuController::showSummary(const NetworkGameRoomData& shown, std::function<void()> onClose) {
    room = shown;
    onCloseClassificationAction = std::move(onClose);
    // All three flags start afresh, since the same controller is used again for other rooms.
    canRefresh = gameEnded = gameEndedEariler = false;
    lastRound = room.current_round;
    // An Opening still under way is stopped; otherwise both would go on to create a panel.
    if (opening_) StopCoroutine(opening_);
    opening_ = StartCoroutine(Opening());
    // The flag stays true if registering a second time returns false, so that closing still
    // unregisters.
    if (Globals* g = Globals::instance())
        if (BackManager* back = g->backManager.get()) backRegistered_ = back->RegisterObject(this) || backRegistered_;
}

// ---- the model

std::string SummaryMainMenuController::GetLocalUserName() { return OnlineServices::Current().GetSocialUserName(); }

// The model goes into Globals, from where Model and the new screen pick it up; it must be there
// before the screen is created.
void SummaryMainMenuController::CreateGameInfoDataDTO(const NetworkGameRoomData& shown, const std::string& localName) {
    auto model = GameInfoMultiplayerFriends::Make(GameType::FRIENDS_GAME, shown, localName);
    if (Globals* g = Globals::instance()) g->gameInfo = model;
}

// Ranks the players on one hill by the sum of its two series: hill 1 adds series 2 and 3. Equal
// scores share a place and the following place is skipped, so 120, 110, 110 and 90 points become
// places 1, 2, 2 and 4.
std::vector<SummaryMainMenuControllerScoreForHill> SummaryMainMenuController::HillPlaces(const NetworkGameRoomData& shown,
                                                                                          int hill) {
    std::vector<SummaryMainMenuControllerScoreForHill> places;
    for (const NetworkUser& user : shown.users)
        places.push_back({user.name, MoveScore(user, 2 * hill) + MoveScore(user, 2 * hill + 1), 0});
    // The stable sort keeps players with equal scores in the room's order.
    std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    for (size_t i = 0; i < places.size(); ++i)
        places[i].position = i > 0 && places[i].score == places[i - 1].score ? places[i - 1].position
                                                                               : static_cast<int>(i) + 1;
    return places;
}

PlayerWinHill SummaryMainMenuController::GetClassificationPositionForHill(int hill) {
    const std::string local = GetLocalUserName();
    for (const auto& entry : HillPlaces(room, hill))
        if (entry.userName == local) return {entry.userName, entry.position};
    // A default entry when the local player is not in the room.
    return {};
}

void SummaryMainMenuController::SyncClassificationBar() {
    GameInfoMultiplayerFriends* model = Model();
    if (!model) return;
    // Covers only the hills before the current one. Entries are added, so a model that already has
    // some must be cleared first, as UpdateScore does. The qualified call picks the base class
    // version on purpose, whatever the model overrides.
    for (int h = 0; h < model->currentHill; ++h) model->GameInfo::AddPlayerWinHill(GetClassificationPositionForHill(h));
}

// ---- opening

engine::Routine SummaryMainMenuController::Opening() {
    NetworkGameRoomData shown = room;
    // Names are adjusted through a throwaway model first: the real model is built from the room
    // afterwards and must see the same names, because FillData matches players by name.
    if (gameType == GameType::FRIENDS_GAME)
        if (auto probe = GameInfoMultiplayerFriends::Make(GameType::FRIENDS_GAME, shown, GetLocalUserName()))
            probe->ModifyNamesIfFacebookGame(shown);
    room = shown;
    CreateGameInfoDataDTO(room, GetLocalUserName());
    SyncClassificationBar();
    // The old panel goes, and the end of the frame is awaited, before the new one is created, so
    // the two are not up together.
    if (engine::GameObject* old = seriesSummaryPanel.get()) engine::Destroy(old);
    seriesSummaryPanel = nullptr;
    co_await engine::WaitForEndOfFrame{};

    engine::GameObject* panel = engine::Instantiate(SummaryScreenInGameController::kTemplate);
    if (!panel) co_return;
    seriesSummaryPanel = panel;
    if (auto* canvas = panel->GetComponent<engine::Canvas>()) canvas->setEnabled(true);
    // The template brings its own factory and controllers. They are removed, with their coroutines
    // stopped, so that only the controller added next drives the panel.
    if (auto* factory = panel->GetComponent<SummaryScreenInGameFactory>()) engine::Destroy(factory);
    for (auto* old : panel->GetComponents<SummaryScreenInGameController>()) {
        old->StopAllCoroutines();
        engine::Destroy(old);
    }
    CreateSummaryScreenMainMneu(panel);
    // Gives the removed controllers time to go, so that Screen finds the new one.
    co_await engine::WaitForEndOfFrame{};

    // The panel may have been closed during the wait.
    if (!seriesSummaryPanel) co_return;
    if (auto* screen = Screen()) screen->FadeIn();
    CheckGameStatus(room);
    // Has to follow CheckGameStatus, because the scheduled tournament's override replaces the
    // right button made there.
    AfterLayout();
}

void SummaryMainMenuController::CreateSummaryScreenMainMneu(engine::GameObject* panel) {
    auto* screen = panel->AddComponent<SummaryScreenInGameControllerFriendsGameMainMenu>();
    if (Globals* g = Globals::instance()) screen->gameInfo = g->gameInfo;
}

// ---- layout

void SummaryMainMenuController::FillData(const NetworkGameRoomData& shown) {
    // Players are matched by exact name. A user without a counterpart in the model is passed over,
    // and players whose user is absent keep their old data.
    GameInfoMultiplayerFriends* model = Model();
    if (!model) return;
    std::vector<PlayerScoreRef>& players = model->getScore();
    for (const NetworkUser& user : shown.users)
        for (auto& player : players)
            if (player && player->playerName == user.name) {
                model->UpdatePlayerData(user, *player, shown);
                break;
            }
}

void SummaryMainMenuController::ShowSeries(RoundType roundType) {
    GameInfoMultiplayerFriends* model = Model();
    auto* screen = Screen();
    if (!model || !screen) return;
    // This copies the list, not the players: the screen can order it freely without disturbing the
    // model's own order.
    std::vector<PlayerScoreRef> sorted = model->getScore();
    PlayerScoreRef human = model->getHumanData();
    screen->Show(sorted, human ? human->playerName : "", 999, roundType, human ? human->position : 0);
}

// Brings the right button back from any earlier state and returns it without a listener, so each
// caller adds just its own action. The waiting text is cleared and hidden, since button and text
// are alternatives. Returns null when the panel has no such button.
engine::Button* SummaryMainMenuController::generateRightButton(const std::string& textId) {
    engine::GameObject* panel = seriesSummaryPanel.get();
    if (auto* status = engine::GetComponentFromNamedChild<engine::Text>(panel, "MultiPlayerText")) {
        status->text = "";
        status->setEnabled(false);
    }
    engine::GameObject* proceed = Child(panel, "Proceed");
    if (!proceed) return nullptr;
    auto* button = proceed->GetComponent<engine::Button>();
    if (button) {
        button->interactable = true;
        button->setEnabled(true);
        button->onClick.RemoveAllListeners();
    }
    // The picture and caption may sit on a child or on the button itself; the button serves when
    // the child is absent.
    engine::GameObject* image = Child(proceed, "ProceedImage");
    for (auto* graphic : (image ? image : proceed)->GetComponents<engine::Image>()) {
        graphic->setEnabled(true);
        graphic->SetAlpha(1);
    }
    if (engine::Text* caption = TextIn(image ? image : proceed)) {
        caption->setEnabled(true);
        caption->SetAlpha(1);
        caption->text = Text(textId);
    }
    return button;
}

// Makes the button transparent and dead to clicks but leaves the object active. Dropping the
// listeners also keeps an old action from surviving until the button returns.
void SummaryMainMenuController::HideRightButton() {
    engine::GameObject* proceed = Child(seriesSummaryPanel.get(), "Proceed");
    if (!proceed) return;
    if (auto* button = proceed->GetComponent<engine::Button>()) {
        button->interactable = false;
        button->onClick.RemoveAllListeners();
    }
    for (auto* graphic : proceed->GetComponentsInChildren<engine::Image>(true)) graphic->SetAlpha(0);
    for (auto* caption : proceed->GetComponentsInChildren<engine::Text>(true)) caption->SetAlpha(0);
}

void SummaryMainMenuController::generateLeftButton(const std::string& textId) {
    engine::GameObject* back = Child(seriesSummaryPanel.get(), "BackToMenu");
    if (!back) return;
    if (engine::Text* caption = TextIn(back)) caption->text = Text(textId);
    // The listener holds a reference that turns null with the controller, so a late click on a
    // fading panel does nothing.
    engine::Ref<SummaryMainMenuController> self = this;
    if (auto* button = back->GetComponent<engine::Button>())
        button->SetOnlyListener([self] {
            if (self) self->closeClassification();
        });
}

// True only when the local player is listed and marked as not connected; a player missing from the
// room does not count as disqualified.
bool SummaryMainMenuController::Disqualified(const NetworkGameRoomData& shown) {
    const std::string id = OnlineServices::Current().GetSocialUserId();
    const std::string name = GetLocalUserName();
    for (const NetworkUser& user : shown.users) {
        // An empty id would match every user without one; tournaments know the player by name.
        bool mine = gameType == GameType::FRIENDS_GAME ? !id.empty() && user.facebook_id == id : user.name == name;
        if (mine) return user.is_connected == 0;
    }
    return false;
}

// Offers the jump when the player still owes a move for the current round, otherwise says that the
// others are awaited. If the move is owed but the button is not allowed, neither appears. This is
// also where updates are let through again, since the view now follows the running round.
void SummaryMainMenuController::TurnButtonOrWaitText(const NetworkGameRoomData& shown) {
    canRefresh = true;
    const std::string local = GetLocalUserName();
    // Stays true when the local player is not found in the room.
    bool canJump = true;
    for (const NetworkUser& user : shown.users)
        if (user.name == local) {
            canJump = !user.MoveOfSeries(shown.current_round);
            break;
        }
    if (canJump && CanGenerateRightButton()) {
        engine::Ref<SummaryMainMenuController> self = this;
        if (engine::Button* button = generateRightButton("FbGame_PlayerTurn"))
            button->onClick.AddListener([self, shown] {
                if (self) self->goToGameRoom(shown);
            });
        return;
    }
    HideRightButton();
    if (!canJump)
        if (auto* status = engine::GetComponentFromNamedChild<engine::Text>(seriesSummaryPanel.get(), "MultiPlayerText")) {
            status->setEnabled(true);
            status->text = Text("FBSummaryWaitForOthers");
        }
}

void SummaryMainMenuController::FadeInWhenHidden() {
    engine::GameObject* panel = seriesSummaryPanel.get();
    auto* group = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr;
    // Only a fully transparent panel is faded in, so a redraw does not restart the fade of a
    // visible one.
    if (group && group->alpha <= 0)
        if (auto* screen = Screen()) screen->FadeIn();
}

// Chooses the layout from the hill index, the round and the finished flag. The first of several
// hills and second series show the current scores; a new hill's first series is held back until
// the previous hill's result and the standings were seen. The order of the tests matters, as the
// later branches rely on the earlier ones having failed.
void SummaryMainMenuController::CheckGameStatus(const NetworkGameRoomData& shown) {
    const int hills = static_cast<int>(shown.hills.size());
    const bool odd = shown.current_round % 2 == 1;
    engine::Ref<SummaryMainMenuController> self = this;
    if (gameEndedEariler) return;
    // Finished before the last round means an early end. Three hills have rounds 0 to 5, so up to
    // round 4 counts as early and round 5 is the regular end.
    if (shown.finished == 1 && shown.current_round <= 2 * hills - 2) {
        // Set before anything is drawn: from here on both this method and UpdateScore leave the
        // layout alone.
        gameEndedEariler = gameEnded = true;
        canRefresh = false;
        FillData(shown);
        ShowSeries(SeriesOf(shown.current_round));
        if (engine::Button* button = generateRightButton("FBSummaryNext"))
            button->onClick.AddListener([self, shown] {
                if (self) self->showGeneralClassification(shown, true);
            });
        generateLeftButton("FBSummaryBack");
        FadeInWhenHidden();
        return;
    }
    const int hill = shown.current_hill_index;
    const bool last = hill + 1 >= hills;
    // The first of several hills has no previous result to show, so both its series are handled
    // here.
    if (hill == 0 && !last) {
        FillData(shown);
        ShowSeries(SeriesOf(shown.current_round));
        TurnButtonOrWaitText(shown);
    } else if (odd) {
        FillData(shown);
        ShowSeries(RoundType::SERIES2);
        // The last jump of the last hill is done, so the button leads to the final standings
        // instead of another turn.
        if (last && shown.finished == 1) {
            if (engine::Button* button = generateRightButton("FBSummaryNext"))
                button->onClick.AddListener([self, shown] {
                    if (self) self->showGeneralClassification(shown, true);
                });
        } else {
            TurnButtonOrWaitText(shown);
        }
    } else if (hills == 1) {
        FillData(shown);
        ShowSeries(RoundType::SERIES1);
        TurnButtonOrWaitText(shown);
    } else {
        // A later hill has just begun. Updates stay blocked until the player has clicked through
        // the previous result and the standings.
        FirstSeriesMiddleHillSecondSeriesMinusHill(shown);
        canRefresh = false;
    }
    generateLeftButton("FBSummaryBack");
    FadeInWhenHidden();
}

// Shows the room as it stood at the end of the previous hill, then leads to the standings.
void SummaryMainMenuController::FirstSeriesMiddleHillSecondSeriesMinusHill(const NetworkGameRoomData& shown) {
    NetworkGameRoomData copy;
    // A copy is cut back here, so the room passed on to the next step keeps its newest moves.
    if (auto tree = engine::Json::Parse(engine::Json::Write(shown))) engine::Json::FromTree(*tree, copy);
    const int r = copy.current_round;
    copy.current_round = r - 1;
    // Drops the moves already made in the new round. In round 2, a user with three moves goes back
    // to two, while one with two has not jumped yet and keeps both.
    for (NetworkUser& user : copy.users)
        if (MoveCount(user) != r && !user.moves.empty()) user.moves.pop_back();
    FillData(copy);
    ShowSeries(RoundType::SERIES2);
    if (GameInfoMultiplayerFriends* model = Model()) {
        // The current hill is an index from 0, so it doubles as the number of the previous hill:
        // with index 1 of 3, the title names hill 0 and the counter reads "1 / 3".
        const int previous = model->currentHill - 1;
        std::string title;
        if (previous >= 0 && previous < model->getMaxMaps()) {
            const std::string& id = model->hillsId[static_cast<size_t>(previous)];
            const Hill* h = hillsManager ? hillsManager->GetHill(std::atoi(id.c_str())) : nullptr;
            // A hill unknown to the manager is shown by its id.
            title = h ? h->name + " K " + std::to_string(h->constructionPoint) : id;
        }
        engine::GameObject* panel = seriesSummaryPanel.get();
        if (auto* name = engine::GetComponentFromNamedChild<engine::Text>(panel, "HillName")) name->text = title;
        if (auto* counter = TextIn(Child(panel, "HillName (1)")))
            counter->text = std::to_string(model->currentHill) + " / " + std::to_string(model->getMaxMaps());
    }
    generateLeftButton("FBSummaryBack");
    engine::Ref<SummaryMainMenuController> self = this;
    if (engine::Button* button = generateRightButton("FBSummaryNext"))
        button->onClick.AddListener([self, shown] {
            if (self) self->showGeneralClassification(shown, false);
        });
}

void SummaryMainMenuController::showGeneralClassification(const NetworkGameRoomData& shown, bool endGame) {
    if (GameInfoMultiplayerFriends* model = Model()) {
        // The model draws the standings through this screen, so it must be set before the call.
        model->summaryScreenInGameController = Screen();
        model->ShowGeneralClassification(shown);
    }
    engine::Ref<SummaryMainMenuController> self = this;
    engine::Button* button = generateRightButton("FBSummaryNext");
    if (endGame) {
        // Keeps later updates from drawing series scores over the final standings.
        gameEnded = true;
        if (!CanGenerateRightButton()) {
            HideRightButton();
        } else if (button) {
            button->onClick.AddListener([self, shown] {
                if (self) self->goToPrizesRoom(shown);
            });
        }
        return;
    }
    // The standings stay up until the player moves on; an update in between is stored but not
    // drawn.
    canRefresh = false;
    if (button)
        button->onClick.AddListener([self, shown] {
            if (self) self->FirstSeriesMiddleHillFirstSeries(shown);
        });
}

void SummaryMainMenuController::FirstSeriesMiddleHillFirstSeries(const NetworkGameRoomData& shown) {
    // Updates may have arrived while the player was reading the standings. The stored room is then
    // newer than the captured one, provided it is still the same room.
    const NetworkGameRoomData& latest = room.room_id == shown.room_id ? room : shown;
    FillData(latest);
    ShowSeries(RoundType::SERIES1);
    TurnButtonOrWaitText(latest);
    generateLeftButton("FBSummaryBack");
}

// ---- prizes and the rooms

void SummaryMainMenuController::goToPrizesRoom(const NetworkGameRoomData& shown) {
    // The listener goes first, so a second click cannot start the payout again.
    if (engine::GameObject* proceed = Child(seriesSummaryPanel.get(), "Proceed"))
        if (auto* button = proceed->GetComponent<engine::Button>()) button->onClick.RemoveAllListeners();
    // A forget the server never got: these prizes went out already.
    if (TakenPrizesRecord::RoomTaken(shown.room_id) ||
        (TournamentId() != 0 && TakenPrizesRecord::TournamentTaken(TournamentId()))) {
        engine::Debug::LogError("room summary: the prizes of room " + std::to_string(shown.room_id) + " were taken already");
        SendForgetAgain();
        closeClassification();
        return;
    }
    ModesServices::Current().WhatNext();
    std::vector<PlayerScoreRef> podium;
    if (GameInfoMultiplayerFriends* model = Model())
        for (const auto& row : model->sortPlayersByScore(model->playersData)) {
            if (row->position >= 1 && row->position <= 3) {
                podium.push_back(row);
            } else if (row->unique_id >= 0 && row->position > 3) {
                podium.push_back(row);
                break;
            }
        }
    CreatePrizeDataDTO(podium);
    // Recorded once the prize data exists and before the scene changes, so that coming back to
    // this room does not pay it again.
    TakenPrizesRecord::MarkTaken(shown.room_id, TournamentId());
    ModesServices::Current().StartLoadingCanvasAnimation(SummaryScreenInGameControllerFastGame::kPrizeScene);
}

void SummaryMainMenuController::SendForgetAgain() {
    if (Globals::instance() && Model()) ModesServices::Current().ForgetFinishedFriendsRoom(*gameObject());
}

void SummaryMainMenuController::CreatePrizeDataDTO(const std::vector<PlayerScoreRef>& podium) {
    // The friends game credits the model here; the tournament's override leaves this step out.
    if (GameInfoMultiplayerFriends* model = Model()) model->addExpAndMoney();
    if (auto* screen = Screen()) screen->CreatePrizeDataDTO(podium);
}

void SummaryMainMenuController::goToGameRoom(const NetworkGameRoomData& shown) {
    OnlineServices::Current().JoinFriendsRoom(shown);
}

// Reuses the named holder and its controller. If the same room is already on screen it is only
// refreshed, and the close action given at the first opening stays in force.
SummaryMainMenuController* SummaryMainMenuController::OpenFriendsRoom(const NetworkGameRoomData& shown,
                                                                     std::function<void()> onClose) {
    engine::GameObject* holder = engine::GameObject::Find(kFriendsObject);
    if (!holder) holder = engine::GameObject::Create(kFriendsObject);
    auto* summary = holder->GetComponent<SummaryMainMenuController>();
    if (!summary) summary = holder->AddComponent<SummaryMainMenuController>();
    if (summary->seriesSummaryPanel && summary->room.room_id == shown.room_id)
        summary->UpdateScore(shown);
    else
        summary->showSummary(shown, std::move(onClose));
    return summary;
}

// ---- refresh and closing

void SummaryMainMenuController::UpdateScore(const NetworkGameRoomData& shown) {
    // Without a panel the update is dropped entirely, and the stored room stays as it was.
    if (!seriesSummaryPanel) return;
    room = shown;
    if (gameType == GameType::FRIENDS_GAME)
        if (GameInfoMultiplayerFriends* model = Model()) model->ModifyNamesIfFacebookGame(room);
    if (Disqualified(room)) {
        closeClassification();
        return;
    }
    const int hills = static_cast<int>(room.hills.size());
    // The cases in order: a new early end is laid out once, an early end already shown stays, the
    // same round or a second series is redrawn in place, and any other round starts a new hill.
    if (room.finished == 1 && room.current_round <= 2 * hills - 2 && !gameEndedEariler) {
        CheckGameStatus(room);
    } else if (gameEndedEariler) {
        return;
    } else if (room.current_round == lastRound || room.current_round % 2 == 1) {
        // Holds the redraw back while the player is on a previous hill's result or on the
        // standings.
        if (canRefresh && !gameEnded) {
            FillData(room);
            ShowSeries(SeriesOf(room.current_round));
            TurnButtonOrWaitText(room);
            generateLeftButton("PausePanelMenuButton");
        }
    } else if (GameInfoMultiplayerFriends* model = Model()) {
        // An even round that differs from the last means a new hill, such as round 1 going to 2.
        // The list of hill places is emptied before it is filled again, or the earlier hills would
        // appear twice.
        model->nextMap();
        model->playersWinHill.clear();
        SyncClassificationBar();
        CheckGameStatus(room);
    }
    lastRound = room.current_round;
}

void SummaryMainMenuController::closeClassification() {
    // Kept in a local because the member is cleared before the fade has ended. Clearing it makes
    // updates and clicks treat the summary as closed while it is still visible.
    engine::GameObject* panel = seriesSummaryPanel.get();
    if (onCloseClassificationAction) onCloseClassificationAction();
    // Must come before the member is cleared, as Screen goes through it.
    if (auto* screen = Screen()) screen->FadeOut();
    if (panel) StartCoroutine(DestroyWhenFaded(panel));
    seriesSummaryPanel = nullptr;
    if (backRegistered_)
        if (Globals* g = Globals::instance())
            if (BackManager* back = g->backManager.get()) back->UnregisterObject(this);
    backRegistered_ = false;
}

// Checks once a frame and destroys the panel when it has faded out. A disabled canvas or a missing
// component ends the wait too, since no fade could then be observed. The reference turns null if
// the panel is destroyed elsewhere, which ends the loop.
engine::Routine SummaryMainMenuController::DestroyWhenFaded(engine::Ref<engine::GameObject> panel) {
    while (panel) {
        co_await engine::WaitForEndOfFrame{};
        engine::GameObject* object = panel.get();
        if (!object) co_return;
        auto* canvas = object->GetComponent<engine::Canvas>();
        auto* group = object->GetComponent<engine::CanvasGroup>();
        if (!canvas || !group || group->alpha <= 0 || !canvas->enabled()) {
            engine::Destroy(object);
            co_return;
        }
    }
}

// Notes the time when focus is lost and closes the summary on return if the absence reached the
// limit.
void SummaryMainMenuController::OnApplicationFocus(bool focused) {
    if (!focused) {
        timeoutMinimaze = DeviceClock::LocalNow();
        return;
    }
    if (!timeoutMinimaze) return;
    float away = std::chrono::duration<float>(DeviceClock::LocalNow() - *timeoutMinimaze).count();
    // Cleared so that gaining focus again without a new loss does not measure from the old moment.
    timeoutMinimaze.reset();
    if (away >= kSecondsAppCanBeMinimized && seriesSummaryPanel) closeClassification();
}

// ---- the online tournament

std::string SummaryMainMenuControllerOnJumpOnlineTournament::GetLocalUserName() {
    // The tournament player goes by the name in the preferences, not by the social name used for
    // friends' rooms.
    UserPreferences* holder = UserPreferences::FindHolder();
    return holder ? holder->playerData.playerName : "";
}

void SummaryMainMenuControllerOnJumpOnlineTournament::CreateGameInfoDataDTO(const NetworkGameRoomData& shown,
                                                                           const std::string& localName) {
    // Reads tournamentData, which must therefore be set before the summary is opened.
    auto model = GameInfoMultiplayerOnlineTournament::Make(shown, localName, tournamentData);
    if (Globals* g = Globals::instance()) g->gameInfo = model;
}

void SummaryMainMenuControllerOnJumpOnlineTournament::CreateSummaryScreenMainMneu(engine::GameObject* panel) {
    auto* screen = panel->AddComponent<SummaryScreenInGameControllerOnlineTournamentMainMenu>();
    if (Globals* g = Globals::instance()) screen->gameInfo = g->gameInfo;
}

void SummaryMainMenuControllerOnJumpOnlineTournament::CreatePrizeDataDTO(const std::vector<PlayerScoreRef>& podium) {
    if (auto* screen = Screen()) screen->CreatePrizeDataDTO(podium);
}

// Makes a fresh model for the game and carries the hill places over from the old one. They are
// copied before Globals gets the new model, as a fresh one would start without them.
void SummaryMainMenuControllerOnJumpOnlineTournament::goToGameRoom(const NetworkGameRoomData& shown) {
    Globals* g = Globals::instance();
    if (!g) return;
    std::vector<PlayerWinHill> results;
    if (g->gameInfo) results = g->gameInfo->playersWinHill;
    auto model = GameInfoMultiplayerOnlineTournament::Make(shown, GetLocalUserName(), tournamentData);
    model->playersWinHill = std::move(results);
    g->gameInfo = model;
    ModesServices::Current().StartLoadingCanvasAnimation(NetworkGameRoomFriendsController::kTournamentScene);
}

void SummaryMainMenuControllerOnJumpOnlineTournament::SendForgetAgain() {
    NetworkForgetTournamentOnline request;
    if (UserPreferences* holder = UserPreferences::FindHolder()) request.user_id = holder->playerData.userId;
    request.ios = Globals::instance() && Globals::instance()->ios;
    request.tournament = tournamentData.id;
    // The receiver is null, so no reply comes back to this object.
    HttpNetworkManager::instance()->HttpRequest(
        {nullptr, HttpRequestType::ForgetOnlineTournament, engine::Json::Write(request)});
}

// Steps the room back by one hill when the current hill's first series has not begun, and tells
// whether that start is still ahead. With hill index 2 it looks at schedule entry 4; if that start
// is in the future, the index becomes 1.
bool SummaryMainMenuControllerStaticOnlineTournament::ModifyGameRoomIfIsNotCurrentHillBegin(
    NetworkGameRoomData& shown) const {
    const int hills = static_cast<int>(shown.hills.size());
    // An index past the end is limited to the last hill, and a room without hills ends up at entry
    // 0 through the max below.
    const int hill = std::min(shown.current_hill_index, hills - 1);
    const size_t series = 2 * static_cast<size_t>(std::max(hill, 0));
    const auto& times = tournamentData.series_times;
    // No schedule entry, or one that does not read, counts as begun.
    if (series >= times.size()) return false;
    GlobalTimer* timer = GlobalTimer::instance();
    // With a timer the server's time is converted to local time; without one the text is read as
    // it stands.
    std::optional<LocalDateTime> start = timer ? timer->ConvertServerTimeToLocalTime(times[series].startTime)
                                               : DeviceClock::Parse(times[series].startTime);
    if (!start || *start <= DeviceClock::LocalNow()) return false;
    // Index 0 stays 0, but the result is still true, so the caller knows that the hill has not
    // begun.
    shown.current_hill_index = std::max(0, shown.current_hill_index - 1);
    return true;
}

void SummaryMainMenuControllerStaticOnlineTournament::CreateGameInfoDataDTO(const NetworkGameRoomData& shown,
                                                                          const std::string& localName) {
    // Works on the stored room rather than the parameter: Opening goes on with that member, so the
    // model and the later layout see the same hill index.
    modifiedCurrentHill = ModifyGameRoomIfIsNotCurrentHillBegin(room);
    (void)shown;
    SummaryMainMenuControllerOnJumpOnlineTournament::CreateGameInfoDataDTO(room, localName);
}

void SummaryMainMenuControllerStaticOnlineTournament::AfterLayout() {
    // Once the player has opened the standings, the button is not offered again by later updates.
    if (!modifiedCurrentHill || clickedButtonGeneralClassification) return;
    engine::Ref<SummaryMainMenuControllerStaticOnlineTournament> self = this;
    if (engine::Button* button = generateRightButton("FBSummaryNext"))
        button->onClick.AddListener([self] {
            if (!self) return;
            self->clickedButtonGeneralClassification = true;
            self->HideRightButton();
            if (GameInfoMultiplayerFriends* model = self->Model()) {
                model->summaryScreenInGameController = self->Screen();
                model->ShowGeneralClassification(self->room);
            }
            self->canRefresh = false;
        });
}

void SummaryMainMenuControllerStaticOnlineTournament::UpdateScore(const NetworkGameRoomData& shown) {
    // The hill index is moved back in a copy before the base class stores and lays out the room.
    NetworkGameRoomData own = shown;
    modifiedCurrentHill = ModifyGameRoomIfIsNotCurrentHillBegin(own);
    SummaryMainMenuController::UpdateScore(own);
    // The base call may have closed the panel, and its redraw may have put another action on the
    // right button, so the override runs after it.
    if (seriesSummaryPanel) AfterLayout();
}
