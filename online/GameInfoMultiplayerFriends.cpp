/*
 * Runs a friends game, whose rooms play two series on each hill and whose summary button changes
 * with each server answer. Each poll copies the other players' jumps into playersData and then,
 * with the summary on screen, either waits with a countdown, offers the next series or hill, or
 * ends the game. Rows and users are matched by name, so names are settled before any matching. The
 * showedButtonNext flag ties the polls together: once a button is offered, later polls leave it
 * alone until the summary has gone. The tournament part at the end changes the request types, the
 * poll's body and the move that is sent.
 */
#include "online/GameInfoMultiplayerFriends.h"

#include "core/notifications/LocalPushNotificationsController.h"
#include "core/server/HttpNetworkManager.h"
#include "core/state/Globals.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modes/SummaryScreenInGameControllerFastGame.h"
#include "online/NetworkGameRoomFriendsController.h"
#include "online/OnlineServices.h"
#include "online/OnlineTournamentActiveNotifications.h"
#include "online/RoomWidgets.h"
#include "online/TimerMultiplayer.h"

using engine::Debug;

// Create runs this before Init, so the base class's default request types are already replaced
// when Init starts.
void GameInfoMultiplayerFriends::SetHttpRequestTypes() {
    getRoomState = HttpRequestType::GetFacebookGameState;
    setNewData = HttpRequestType::SetFacebookNewMove;
}

void GameInfoMultiplayerFriends::Init(GameType gameType_, std::vector<std::string> hillsId_,
                                      std::vector<std::string> localHumanPlayerNames,
                                      const NetworkGameRoomData& gameRoom) {
    // The names are rewritten in a copy, because the caller's room is const and the base Init must
    // receive the finished names.
    NetworkGameRoomData room = gameRoom;
    if (gameType_ == GameType::FRIENDS_GAME) ModifyNamesIfFacebookGame(room);
    roundType = room.current_round % 2 == 1 ? RoundType::SERIES2 : RoundType::SERIES1;
    GameInfoMultiplayer::Init(gameType_, std::move(hillsId_), std::move(localHumanPlayerNames), room);
}

// Rounds count from 0 with two to a hill: round 2 is even, so it is SERIES1 of the second hill,
// and round 3 is its SERIES2. The round comes from the stored room, which must be filled first.
void GameInfoMultiplayerFriends::SetGameRound() {
    roundType = orginalgameRoomData.current_round % 2 == 1 ? RoundType::SERIES2 : RoundType::SERIES1;
}

// Gives each user the name that later finds their row in playersData. Two users without a known
// name get one blank and two blanks, so neither is taken for the other. The blanks are handed out
// in the order of room.users.
void GameInfoMultiplayerFriends::ModifyNamesIfFacebookGame(NetworkGameRoomData& room) {
    OnlineServices& social = OnlineServices::Current();
    const std::string ownId = social.GetSocialUserId();
    std::string filler = " ";
    for (NetworkUser& user : room.users) {
        // A player logged out has no id: nobody is taken for them.
        if (!ownId.empty() && user.facebook_id == ownId) {
            user.name = social.GetSocialUserName();
            continue;
        }
        std::string name = user.facebook_id.empty() ? "" : social.GetFriendName(user.facebook_id);
        if (name.empty()) {
            // Players missing from the friends list still get distinct names.
            name = filler;
            filler += " ";
        }
        user.name = name;
    }
}

std::optional<NetworkGameRoomData> GameInfoMultiplayerFriends::createRoomDataFromResponse(const HttpResponse& response) {
    std::optional<NetworkGameRoomData> room = GameInfoMultiplayer::createRoomDataFromResponse(response);
    // Every answer brings the server's names again, so they are rewritten each time; otherwise the
    // lookups by name would miss the rows made in Init.
    if (room && gameType == GameType::FRIENDS_GAME) ModifyNamesIfFacebookGame(*room);
    return room;
}

bool GameInfoMultiplayerFriends::isNextRound(const NetworkGameRoomData& room) {
    bool next = room.current_round % 2 == 1;
    if (next) Debug::Log("online: the next series of the hill begins");
    return next;
}

// True once the server's round has reached round_id, the round this model waits for, unless the
// room is finished. The flags are reset only in that case, so a poll that finds nothing new leaves
// them as they are.
bool GameInfoMultiplayerFriends::checkIfNextRoundOrHillBegin(const NetworkGameRoomData& room) {
    if (round_id != room.current_round || room.game_state == static_cast<int>(NetworkGameState::Finished)) return false;
    ResetFlags();
    return true;
}

void GameInfoMultiplayerFriends::RefreshPlayers(const NetworkGameRoomData& room) {
    for (const NetworkUser& user : room.users)
        for (auto& player : playersData)
            if (player->playerName == user.name) {
                UpdatePlayerData(user, *player, room);
                break;
            }
}

