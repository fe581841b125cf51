// The 74 computer-controlled jumpers of one hill: names and looks from GameData, a distance zone and
// a note range each, and their jump of every round (scaled to the player in single player).
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "jump/competition/BotScore.h"
#include "jump/competition/JudgesInfo.h"
#include "jump/competition/RoundType.h"
#include "jump/competition/ZoneInfo.h"

// The factors of a difficulty profile: one per zone of the player's length, and an overall one.
struct DifficultLevelInfo {
    float global = 1;
    std::array<float, 6> zones{1, 1, 1, 1, 1, 1};
};

class GenerateBotData {
public:
    static constexpr std::array<int, 6> botsPerZone{0, 19, 20, 20, 15, 0};

    std::vector<std::string> names;
    std::vector<std::string> avatars;
    int nextNameId = 0;
    int nextAvatarId = 0;
    float z5Offset = 0;
    std::string jumpHillSection;
    std::string hillId;
    std::vector<ZoneInfo> zones;
    std::vector<JudgesInfo> judges;
    int hillSize = 0;
    int kPoint = 0;
    DifficultLevelInfo difficultLevelInfo;

    GenerateBotData(std::string hillId, std::string jumpHillSection, bool nextDifficultyLevel);

    std::vector<std::shared_ptr<BotScore>> generateNewBotsData();
    void getNextScoreForBot(BotScore& bot, float playerJumpLength, RoundType roundType);
    void getNextScoreForBotTournament(BotScore& bot, RoundType roundType);
    float getJumpPoints(float botJumpLength) const;
    float getJudgesPoints(const BotScore& bot) const;
    float modifyPoints(float orginal_points, float playerJumpLength) const;
    std::string getNextName();
    std::string getNextAvatar();
    std::string FindBotSkinDifferentFromPlayerSkin();
    void UpdateLastZone();

    // The asset that holds a hill's section: team-mode hills from id 1000 have their own.
    static std::string HillAsset(const std::string& hillId);
    // Index of the first zone with start <= length < end, or -1.
    int ZoneOf(float length) const;

private:
    void getZonesData();
    void getJudgesData();
    void getDifficultyLevel(bool nextDifficultyLevel);
    // Stores a jump of the round: a length and points already rounded.
    static void StoreJump(BotScore& bot, float distance, float score, RoundType roundType);
    float FinishScore(float notes, float length) const;
    bool warnedSameLook_ = false;
};
