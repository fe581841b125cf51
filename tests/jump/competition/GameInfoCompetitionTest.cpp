#include <gtest/gtest.h>

#include "tests/jump/CompetitionFake.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "jump/competition/BotScore.h"
#include "jump/competition/CalculateKPoints.h"
#include "jump/competition/GameInfo.h"

namespace {

// Drives a competition as the jump scene and the decision after each jump do.
struct ScriptedCompetition {
    GameInfo& info;
    engine::Engine& engine;

    // The reset that puts the next human on the bench: in a series the bots jump first.
    void PutOnBench() {
        engine.RunFrame(1.0 / 60);
        info.setSkin();
        if (info.roundType != RoundType::ELIMINATIONS) {
            info.generateJumpForBots();
            info.clearHumanPlayerData();
        }
    }
    // The human's jump as the summary scores it, then the decision. True when the round ended.
    bool Jump(float length, float notes = 54) {
        float points = std::max(0.0f, CalculateKPoints::getKPoints(info.hillSize, info.kPoint, length) + notes);
        if (info.roundType == RoundType::SERIES2) points += info.getHumanData()->score;
        if (!info.setHumanScore(length, points)) return false;
        if (info.roundType == RoundType::ELIMINATIONS) info.generateJumpForBots();
        info.getScore();
        info.deletePlayersFromList();
        info.setNextRound();
        return true;
    }
};

std::vector<std::pair<float, float>> Results(const GameInfo& info) {
    std::vector<std::pair<float, float>> out;
    for (auto& row : info.playersData) out.push_back({row->dist1, row->score});
    return out;
}

struct CompetitionFixture : ::testing::Test {
    engine::Engine engine;
    InstalledFake fake;
};

}  // namespace

TEST_F(CompetitionFixture, SinglePlayerHillFromQualificationToTheEnd) {
    engine::Random::InitState(2024);
    GameInfo info(GameType::SINGLEPLAYER, {"149"}, {"Ola"}, false, 0);
    info.setJumperController(fake->jumper);
    info.generateBotData();
    ASSERT_EQ(info.PlayersCount(), 75);
    ScriptedCompetition run{info, engine};
    const auto& bots = *info.botDataGenerator;

    // Qualification: the human first, then the bots, cut to 50.
    run.PutOnBench();
    EXPECT_EQ(info.botsJumpedInRound(), RoundType::SHOW_GLOBAL_DATA);
    ASSERT_TRUE(run.Jump(111));
    EXPECT_EQ(info.roundType, RoundType::SERIES1);
    EXPECT_GE(info.PlayersCount(), 50);
    EXPECT_EQ(info.PlayersCount() + info.unqualified.size(), 75u);
    for (auto& row : info.playersData) EXPECT_LE(row->position, 50);
    // Every bot's length is its zone's draw scaled by the factor of the human's zone, or the 30 m floor.
    float factor = bots.modifyPoints(1, 111);
    for (auto& row : info.playersData) {
        auto* bot = dynamic_cast<BotScore*>(row.get());
        if (!bot) continue;
        bool floored = bot->dist1 >= 30 && bot->dist1 < 50;
        bool inZone = bot->dist1 >= bot->zone.start * factor - 0.05f && bot->dist1 <= bot->zone.end * factor + 0.05f;
        EXPECT_TRUE(floored || inZone) << bot->playerName << " " << bot->dist1;
    }
    ASSERT_NE(info.getHumanData(), nullptr) << "the scripted human qualifies";

    // First series: the bots jump before the human, whose qualification is cleared.
    run.PutOnBench();
    EXPECT_EQ(info.botsJumpedInRound(), RoundType::SERIES1);
    EXPECT_EQ(info.getHumanData()->score, 0);
    auto beforeRetry = Results(info);
    run.PutOnBench();  // the retry button resets the jump again
    EXPECT_EQ(Results(info), beforeRetry);
    EXPECT_GT(info.predictFirstPlace(), 0);
    ASSERT_TRUE(run.Jump(113.5f));
    EXPECT_EQ(info.roundType, RoundType::SERIES2);
    EXPECT_GE(info.PlayersCount(), 30);
    for (auto& row : info.playersData) EXPECT_LE(row->position, 30);
    ASSERT_NE(info.getHumanData(), nullptr);
    float firstSeries = info.getHumanData()->score;

    // Second series: the bots' points add to their first series, once, however often the jump resets.
    std::map<int, float> series1;
    for (auto& row : info.playersData) series1[row->unique_id] = row->score;
    run.PutOnBench();
    run.PutOnBench();
    for (auto& row : info.playersData) {
        if (!IsBot(*row)) continue;
        EXPECT_GT(row->dist2, 0);
        EXPECT_GT(row->score, series1[row->unique_id]);
        EXPECT_LT(row->score, series1[row->unique_id] + 200);
    }
    ASSERT_TRUE(run.Jump(112));
    EXPECT_EQ(info.roundType, RoundType::END_GAME);
    auto human = info.getHumanData();
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->dist2, 112);
    EXPECT_GT(human->score, firstSeries);
    EXPECT_EQ(info.playersData.front()->position, 1);

    info.addExpAndMoney();
    ASSERT_EQ(fake->expGiven.size(), 1u);
    EXPECT_EQ(fake->expGiven[0].first, human->position);
    EXPECT_EQ(fake->localRecords["149"], 113.5f);
}

TEST_F(CompetitionFixture, SameSeedSameCompetition) {
    auto play = [&] {
        engine::Random::InitState(99);
        GameInfo info(GameType::SINGLEPLAYER, {"149"}, {"Ola"}, false, 0);
        info.generateBotData();
        ScriptedCompetition run{info, engine};
        run.PutOnBench();
        run.Jump(100);
        run.PutOnBench();
        run.Jump(100);
        return Results(info);
    };
    fake->player.difficultyLevel = 0;
    auto first = play();
    fake->player.difficultyLevel = 0;
    EXPECT_EQ(play(), first);
}

TEST_F(CompetitionFixture, HotSeatHasNoQualificationNoBotsAndLeaderLast) {
    GameInfo hot(GameType::HOTSEAT, {"149", "150"}, {"A", "B", "C"}, false, 0);
    hot.generateBotData();
    EXPECT_EQ(hot.PlayersCount(), 3);
    EXPECT_EQ(hot.roundType, RoundType::SERIES1);
    ScriptedCompetition run{hot, engine};
    float lengths[] = {100, 110, 105};
    for (int k = 0; k < 3; ++k) {
        run.PutOnBench();
        EXPECT_EQ(hot.getHumanData()->unique_id, k);
        EXPECT_EQ(run.Jump(lengths[k]), k == 2);
    }
    EXPECT_EQ(hot.roundType, RoundType::SERIES2);
    hot.shuffleHumanPlayerOrder(false);
    EXPECT_EQ(hot.humanPlayersOrder, (std::vector<int>{0, 2, 1}));
    for (int k = 0; k < 3; ++k) {
        run.PutOnBench();
        run.Jump(100);
    }
    // The next hill follows: its first round is again the first series, and the classification has begun.
    EXPECT_EQ(hot.roundType, RoundType::SERIES1);
    EXPECT_TRUE(hot.getNextMapFlag());
    EXPECT_EQ(hot.globalScore.size(), 3u);
    hot.shuffleHumanPlayerOrder(true);
    hot.nextMap();
    EXPECT_EQ(hot.hillId, "150");
    EXPECT_EQ(hot.PlayersCount(), 3);
}