// Expects current_round already lowered to the finished round. With round 1 finished, keep is 2,
// the moves of rounds 0 and 1, and a third move made on the new hill is cut. A negative round
// gives 0 at the least.
void GameInfoMultiplayerFriends::StripNewHillMoves(NetworkGameRoomData& room) {
    // Only moves past the finished hill go; a user who has jumped less keeps every move.
    const size_t keep = static_cast<size_t>(std::max(room.current_round + 1, 0));
    for (NetworkUser& user : room.users)
        if (user.moves.size() > keep) user.moves.resize(keep);
}

void GameInfoMultiplayerFriends::StopCountdownAndTexts() {
    if (timerMultiplayer) timerMultiplayer->stopTimer();
    if (MultiPlayerText) MultiPlayerText->text = "";
    if (MultiPlayerTimer) MultiPlayerTimer->text = "";
}

// Handles one poll: names and jumps first, then the state of the summary button, then the room is
// stored for later clicks.
void GameInfoMultiplayerFriends::onMessageOkGetRoomState(const HttpResponse& response) {
    std::optional<NetworkGameRoomData> read = createRoomDataFromResponse(response);
    if (!read) {
        onMessageError(HttpResponseResult::HttpError);
        return;
    }
    NetworkGameRoomData room = std::move(*read);
    time_between_rounds = static_cast<float>(room.time_between_rounds);
    time_between_series = static_cast<float>(room.time_between_series);

    // The summary parts are looked up before Shown is asked, so the answer concerns the screen of
    // the scene now loaded.
    FindSummary();
    if (!timerMultiplayer) timerMultiplayer = engine::FindObjectOfType<TimerMultiplayer>(true);
    bool summaryShown = summaryScreenInGameController && summaryScreenInGameController->Shown();

    bool changed = false;
    for (const NetworkUser& user : room.users)
        for (auto& player : playersData)
            if (player->playerName == user.name) {
                // The |= form calls UpdatePlayerData for every matched user; a short-circuiting ||
                // would skip the remaining players after the first change.
                changed |= UpdatePlayerData(user, *player, room);
                break;
            }
    if (changed) RefreshJumpSummaryPlace();

    if (summaryShown) {
        const int hills = getMaxMaps();
        // With 3 hills the rounds run from 0 to 5 and the limit is 4, so a room finished at round
        // 0 to 4 ended before its last series. gameEndedEariler lets this happen once, and
        // showedButtonNext then skips the block below.
        if (room.finished == 1 && room.current_round <= 2 * hills - 2 && !gameEndedEariler) {
            gameEnd(room);
            showedButtonNext = true;
            gameEndedEariler = true;
        }
        if (!showedButtonNext) {
            if (room.game_state == static_cast<int>(NetworkGameState::Finished)) {
                gameEnd(room);
            } else if (checkIfNextRoundOrHillBegin(room)) {
                StopCountdownAndTexts();
                showedButtonNext = true;
                bool next = isNextRound(room);
                // The summary is about the series just finished, so server round 2 becomes 1 here.
                // isNextRound needs the server's own number and is therefore asked first.
                room.current_round -= 1;
                if (next) {
                    UpdateSeriesSummaryRound(room);
                    generateButton("FbGame_PlayerTurn", [this] { onNextRoundClick(); });
                } else {
                    // A quick player may already have jumped on the new hill. Those moves are cut
                    // and the rows filled again, since the loop above read the uncut list.
                    StripNewHillMoves(room);
                    RefreshPlayers(room);
                    UpdateSeriesSummaryRound(room);
                    generateButton("NextButton", [this, room] { onNextHillClick(room); });
                }
            } else {
                // The flag starts the countdown once per wait; without it each poll would start it
                // again from the new time_left.
                if (!showedMultiPlayerWaitForOthersText) {
                    disableButton();
                    showedMultiPlayerWaitForOthersText = true;
                    StartCountdown(MultiPlayerText.get(), Text("MultiPlayerWaitForOthers"),
                                   static_cast<float>(room.time_left));
                }
                if (!showedGeneralClassification && changed) UpdateSeriesSummaryRound(room);
            }
        }
    } else {
        // Away from the summary the flag is cleared, so the next summary can be given a button of
        // its own, and a button still enabled is switched off until a poll decides what it does.
        showedButtonNext = false;
        if (engine::GameObject* proceed = UI_SeriesSummaryNextButton.get())
            if (auto* button = proceed->GetComponent<engine::Button>(); button && button->enabled()) disableButton();
    }
    orginalgameRoomData = room;
}

