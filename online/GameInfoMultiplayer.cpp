/*
 * Holds the model of an online game and keeps it in step with the server's room. Init turns the
 * room record into player rows, with local players at ids of 0 or more and remote ones at negative
 * ids, matched to users by name. A finished jump is sent and advances round_id; the polled room
 * state then brings the others' jumps, drives the summary's texts and countdowns, and opens the
 * next series once the room reaches round_id. Series are numbered from 0 in pairs, even for the
 * first on a hill and odd for the second. Flags make each summary step happen once although states
 * keep arriving.
 */
#include "online/GameInfoMultiplayer.h"

#include <algorithm>
#include <cmath>

#include "core/progress/PlayerExp.h"
#include "core/save/UserPreferences.h"
#include "core/server/HttpNetworkManager.h"
#include "core/server/HttpResponse.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "jump/competition/CompetitionServices.h"
#include "jump/competition/JumpSummary.h"
#include "modes/SummaryScreenInGameControllerFastGame.h"
#include "online/GameInfoMultiplayerFriends.h"
#include "online/NetworkGameRoomController.h"
#include "online/RankedDataController.h"
#include "online/RoomWidgets.h"
#include "online/TakenPrizesRecord.h"
#include "online/TimerMultiplayer.h"

using engine::Debug;

namespace {
// The value at which a countdown stops. UpdateTextUI takes a timer at or below it as run out.
constexpr float kCountdownFloor = 1;
constexpr float kNoJumpInSeries = -2;  // the result bars' mark for a series without a jump
}  // namespace

std::vector<std::string> GameInfoMultiplayer::HillIds(const NetworkGameRoomData& room) {
    std::vector<std::string> ids;
    for (int id : room.hills) ids.push_back(std::to_string(id));
    return ids;
}

// Gives nullopt for text that does not parse, a tree without users, a record that cannot be
// mapped, or another room's reply. Callers turn that into an HTTP error. Without roomId any room
// is accepted, as for a newly created one.
std::optional<NetworkGameRoomData> GameInfoMultiplayer::ReadRoom(const std::string& body, std::optional<int> roomId) {
    auto tree = engine::Json::Parse(body);
    NetworkGameRoomData room;
    if (!tree || !tree->is_object() || !tree->contains("users") || !engine::Json::FromTree(*tree, room)) {
        Debug::LogError("online: the reply is no room record");
        return std::nullopt;
    }
    if (roomId && room.room_id != *roomId) {
        Debug::LogError("online: a reply of room " + std::to_string(room.room_id) + " for room " +
                        std::to_string(*roomId));
        return std::nullopt;
    }
    // A deadline already passed may read below zero; -3 becomes 0, so countdowns never start
    // negative.
    room.time_left = std::max(room.time_left, 0);
    return room;
}

// True if the game has each listed hill. An empty list gives false, so a caller that accepts rooms
// without hills must test for that first, as the lobby does.
bool GameInfoMultiplayer::HillsKnown(const NetworkGameRoomData& room) {
    if (room.hills.empty()) return false;
    for (int id : room.hills)
        if (!CompetitionServices::Current().GetHill(std::to_string(id))) {
            Debug::LogError("online: the room plays hill " + std::to_string(id) + ", which the game does not have");
            return false;
        }
    return true;
}

// The largest 32-bit int, so no place can lie beyond it.
int GameInfoMultiplayer::getMaxWiningPosition() const { return 2147483647; }

// The local player is the first sorted row with an id of 0 or more. Without one the place stays -1
// and is passed on as such.
void GameInfoMultiplayer::addExpAndMoney() {
    std::vector<PlayerScoreRef> sorted = sortPlayersByScore(playersData);
    int place = -1;
    for (const auto& row : sorted)
        if (row->unique_id >= 0) {
            place = row->position;
            break;
        }
    if (auto exp = Globals::instance()->playerExpInfo) exp->addExp(place, true);
}

int GameInfoMultiplayer::predictHumanPosition(float playerJumpLength, float playerScore) {
    return PlaceWithTrialJump(playersData, playerJumpLength, playerScore);
}

void GameInfoMultiplayer::RefreshJumpSummaryPlace() const {
    if (auto* summary = engine::FindObjectOfType<JumpSummary>(true)) summary->RefreshPlace();
}

