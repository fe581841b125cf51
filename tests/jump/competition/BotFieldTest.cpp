#include <gtest/gtest.h>

#include <string>

#include "engine/io/Resources.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "jump/competition/GameInfo.h"
#include "jump/hill/HillsManager.h"
#include "jump/hill/RegionsManager.h"

// A new player's field (level 1, the first difficulty) over the whole packaged catalogue: the
// bots' zones keep their jumps on the hill, and the 30 m floor never throws a small hill's field
// past its hill size.
TEST(BotField, NewPlayersBotsStayOnTheHillOverTheCatalogue) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    std::vector<Hill> hills;
    std::string firstRegion;
    {
        engine::Engine engine;
        hills = HillsManager().GetAllHills();
        auto regions = RegionsManager(GameMode::Story).GetSortedRegionsById();
        ASSERT_FALSE(regions.empty());
        firstRegion = regions.front().worldName;
    }
    ASSERT_GT(hills.size(), 200u);
    int bots = 0, beyond = 0;
    for (const Hill& hill : hills) {
        engine::Engine engine;
        engine::Random::InitState(static_cast<uint32_t>(hill.id));
        GameInfo info(GameType::SINGLEPLAYER, {std::to_string(hill.id)}, {"Player"}, false, 0);
        info.generateBotData();
        // The player lands on K with a middling score.
        info.setHumanScore(static_cast<float>(hill.constructionPoint), 110);
        info.generateJumpForBots();
        int here = 0;
        for (const auto& row : info.playersData) {
            if (row->unique_id >= 0) continue;
            ++bots;
            here += row->dist1 > static_cast<float>(hill.hillSize);
        }
        beyond += here;
        if (hill.worldName == firstRegion) {
            EXPECT_EQ(here, 0) << "hill " << hill.id;
        }
    }
    EXPECT_LE(beyond, bots / 50) << beyond << " of " << bots << " bots beyond HS";
}
