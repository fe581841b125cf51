// The competition model of a game in a room of the game server. The server owns the room (its
// players, hills, series and pauses); the model sends the local player's jumps as signed moves,
// polls the room, copies the other players' jumps in, drives the series summary's status line and
// countdown, follows the server to the next series or hill and ends the game. It lives in
// Globals.gameInfo across the reloads of the room scene.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/server/HttpRequestType.h"
#include "core/server/HttpResponse.h"
#include "core/server/INetworkReciver.h"
#include "core/server/NetworkSetNewMove.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "jump/competition/GameInfo.h"
#include "modes/IRankingGainSource.h"
#include "online/NetworkRoomRecords.h"
#include "online/TimerMultiplayerData.h"

class LanguageController;
class NetworkGameRoomController;
class SummaryScreenInGameControllerFastGame;
class TimerMultiplayer;
namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

class GameInfoMultiplayer : public GameInfo, public INetworkReciver, public IRankingGainSource {
public:
    static constexpr const char* kSummaryObject = "UI_SeriesSummary(Clone)";

    // Builds the model and runs the variant's SetHttpRequestTypes and Init on it.
    template <class T = GameInfoMultiplayer>
    static std::shared_ptr<T> Create(GameType gameType, std::vector<std::string> hillsId_,
                                     std::vector<std::string> localHumanPlayerNames, const NetworkGameRoomData& gameRoom) {
        auto model = std::make_shared<T>();
        model->SetHttpRequestTypes();
        model->Init(gameType, std::move(hillsId_), std::move(localHumanPlayerNames), gameRoom);
        return model;
    }
    // The room's hill ids as the model takes them.
    static std::vector<std::string> HillIds(const NetworkGameRoomData& room);
    // A body that is a room record of this room (or of any room when roomId is none); none otherwise.
    static std::optional<NetworkGameRoomData> ReadRoom(const std::string& body, std::optional<int> roomId);
    // Every hill of the room is in the catalogue.
    static bool HillsKnown(const NetworkGameRoomData& room);

    int room_id = 0;
    int round_id = 0;
    float checkRoomDataInterval = 2;
    NetworkSetNewMove cachedMove;
    engine::Ref<engine::GameObject> UI_SeriesSummary, UI_SeriesSummaryNextButton, backToMenu;
    engine::Ref<engine::Animator> UI_SeriesSummaryAnimator;
    engine::Ref<SummaryScreenInGameControllerFastGame> summaryScreenInGameController;
    engine::Ref<engine::Text> MultiPlayerText, MultiPlayerTimer;
    engine::Ref<TimerMultiplayer> timerMultiplayer;
    LanguageController* lang = nullptr;
    bool showedGeneralClassification = false;
    bool showedMultiPlayerWaitForOthersText = false;
    bool showedMultiPlayerNextRoundText = false;
    bool showedMultiPlayerGeneralClassificationText = false;
    bool showedMultiPlayerNextHillText = false;
    std::shared_ptr<TimerMultiplayerData> timerData;
    NetworkGameRoomData orginalgameRoomData;
    NetworkGameRoomData currentRoomData;
    float time_between_rounds = 0;
    float time_between_series = 0;
    bool isNetworkProblem = false;
    HttpRequestType getRoomState = HttpRequestType::GetRoomState;
    HttpRequestType setNewData = HttpRequestType::SetNewData;

    GameInfoMultiplayer() = default;

    // GameInfo: no cut in a room; the place's experience and money with the boss column.
    int getMaxWiningPosition() const override;
    void addExpAndMoney() override;
    // Everybody in a room jumps at once: the place among every player's jumps as they stand now, as
    // the series summary lists them.
    int predictHumanPosition(float playerJumpLength, float playerScore) override;

    void OnMessageReceived(const HttpResponse& response) override;
    virtual void SetHttpRequestTypes();
    virtual void Init(GameType gameType_, std::vector<std::string> hillsId_, std::vector<std::string> localHumanPlayerNames,
                      const NetworkGameRoomData& gameRoom);
    virtual void SendGetRoomStateRequest();
    // Polls for ever: a request at once, then one every checkRoomDataInterval seconds.
    engine::Routine CheckRoomState();
    void SendJumpResultRequest(float distance, float score);
    virtual void CreateCachedMove(float distance, float score);
    void clearScoreAndDistance();
    bool UpdatePlayerData(const NetworkUser& user, PlayerScore& player, const NetworkGameRoomData& room);
    void UpdateSeriesSummaryRound(const NetworkGameRoomData& room);
    void ResetFlags();
    void EndGame(const NetworkGameRoomData& room);
    void NextButtonOnClickAction();
    int GetUserGainedRanking() const override;
    // The general classification after the room's hill, for screens outside the room scene.
    void ShowGeneralClassification(const NetworkGameRoomData& room) { UpdateSeriesSummaryGeneralClassification(room); }
    // False when the room named a hill the catalogue lacks: the room cannot be played.
    bool Playable() const { return playable_; }

protected:
    virtual std::optional<NetworkGameRoomData> createRoomDataFromResponse(const HttpResponse& response);
    virtual void onMessageOkGetRoomState(const HttpResponse& response);
    virtual bool checkIfNextRoundOrHillBegin(const NetworkGameRoomData& room);
    virtual void UpdateTextUI(NetworkGameRoomData& room);
    virtual void UpdateSeriesSummaryGeneralClassification(const NetworkGameRoomData& room);
    void onMessageError(HttpResponseResult result);
    void setPodiumData();
    void AddPlayerWinHill();
    // Finds the scene's summary parts again when the scene has been reloaded.
    void FindSummary();
    // The others' jumps have changed: the jump summary still on screen shows the place anew.
    void RefreshJumpSummaryPlace() const;
    NetworkGameRoomController* RoomController() const;
    void StartCountdown(engine::Text* text, const std::string& prefix, float from);
    bool LastHill() const { return currentHill + 1 == getMaxMaps(); }
    std::string Text(const std::string& id);
    std::string UserId() const;

private:
    bool playable_ = true;
};