// Requests and the reply filter read the same two fields, so a reply is recognised by the type it
// was sent with. They have to be set before the first request.
void GameInfoMultiplayer::SetHttpRequestTypes() {
    getRoomState = HttpRequestType::GetRoomState;
    setNewData = HttpRequestType::SetNewData;
}

// Sets up the room's counters, the hill, the local players and then the remote ones. The order
// matters: hill data needs the hill list and index, and the remote loop needs the local rows to
// recognise their names.
void GameInfoMultiplayer::Init(GameType gameType_, std::vector<std::string> hillsId_,
                               std::vector<std::string> localHumanPlayerNames, const NetworkGameRoomData& gameRoom) {
    room_id = gameRoom.room_id;
    round_id = gameRoom.current_round;
    gameType = gameType_;
    // Two copies: this one keeps the hills the game began with for later comparison, while
    // currentRoomData is replaced by each accepted state.
    orginalgameRoomData = gameRoom;
    currentRoomData = gameRoom;
    time_between_rounds = static_cast<float>(gameRoom.time_between_rounds);
    time_between_series = static_cast<float>(gameRoom.time_between_series);
    if (gameType == GameType::FAST_GAME) roundType = RoundType::SERIES1;
    hillsId = std::move(hillsId_);
    currentHill = gameRoom.current_hill_index;
    // A hill the game lacks would leave the room without a hill to jump on.
    playable_ = HillsKnown(gameRoom) && currentHill >= 0 && currentHill < getMaxMaps();
    // Skipped for an unknown hill or an index outside the list; playable_ then stays false to tell
    // it.
    if (playable_) loadHillData();
    humanPlayerNames = std::move(localHumanPlayerNames);
    addHumanPlayers();

    // Remote players count down from -1, so three of them get -1, -2 and -3. The sign is what the
    // rest of the class uses to tell them from local players.
    int id = -1;
    for (const NetworkUser& user : gameRoom.users) {
        // The name is the key: a name already listed, local or remote, gets no second row.
        bool known = std::any_of(playersData.begin(), playersData.end(),
                                 [&](const PlayerScoreRef& row) { return row->playerName == user.name; });
        if (known) continue;
        bool female = user.gender != 0;
        std::string gender = female ? "_female" : "_male";
        std::string avatar = "shop_helmet_" + std::to_string(user.avatar.head) + gender;
        // A user who never sent a look (head 0) or a helmet this build lacks gets the first helmet's face.
        if (!engine::SpriteLibrary::Exists("SkinsMenu/" + avatar)) {
            engine::Debug::LogWarning("online: no face for helmet " + std::to_string(user.avatar.head) + "; the first one shown");
            avatar = "shop_helmet_1" + gender;
        }
        auto row = std::make_shared<PlayerScore>(user.name, avatar, 0, 0, 0, 0, user.avatar.foot, user.avatar.head,
                                                 user.avatar.torso, female ? GENDER::FEMALE : GENDER::MALE);
        row->unique_id = id--;
        playersData.push_back(row);
    }
    // Every instance lists the players in the room's order, the local one among them, so equal
    // results stand in the same order everywhere (the sorts keep the order of equals).
    auto roomPlace = [&](const PlayerScoreRef& row) {
        for (size_t i = 0; i < gameRoom.users.size(); ++i)
            if (gameRoom.users[i].name == row->playerName) return static_cast<int>(i);
        // A row whose name the room does not list sorts to the front.
        return -1;
    };
    std::stable_sort(playersData.begin(), playersData.end(), [&](const PlayerScoreRef& a, const PlayerScoreRef& b) {
        return roomPlace(a) < roomPlace(b);
    });
}

std::string GameInfoMultiplayer::UserId() const {
    UserPreferences* holder = UserPreferences::FindHolder();
    return holder ? holder->playerData.userId : "";
}

void GameInfoMultiplayer::SendGetRoomStateRequest() {
    NetworkGetRoomData request;
    request.user_id = UserId();
    request.ios = Globals::instance()->ios;
    request.room_id = room_id;
    HttpNetworkManager::instance()->HttpRequest({this, getRoomState, engine::Json::Write(request)});
}

