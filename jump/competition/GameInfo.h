// The state of one offline competition: hills in order, the round, the field, whose turn it is, the
// bots, the cut rows and the general classification; it also orders, cuts and predicts the field.
#pragma once
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "jump/competition/CompetitionServices.h"
#include "jump/competition/GameType.h"
#include "jump/competition/GenerateBotData.h"
#include "jump/competition/PlayerScore.h"
#include "jump/competition/PlayerWinHill.h"
#include "jump/competition/RoundType.h"

class GameInfo {
public:
    GameType gameType = GameType::SINGLEPLAYER;
    RoundType roundType = RoundType::ELIMINATIONS;
    std::string hillSectionTag;
    std::string hillId;
    int hillSize = 0;
    int kPoint = 0;
    bool isBossGame = false;
    std::string hillName;
    float lineScale = 1;
    std::string hillTemplate;
    std::shared_ptr<GenerateBotData> botDataGenerator;
    std::vector<PlayerScoreRef> playersData;
    int turnHumanId = 0;
    int countHumansPlayers = 0;
    std::vector<std::string> humanPlayerNames;
    std::vector<std::string> hillsId;
    int currentHill = 0;
    bool nextMapFlag = false;
    std::array<int, 10> maleSkins{1, 19, 3, 5, 7, 1, 19, 3, 5, 7};
    std::array<int, 8> femaleSkins{2, 4, 6, 8, 2, 4, 6, 8};
    std::vector<PlayerScoreRef> globalScore;
    std::vector<int> humanPlayersOrder;
    int tourID = 0;
    std::vector<PlayerScoreRef> unqualified;
    std::shared_ptr<CompetitionJumper> jumperController;
    std::vector<PlayerWinHill> playersWinHill;
    float lastPlayerJumpLength = -2;
    float lastPlayerScore = -2;

    GameInfo() = default;
    GameInfo(GameType gameType, std::vector<std::string> hillsId, std::vector<std::string> humanPlayerNames,
             bool isBossGame, int tournamentID);
    virtual ~GameInfo() = default;

    // Set-up.
    void loadHillData();
    void addHumanPlayers();
    virtual void resetGame();

    // Turn and round.
    PlayerScoreRef getHumanData() const;
    void shuffleHumanPlayerOrder(bool global);
    void setSkin();
    bool setHumanScore(float playerJumpLength, float playerScore);
    void SaveUserRecord(float playerJumpLength);
    bool IsLastHumanJumpAccepted() const;
    RoundType setNextRound();
    bool getNextMapFlag();
    void nextMap();
    int getCurrentMap() const { return currentHill + 1; }
    int getMaxMaps() const { return static_cast<int>(hillsId.size()); }
    int PlayersCount() const { return static_cast<int>(playersData.size()); }
    virtual void setJumperController(std::shared_ptr<CompetitionJumper> jumper);
    void AddPlayerWinHill(PlayerWinHill entry) { playersWinHill.push_back(std::move(entry)); }

    // Bots.
    void generateBotData();
    void generateJumpForBots();
    void clearHumanPlayerData();

    // Ordering, cuts, predictions, classification and awards.
    std::vector<PlayerScoreRef> sortPlayersByScore(const std::vector<PlayerScoreRef>& players) const;
    std::vector<PlayerScoreRef>& getScore();
    virtual int getMaxWiningPosition() const;
    void deletePlayersFromList();
    // The place the current human would hold among the rows that have jumped: in a series the humans
    // jump in the reverse order of the standings, so only the rows placed at or below them count.
    virtual int predictHumanPosition(float playerJumpLength, float playerScore);
    float predictFirstPlace() const;
    void calculateGlobalScore(bool calcScoreForHuman);
    void setGlobalScore(PlayerScore& toSetObject, const PlayerScore& orginalObject) const;
    std::vector<PlayerScoreRef>& getGlobalData();
    virtual void addExpAndMoney();

    // The round for which the bots of this hill have jumped last (SHOW_GLOBAL_DATA: none yet).
    RoundType botsJumpedInRound() const { return botsJumpedRound_; }

protected:
    // The human's place among the candidates (the human among them) with the trial jump; nothing of
    // the trial stays in any row.
    int PlaceWithTrialJump(const std::vector<PlayerScoreRef>& candidates, float playerJumpLength,
                           float playerScore);

private:
    RoundType FirstRound() const;
    bool SharesPlace(const PlayerScore& a, const PlayerScore& b) const;
    static CompetitionServices& services() { return CompetitionServices::Current(); }
    RoundType botsJumpedRound_ = RoundType::SHOW_GLOBAL_DATA;
};
