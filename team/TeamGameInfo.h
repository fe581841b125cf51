// The state and the rules of one team competition: one team-mode hill, the player's team against the
// bot teams over two series, team sums with shared places, the cut to eight, and the award at the end.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save/JumperData.h"
#include "jump/competition/CompetitionServices.h"
#include "jump/competition/GenerateBotData.h"
#include "jump/competition/RoundType.h"
#include "team/Team.h"

class TeamModeBotTeam;

class TeamGameInfo {
public:
    RoundType roundType = RoundType::SERIES1;
    std::vector<std::string> hillsId;
    int currentHill = 0;
    std::string hillId;
    std::string hillSectionTag;
    std::string hillPrefab;
    int hillSize = 0;
    int kPoint = 0;
    std::string hillName;
    float lineScale = 1;
    std::vector<TeamRef> teamsData;
    std::vector<PlayerScoreRef> playersData;
    TeamRef localPlayerTeam;
    int currentTeamPlayerID = 0;
    std::shared_ptr<::GenerateBotData> botDataGenerator;
    std::shared_ptr<CompetitionJumper> jumperController;
    // The open room's record line; the model runs without a room too.
    std::function<void(float bestDistance)> onRecordChanged;

    explicit TeamGameInfo(std::vector<std::string> hillsId_);
    // A competition on the hill, or none (logged) when the catalogue lacks it.
    static std::shared_ptr<TeamGameInfo> Create(const std::string& hillId);

    // The bot teams of the packaged asset; the room calls it once when it opens.
    void GenerateBotData();
    void GenerateBotData(const std::vector<TeamModeBotTeam>& botTeams);
    bool hillKnown() const { return hillKnown_; }

    bool IsLastJumpInSeries() const;
    const TeamRef& LocalPlayerTeam() const { return localPlayerTeam; }
    TeamRef FirstPlaceTeam() const;
    PlayerScoreRef GetCurrentHumanPlayer() const;
    // The jumper record of the member who jumps now (statistics, skins and trail).
    JumperData GetCurrentHumanPlayerJumperData() const;
    void SetSkin();
    void SetJumperController(std::shared_ptr<CompetitionJumper> jumper) { jumperController = std::move(jumper); }

    // Stores the current member's jump (points are the member's total), lets the bots jump and
    // recounts; true after the last member of the series.
    bool setHumanScore(float playerJumpLength, float playerScore);
    void GenerateBotsMoves();
    void RecalculateTeamsScore();
    std::vector<TeamScore> GetTeamsScores();
    std::vector<PlayerScoreRef> GetPlayersScores() const;
    std::vector<PlayerScoreRef> SortPlayersScores(std::vector<PlayerScoreRef> list) const;
    int getMaxWiningPosition() const;
    void RemoveLoserTeams(int winningTeams);
    int PredictPosition(float jumpLength, float score) const;
    void PrepareNextJump();
    bool IsLastHumanJumpAccepted() const;
    void SaveUserRecord(float playerJumpLength);
    // After the last member's jump of the second series.
    bool IsFinished() const;
    // Team experience and coins for the team's place, the hill's best place, a save; once.
    void AddExpAndMoney();
    bool Awarded() const { return awarded_; }
    // A fresh competition on the same hills in the global state.
    void ResetGame();

private:
    void AddLocalTeam();
    bool hillKnown_ = false;
    bool awarded_ = false;
};