// Asks at once and then at each interval, whether or not the last reply has come. It runs until
// its coroutine is stopped.
engine::Routine GameInfoMultiplayer::CheckRoomState() {
    for (;;) {
        SendGetRoomStateRequest();
        co_await engine::WaitForSeconds(checkRoomDataInterval);
    }
}

// Fills the move for the series being played, so it must run before round_id advances. A hill id
// that is no number is sent as -1. CreateSecureString comes last, after the other fields are set.
void GameInfoMultiplayer::CreateCachedMove(float distance, float score) {
    cachedMove = NetworkSetNewMove{};
    cachedMove.move.distance = distance;
    cachedMove.move.SetScore(score);
    cachedMove.move.roundId = round_id;
    cachedMove.move.hillId = static_cast<int>(engine::Culture::ParseInt(hillId).value_or(-1));
    cachedMove.room_id = room_id;
    cachedMove.user_id = UserId();
    cachedMove.ios = Globals::instance()->ios;
    cachedMove.CreateSecureString();
}

void GameInfoMultiplayer::SendJumpResultRequest(float distance, float score) {
    CreateCachedMove(distance, score);
    HttpNetworkManager::instance()->HttpRequest({this, setNewData, engine::Json::Write(cachedMove)});
    // From here round_id names the series waited for. A jump in series 2 is sent as 2, then
    // round_id is 3, and checkIfNextRoundOrHillBegin waits for the room to reach 3.
    ++round_id;
    // The local record, unless the jumper fell (the record keeper checks the landing).
    SaveUserRecord(distance);
}

void GameInfoMultiplayer::clearScoreAndDistance() {
    for (auto& row : playersData) row->dist1 = row->dist2 = row->score = 0;
}

void GameInfoMultiplayer::OnMessageReceived(const HttpResponse& response) {
    // Replies to moves change nothing, refused or lost: the room's own state tells what counted.
    if (isNetworkProblem || response.requestType != getRoomState) return;
    if (response.IsError()) {
        onMessageError(response.GetErrorType());
        return;
    }
    onMessageOkGetRoomState(response);
}

void GameInfoMultiplayer::onMessageError(HttpResponseResult result) {
    NetworkGameRoomController* room = RoomController();
    // With no room scene there is no place for a pop-up. The flag stays unset, so later replies
    // are still handled.
    if (!room) {
        Debug::LogWarning("online: a failed room reply with no room scene loaded, dropped");
        return;
    }
    room->GenerateConnectionErrorPopUp(result);
    isNetworkProblem = true;
}

NetworkGameRoomController* GameInfoMultiplayer::RoomController() const {
    return engine::FindObjectOfType<NetworkGameRoomController>(true);
}

std::optional<NetworkGameRoomData> GameInfoMultiplayer::createRoomDataFromResponse(const HttpResponse& response) {
    std::optional<NetworkGameRoomData> room = ReadRoom(response.data, room_id);
    // The hills were checked in Init, so they are looked up again only if the list has changed. An
    // unknown hill makes the whole state unusable.
    if (room && room->hills != orginalgameRoomData.hills && !HillsKnown(*room)) return std::nullopt;
    return room;
}

// Fills whichever references are empty and keeps the rest, so it can run with each state. Without
// a summary object it leaves everything as it is.
void GameInfoMultiplayer::FindSummary() {
    if (!UI_SeriesSummary) UI_SeriesSummary = engine::GameObject::Find(kSummaryObject);
    engine::GameObject* summary = UI_SeriesSummary.get();
    if (!summary) return;
    if (!UI_SeriesSummaryAnimator) UI_SeriesSummaryAnimator = summary->GetComponent<engine::Animator>();
    if (!summaryScreenInGameController)
        summaryScreenInGameController = engine::FindObjectOfType<SummaryScreenInGameControllerFastGame>(true);
    if (!MultiPlayerText) MultiPlayerText = engine::GetComponentFromNamedChild<engine::Text>(summary, "MultiPlayerText");
    if (!MultiPlayerTimer)
        MultiPlayerTimer = engine::GetComponentFromNamedChild<engine::Text>(summary, "MultiPlayerTimer");
    for (engine::Text* text : {MultiPlayerText.get(), MultiPlayerTimer.get()}) {
        if (!text) continue;
        text->setEnabled(true);
        // Switches on the text and its parents up to the summary, but not the summary itself,
        // whose visibility is decided elsewhere.
        for (engine::Transform* t = text->transform(); t && t != summary->transform(); t = t->parent())
            t->gameObject()->SetActive(true);
    }
    if (!UI_SeriesSummaryNextButton) UI_SeriesSummaryNextButton = engine::FindDeepChildObject(summary, "Proceed");
    if (!backToMenu) backToMenu = engine::FindDeepChildObject(summary, "BackToMenu");
}

