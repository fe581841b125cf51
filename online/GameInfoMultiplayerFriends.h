// The room models of games played in turns: friends games and online tournaments. Each player jumps
// a series when it suits them; the series summary then waits for the others, offers the player's
// next series or the next hill, or ends the game. Friends games show every player under their
// social-network name.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/GameInfoMultiplayer.h"
#include "online/NetworkTournamentRecords.h"

class GameInfoMultiplayerFriends : public GameInfoMultiplayer {
public:
    // The model of a room the server handed over; localName is the player's name in the room (the
    // social-network name in friends games).
    static std::shared_ptr<GameInfoMultiplayerFriends> Make(GameType gameType, const NetworkGameRoomData& room,
                                                           const std::string& localName) {
        return Create<GameInfoMultiplayerFriends>(gameType, HillIds(room), {localName}, room);
    }

    bool showedButtonNext = false;
    bool gameEndedEariler = false;

    void SetHttpRequestTypes() override;
    void Init(GameType gameType_, std::vector<std::string> hillsId_, std::vector<std::string> localHumanPlayerNames,
              const NetworkGameRoomData& gameRoom) override;

    // roundType by the parity of the room's series.
    void SetGameRound();
    void ModifyNamesIfFacebookGame(NetworkGameRoomData& room);
    void disableButton();
    void generateButton(const std::string& text, std::function<void()> action);
    void gameEnd(const NetworkGameRoomData& room);
    void onEndGameClick(const NetworkGameRoomData& room);
    void onNextRoundClick();
    void onNextHillClick(const NetworkGameRoomData& room);
    static bool isNextRound(const NetworkGameRoomData& room);
    // Removes from each user the move of a hill that began after the one the room shows.
    static void StripNewHillMoves(NetworkGameRoomData& room);

protected:
    std::optional<NetworkGameRoomData> createRoomDataFromResponse(const HttpResponse& response) override;
    void onMessageOkGetRoomState(const HttpResponse& response) override;
    bool checkIfNextRoundOrHillBegin(const NetworkGameRoomData& room) override;
    void RefreshPlayers(const NetworkGameRoomData& room);
    void StopCountdownAndTexts();
};

class GameInfoMultiplayerOnlineTournament : public GameInfoMultiplayerFriends {
public:
    static std::shared_ptr<GameInfoMultiplayerOnlineTournament> Make(const NetworkGameRoomData& room,
                                                                    const std::string& localName,
                                                                    NetworkOnlineTournament tournament) {
        auto model = Create<GameInfoMultiplayerOnlineTournament>(GameType::ONLINE_TOURNAMENT, HillIds(room),
                                                                 {localName}, room);
        model->tournamentData = std::move(tournament);
        return model;
    }

    NetworkOnlineTournament tournamentData;

    void SetHttpRequestTypes() override;
    void SendGetRoomStateRequest() override;
    void CreateCachedMove(float distance, float score) override;
};