void GameInfoMultiplayerFriends::disableButton() {
    engine::GameObject* proceed = UI_SeriesSummaryNextButton.get();
    if (!proceed) return;
    if (auto* button = proceed->GetComponent<engine::Button>()) button->onClick.RemoveAllListeners();
    RoomWidgets::SetButtonOn(proceed, false);
}

// Puts a single action on the button in place of the former one, so actions never pile up over the
// steps of a summary. The text is a translation key, not the caption itself.
void GameInfoMultiplayerFriends::generateButton(const std::string& text, std::function<void()> action) {
    engine::GameObject* proceed = UI_SeriesSummaryNextButton.get();
    if (!proceed) return;
    RoomWidgets::SetButtonOn(proceed, true);
    if (auto* button = proceed->GetComponent<engine::Button>()) button->SetOnlyListener(std::move(action));
    if (auto* caption = proceed->GetComponentInChildren<engine::Text>(true)) {
        if (summaryScreenInGameController)
            summaryScreenInGameController->SetTranslatedText(caption, text);
        else
            caption->text = Text(text);
    }
}

void GameInfoMultiplayerFriends::onNextRoundClick() {
    if (auto* room = engine::FindObjectOfType<NetworkGameRoomFriendsController>(true)) {
        // The time left comes from the last stored poll and is set before the counter starts. The
        // scene is restarted last, and also when no room controller is found.
        room->TimeToDisqualification = static_cast<float>(orginalgameRoomData.time_left);
        room->activatePause();
        room->StartCounterToDisqualification();
    }
    if (summaryScreenInGameController) summaryScreenInGameController->OnClickButtonRestartScene();
}

// The first click shows the classification and the second goes to the next hill. The room is the
// copy held by the listener of the first click, so it is read before generateButton replaces that
// listener.
void GameInfoMultiplayerFriends::onNextHillClick(const NetworkGameRoomData& room) {
    showedGeneralClassification = true;
    UpdateSeriesSummaryGeneralClassification(room);
    engine::Ref<SummaryScreenInGameControllerFastGame> screen = summaryScreenInGameController;
    generateButton("FbGame_PlayerTurn", [screen] {
        if (screen) screen->OnClickNextHill();
    });
    // The screen keeps the rows it shows; the model goes on with copies of its own.
    for (auto& row : playersData) row = std::make_shared<PlayerScore>(*row);
}

// Polling stops here, and the button takes its own copy of the room because the caller's is local
// to the poll.
void GameInfoMultiplayerFriends::gameEnd(const NetworkGameRoomData& room) {
    StopCountdownAndTexts();
    showedButtonNext = true;
    if (NetworkGameRoomController* controller = RoomController()) controller->StopCheckRoomState();
    RefreshPlayers(room);
    UpdateSeriesSummaryRound(room);
    generateButton("NextButton", [this, room] { onEndGameClick(room); });
}

// Experience and money are added on this click, not in gameEnd. The button then gets another
// action, so a second click moves on instead of adding them again.
void GameInfoMultiplayerFriends::onEndGameClick(const NetworkGameRoomData& room) {
    showedGeneralClassification = true;
    UpdateSeriesSummaryGeneralClassification(room);
    addExpAndMoney();
    setPodiumData();
    if (summaryScreenInGameController) summaryScreenInGameController->ShowRateAppPanelAndAds();
    generateButton("NextButton", [this] { NextButtonOnClickAction(); });
}

// ---- the online tournament

void GameInfoMultiplayerOnlineTournament::SetHttpRequestTypes() {
    getRoomState = HttpRequestType::GetTournamentGame;
    setNewData = HttpRequestType::SetTournamentMove;
}

// The tournament is asked for by its id and the user's, and the answer comes back to this model as
// the receiver.
void GameInfoMultiplayerOnlineTournament::SendGetRoomStateRequest() {
    NetworkGetTournamentGame request;
    request.user_id = UserId();
    request.ios = Globals::instance()->ios;
    request.tournament = tournamentData.id;
    HttpNetworkManager::instance()->HttpRequest({this, getRoomState, engine::Json::Write(request)});
}

void GameInfoMultiplayerOnlineTournament::CreateCachedMove(float distance, float score) {
    GameInfoMultiplayer::CreateCachedMove(distance, score);
    // The tournament id goes in before CreateSecureString, so the string is made from a move that
    // already carries it.
    cachedMove.tournament = tournamentData.id;
    cachedMove.CreateSecureString();
    Globals* globals = Globals::instance();
    // The jump is made, so the reminder and the pending action for this tournament and round are
    // dropped; either service may be absent.
    if (globals->localPushNotificationsController)
        globals->localPushNotificationsController->RemoveJumpReminderNotificationOnTournament(tournamentData.id, round_id);
    if (globals->onlineTournamentActiveNotifications)
        globals->onlineTournamentActiveNotifications->RemoveTournamentAction(tournamentData.id, round_id);
}