// Takes in one room state: data first, then the rows, then the summary if it is open. Rows are
// updated even while it is closed, so the table is current when it opens.
void GameInfoMultiplayer::onMessageOkGetRoomState(const HttpResponse& response) {
    std::optional<NetworkGameRoomData> read = createRoomDataFromResponse(response);
    if (!read) {
        onMessageError(HttpResponseResult::HttpError);
        return;
    }
    NetworkGameRoomData room = std::move(*read);
    // Stored before the steps below alter time_left in the local copy, so the member keeps the
    // time as read from the server.
    currentRoomData = room;
    time_between_rounds = static_cast<float>(room.time_between_rounds);
    time_between_series = static_cast<float>(room.time_between_series);

    FindSummary();
    // In the last series of the game the player cannot leave from the summary.
    if (room.current_round % 2 == 1 && LastHill()) RoomWidgets::SetButtonOn(backToMenu.get(), false);

    bool summaryShown = summaryScreenInGameController && summaryScreenInGameController->Shown();

    bool changed = false;
    for (const NetworkUser& user : room.users)
        for (auto& player : playersData)
            if (player->playerName == user.name && player->unique_id < 0) {
                // With |= the update runs for each player; a short-circuiting || would skip the
                // rest after the first change.
                changed |= UpdatePlayerData(user, *player, room);
                break;
            }
    if (changed) RefreshJumpSummaryPlace();

    if (summaryShown) {
        UpdateTextUI(room);
        // In a finished room the time left comes from the local countdown plus half the series
        // pause. With a pause of 20 and the timer at 4.6 this is 14, and the test below needs 11
        // or less, so the classification appears once the timer is under 2.
        if (room.game_state == static_cast<int>(NetworkGameState::Finished) &&
            showedMultiPlayerGeneralClassificationText && timerData)
            room.time_left = static_cast<int>(std::trunc(timerData->actualTime + time_between_series * 0.5f));
        // If play goes on, the summary is already being left and must not be redrawn. Otherwise
        // the overall classification is shown once, after a hill's second series, and from then on
        // round tables no longer replace it.
        if (!checkIfNextRoundOrHillBegin(room)) {
            bool pauseOrEnd = room.game_state == static_cast<int>(NetworkGameState::PauseBetweenRounds) ||
                              room.game_state == static_cast<int>(NetworkGameState::Finished);
            if (pauseOrEnd && room.time_left <= time_between_series * 0.5f + 1 && room.current_round % 2 == 1 &&
                !showedGeneralClassification) {
                showedGeneralClassification = true;
                UpdateSeriesSummaryGeneralClassification(room);
            }
            if (!showedGeneralClassification && changed) UpdateSeriesSummaryRound(room);
        }
    }
    Debug::Log("current_round=" + std::to_string(room.current_round) + " game_state=" +
               std::to_string(room.game_state) + " time_left=" + std::to_string(room.time_left));
}

