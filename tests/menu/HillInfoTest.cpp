#include <gtest/gtest.h>

#include "tests/jump/CompetitionFake.h"
#include "engine/scene/Engine.h"
#include "jump/competition/GameInfo.h"
#include "menu/HillInfo.h"

TEST(HillInfo, SetGameDataStartsASinglePlayerCompetitionOnItsHill) {
    engine::Engine engine;
    InstalledFake fake;
    auto* panel = engine::GameObject::Create("HillInfo")->AddComponent<HillInfo>();
    panel->hill = "149";
    panel->isBossLevel = true;
    struct Case {
        std::string saved, shown;
    } cases[] = {{"Ola", "Ola"}, {"", "PlayerName"}};
    for (const auto& c : cases) {
        fake->player.playerName = c.saved;
        panel->setGameData();
        auto game = fake->CurrentGameInfo();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->gameType, GameType::SINGLEPLAYER);
        EXPECT_EQ(game->roundType, RoundType::ELIMINATIONS);
        EXPECT_EQ(game->hillsId, std::vector<std::string>{"149"});
        EXPECT_EQ(game->kPoint, 103);
        EXPECT_TRUE(game->isBossGame);
        EXPECT_EQ(game->tourID, 0);
        ASSERT_EQ(game->playersData.size(), 1u);
        EXPECT_EQ(game->playersData[0]->playerName, c.shown);
    }
}