// Copies a user's jumps on the current hill into the row and tells whether the table needs
// redrawing. In series 3 it looks at series 2 and 3; in series 2 at that one alone. A missing jump
// reads -1, or -2 for a first series skipped before a second was jumped.
bool GameInfoMultiplayer::UpdatePlayerData(const NetworkUser& user, PlayerScore& player, const NetworkGameRoomData& room) {
    // The jumps are looked up by their series: a player who skipped a hill shows no jump on it
    // (taking the last move showed an earlier hill's jump there).
    const int r = room.current_round;
    if (r % 2 != 0) {
        const NetworkMove* a = user.MoveOfSeries(r - 1);
        const NetworkMove* b = user.MoveOfSeries(r);
        // Both jumped, so the hill's score is the sum: 110.5 and 98 give 208.5.
        if (a && b) {
            bool changed = player.dist1 != a->distance || player.dist2 != b->distance;
            player.score = a->Score() + b->Score();
            player.dist1 = a->distance;
            player.dist2 = b->distance;
            return changed;
        }
        if (b) {
            // Only the second series jumped.
            bool changed = player.dist2 != b->distance;
            player.score = b->Score();
            player.dist1 = kNoJumpInSeries;
            player.dist2 = b->distance;
            return changed;
        }
        if (!a) {
            // Not jumped on this hill at all.
            player.score = player.dist1 = player.dist2 = -1;
            return false;
        }
        // The second jump is still to come, so the score is the first one alone.
        player.score = a->Score();
        player.dist1 = a->distance;
        player.dist2 = -1;
        return false;
    }
    if (const NetworkMove* a = user.MoveOfSeries(r)) {
        bool changed = player.dist1 != a->distance;
        player.score = a->Score();
        player.dist1 = a->distance;
        return changed;
    }
    player.dist1 = -1;
    player.score = -1;
    return false;
}

// Shows the hill's table as it stands. The local row is shared with the sorted list, so its
// position is read after the sort.
void GameInfoMultiplayer::UpdateSeriesSummaryRound(const NetworkGameRoomData& room) {
    PlayerScoreRef local;
    for (const auto& row : playersData)
        if (row->unique_id >= 0) {
            local = row;
            break;
        }
    std::vector<PlayerScoreRef> sorted = sortPlayersByScore(playersData);
    if (!summaryScreenInGameController) return;
    summaryScreenInGameController->Show(sorted, local ? local->playerName : "", 999,
                                        room.current_round % 2 == 0 ? RoundType::SERIES1 : RoundType::SERIES2,
                                        local ? local->position : 0);
}

// True when the room has reached the series this player waits for; a finished room never counts.
// An odd series is the second jump on the same hill, so the scene restarts; an even one moves on
// to the next hill.
bool GameInfoMultiplayer::checkIfNextRoundOrHillBegin(const NetworkGameRoomData& room) {
    if (round_id != room.current_round || room.game_state == static_cast<int>(NetworkGameState::Finished)) return false;
    // Cleared before leaving, or the next summary would take its texts and classification as
    // already shown.
    ResetFlags();
    if (room.current_round % 2 == 1) {
        Debug::Log("online: the second series begins");
        if (summaryScreenInGameController) summaryScreenInGameController->OnClickButtonRestartScene();
        if (NetworkGameRoomController* controller = RoomController()) controller->StartCounterToDisqualification();
    } else {
        Debug::Log("online: the next hill begins");
        if (summaryScreenInGameController) summaryScreenInGameController->OnClickNextHill();
    }
    return true;
}

// Falls back to the id itself when no language controller exists, so the label is not empty.
std::string GameInfoMultiplayer::Text(const std::string& id) {
    if (!lang) lang = LanguageController::instance();
    return lang ? lang->GetLocalizedString(id) : id;
}

// Puts a new countdown on the status and timer texts. The returned timerData gives later calls
// access to the running time; without a timer in the scene it keeps its earlier value.
void GameInfoMultiplayer::StartCountdown(engine::Text* text, const std::string& prefix, float from) {
    if (!timerMultiplayer) timerMultiplayer = engine::FindObjectOfType<TimerMultiplayer>(true);
    if (!timerMultiplayer) {
        Debug::LogWarning("online: the room scene has no countdown");
        return;
    }
    timerData = timerMultiplayer->addTextToUpdate(text, MultiPlayerTimer.get(), prefix, from,
                                                  Text("MultiPlayerSeconds"), kCountdownFloor);
}

// Picks the status text for the room's state and starts its countdown once, guarded by a flag per
// text. The blocks run from top to bottom on purpose, as later ones test flags set above. The room
// is taken by reference because a finished one gets its time_left set to 0 for the caller.
void GameInfoMultiplayer::UpdateTextUI(NetworkGameRoomData& room) {
    const int state = room.game_state;
    const bool odd = room.current_round % 2 == 1;
    const bool pauseOrEnd = state == static_cast<int>(NetworkGameState::PauseBetweenRounds) ||
                            state == static_cast<int>(NetworkGameState::Finished);
    const bool finished = state == static_cast<int>(NetworkGameState::Finished);
    engine::Text* status = MultiPlayerText.get();
    // False while no countdown was ever started, so a missing timer does not count as one that ran
    // out.
    auto countdownAtFloor = [this] { return timerData && timerData->actualTime <= kCountdownFloor; };

    if (state == static_cast<int>(NetworkGameState::InGame) && !showedMultiPlayerWaitForOthersText) {
        showedMultiPlayerWaitForOthersText = true;
        StartCountdown(status, Text("MultiPlayerWaitForOthers"), static_cast<float>(room.time_left));
    }
    // An even series in a pause means the second jump on this hill comes next.
    if (state == static_cast<int>(NetworkGameState::PauseBetweenRounds) && !odd && !showedMultiPlayerNextRoundText) {
        showedMultiPlayerNextRoundText = true;
        StartCountdown(status, Text("MultiPlayerNextRound") + " ", static_cast<float>(room.time_left));
    }
    if (pauseOrEnd && odd && !showedMultiPlayerGeneralClassificationText) {
        showedMultiPlayerGeneralClassificationText = true;
        float from = 0;
        if (finished)
            room.time_left = 0;
        else
            from = std::max(0.0f, static_cast<float>(room.time_left) - time_between_rounds);
        StartCountdown(status, Text("MultiPlayerGeneralClassification"), from);
    }
    // The first countdown has run out, so the rest of the pause counts down to the next hill. On
    // the last hill the flag alone is set and the classification is left to the block below.
    if (pauseOrEnd && odd && showedMultiPlayerGeneralClassificationText && countdownAtFloor() &&
        !showedMultiPlayerNextHillText) {
        showedMultiPlayerNextHillText = true;
        if (!LastHill()) {
            StartCountdown(status, Text("MultiPlayerNextHill"), static_cast<float>(room.time_left));
            if (!showedGeneralClassification) {
                showedGeneralClassification = true;
                UpdateSeriesSummaryGeneralClassification(room);
            }
        }
    }
    // The game is over: timer and polling stop and the button becomes usable. Prizes and the final
    // table wait for the press, which calls EndGame.
    if (finished && showedMultiPlayerGeneralClassificationText && !showedGeneralClassification && countdownAtFloor()) {
        showedGeneralClassification = true;
        if (status) status->text = "";
        if (MultiPlayerTimer) MultiPlayerTimer->text = "";
        if (timerMultiplayer) timerMultiplayer->stopTimer();
        if (NetworkGameRoomController* controller = RoomController()) controller->StopCheckRoomState();
        if (engine::GameObject* proceed = UI_SeriesSummaryNextButton.get()) {
            RoomWidgets::SetButtonOn(proceed, true);
            // The room is captured by value, since the press comes long after this message is
            // gone.
            if (auto* button = proceed->GetComponent<engine::Button>())
                button->SetOnlyListener([this, room] { EndGame(room); });
            if (summaryScreenInGameController)
                summaryScreenInGameController->SetTranslatedText(
                    proceed->GetComponentInChildren<engine::Text>(true), "NextButton");
        }
    }

    // The countdown follows the server until the classification pause begins.
    if (timerData && !showedMultiPlayerGeneralClassificationText) {
        showedGeneralClassification = false;
        float left = static_cast<float>(room.time_left);
        // Small differences are left alone so the display does not jitter: at 13.5 a server value
        // of 12 changes nothing, at 14 it sets 12. Values of 1 or less become 1, the countdown's
        // floor.
        if (std::fabs(left - timerData->actualTime) >= 2) timerData->actualTime = left <= 1 ? 1 : left;
    }
    if (showedMultiPlayerGeneralClassificationText && showedMultiPlayerNextHillText) showedGeneralClassification = true;
}

void GameInfoMultiplayer::AddPlayerWinHill() {
    if (PlayerScoreRef human = getHumanData()) GameInfo::AddPlayerWinHill({human->playerName, human->position});
}

void GameInfoMultiplayer::UpdateSeriesSummaryGeneralClassification(const NetworkGameRoomData& room) {
    // Must come first: the rows still hold this hill's result here, and the loop below overwrites
    // it with the room's scores.
    AddPlayerWinHill();
    PlayerScoreRef local;
    for (const auto& row : playersData) {
        if (row->unique_id >= 0) local = row;
        for (const NetworkUser& user : room.users)
            if (user.name == row->playerName) {
                // The table now shows the score the room gives each user, so the single jumps are
                // cleared.
                row->dist1 = row->dist2 = 0;
                row->score = user.score;
            }
    }
    std::vector<PlayerScoreRef> sorted = sortPlayersByScore(playersData);
    auto* screen = summaryScreenInGameController.get();
    if (!screen) return;
    screen->SetTranslatedText(screen->title, "GeneralClassification");
    if (screen->subTitle) screen->subTitle->text = "";
    screen->Show(sorted, local ? local->playerName : "", 999, RoundType::SHOW_GLOBAL_DATA, local ? local->position : 0);
}

// Makes the summary ready for the next series; both texts are emptied so no old status shows when
// it opens again.
void GameInfoMultiplayer::ResetFlags() {
    showedGeneralClassification = false;
    showedMultiPlayerWaitForOthersText = false;
    showedMultiPlayerNextRoundText = false;
    showedMultiPlayerGeneralClassificationText = false;
    showedMultiPlayerNextHillText = false;
    if (MultiPlayerText) MultiPlayerText->text = "";
    if (MultiPlayerTimer) MultiPlayerTimer->text = "";
}

// Settles the game at the first press of the button. The classification comes first because the
// place for experience and the podium are both taken from the scores it writes.
void GameInfoMultiplayer::EndGame(const NetworkGameRoomData& room) {
    UpdateSeriesSummaryGeneralClassification(room);
    if (RankedDataController* ranks = Globals::instance()->rankedDataController.get()) ranks->UpdateRankPoints();
    addExpAndMoney();
    setPodiumData();
    if (engine::GameObject* proceed = UI_SeriesSummaryNextButton.get()) {
        // Replaces the listener that called this method, so a second press goes on to the prizes
        // instead of paying again.
        if (auto* button = proceed->GetComponent<engine::Button>())
            button->SetOnlyListener([this] { NextButtonOnClickAction(); });
        if (summaryScreenInGameController)
            summaryScreenInGameController->SetTranslatedText(proceed->GetComponentInChildren<engine::Text>(true),
                                                            "NextButton");
    }
}

// Collects places 1 to 3, and the local player too if placed lower: in seventh place he follows
// the first three, and the loop ends there. Tied places can make the list longer than three.
void GameInfoMultiplayer::setPodiumData() {
    std::vector<PlayerScoreRef> sorted = sortPlayersByScore(playersData);
    auto* screen = summaryScreenInGameController.get();
    if (!screen) return;
    screen->podium.clear();
    for (const auto& row : sorted) {
        if (row->position >= 1 && row->position <= 3) {
            screen->podium.push_back(row);
        } else if (row->unique_id >= 0 && row->position > 3) {
            screen->podium.push_back(row);
            break;
        }
    }
}

void GameInfoMultiplayer::NextButtonOnClickAction() {
    auto* screen = summaryScreenInGameController.get();
    if (!screen) return;
    // Games played in turns can also be finished from the menu's room summary: it must not pay again.
    if (gameType == GameType::FRIENDS_GAME || gameType == GameType::ONLINE_TOURNAMENT) {
        // A tournament game also passes its tournament's id; a friends' game passes 0. The mark is
        // set before the prize menu is created.
        auto* tournament = dynamic_cast<GameInfoMultiplayerOnlineTournament*>(this);
        TakenPrizesRecord::MarkTaken(orginalgameRoomData.room_id, tournament ? tournament->tournamentData.id : 0);
    }
    screen->CreatePrizesMenu();
    // Outside a frame the prize scene loads at once and takes the screen with it.
    if (auto* still = summaryScreenInGameController.get()) still->ShowRateAppPanelAndAds();
}

// Finds the gain by the local player's name in the last accepted room state. The largest int
// stands for no entry, as 0 or a negative gain could be a real result.
int GameInfoMultiplayer::GetUserGainedRanking() const {
    std::string local;
    for (const auto& row : playersData)
        if (row->unique_id >= 0) {
            local = row->playerName;
            break;
        }
    for (const NetworkUser& user : currentRoomData.users)
        if (user.name == local) return user.gain;
    return 2147483647;
}
