/*
 * Checks how computer opponents are drawn and scored: the hill and its records give length zones,
 * the zones fill a field of bots, and a bot's draw becomes a length and points. Hill, player and
 * ini values go into the installed fake before a GenerateBotData is constructed, because
 * construction reads them. Zones or note ranges with two equal ends pin a draw to an exact result;
 * where a draw stays open, the tests check bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/jump/CompetitionFake.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "jump/competition/GameData.h"
#include "jump/competition/GenerateBotData.h"

namespace {

struct GenerateBotDataFixture : ::testing::Test {
    engine::Engine engine;
    InstalledFake fake;
    GenerateBotDataFixture() {
        fake->AddHill("7");
        fake->AddJudges();
        engine::Random::InitState(42);
    }
    // Equal zone ends make the drawn length exact, and judges of {0, 0} leave the score to
    // distance alone. The id is negative, like those of the generated field.
    BotScore Bot(ZoneInfo zone, JudgesInfo judges = {}) { return BotScore(-1, "B", "shop_helmet_3_male", zone, judges); }
};

}  // namespace

TEST_F(GenerateBotDataFixture, ZonesFollowTheHillAndTheBestOfTheRecords) {
    struct Case {
        float localRecord;
        float zone4End;
    } cases[] = {{0, 145}, {160, 155}};
    for (const auto& c : cases) {
        fake->localRecords["7"] = c.localRecord;
        // The zones are laid out during construction, so the record must be set first. Record 160
        // ends zone 4 at 155, five metres below it; without a local record the end is 145.
        GenerateBotData bots("7", "skocznia_7", false);
        ASSERT_EQ(bots.zones.size(), 6u);
        float starts[] = {0, 100, 110, 120, 130, c.zone4End};
        float ends[] = {100, 110, 120, 130, c.zone4End, std::numeric_limits<float>::max()};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(bots.zones[i].start, starts[i]) << i;
            EXPECT_EQ(bots.zones[i].end, ends[i]) << i;
        }
        EXPECT_EQ(bots.hillSize, 140);
        EXPECT_EQ(bots.kPoint, 120);
        ASSERT_EQ(bots.judges.size(), 7u);
        EXPECT_EQ(bots.judges[0].max, 0);
        EXPECT_EQ(bots.judges[3].min, 16);
        EXPECT_EQ(bots.judges[6].max, 0);
    }
    // Team mode lifts the end of zone 4 to the local record.
    fake->localRecords["7"] = 0;
    GenerateBotData bots("7", "skocznia_7", false);
    // The record changes after construction, so the move from 145 to 165 has to come from
    // UpdateLastZone.
    fake->localRecords["7"] = 170;
    bots.UpdateLastZone();
    EXPECT_EQ(bots.zones[4].end, 165);
    EXPECT_EQ(GenerateBotData::HillAsset("1000"), "Hills/team_mode_hills");
    EXPECT_EQ(GenerateBotData::HillAsset("999"), "Hills/hills");
}

TEST_F(GenerateBotDataFixture, FieldOf74WithIdsByZoneNamesAndLooksApartFromThePlayer) {
    // The player wears three different ids because a bot uses one id for helmet, suit and skis,
    // and that id must match none of them.
    fake->player.head = 3;
    fake->player.torso = 4;
    fake->player.foot = 5;
    GenerateBotData bots("7", "skocznia_7", false);
    ASSERT_GE(bots.names.size(), 200u);
    auto field = bots.generateNewBotsData();
    ASSERT_EQ(field.size(), 74u);
    struct Range {
        int zone, first, last;
    } ranges[] = {{4, -1, -15}, {3, -16, -35}, {2, -36, -55}, {1, -56, -74}};
    for (const auto& r : ranges)
        for (int id = r.first; id >= r.last; --id) {
            // Ids count down from -1, so id -1 sits at index 0 and id -74 at index 73. The zone
            // with the longest jumps comes first: 15 + 20 + 20 + 19 = 74.
            const BotScore& bot = *field[-id - 1];
            EXPECT_EQ(bot.unique_id, id);
            EXPECT_EQ(bot.zone.start, bots.zones[r.zone].start) << id;
            EXPECT_EQ(bot.judges.min, bots.judges[r.zone].min) << id;
        }
    std::set<std::string> names;
    for (auto& bot : field) {
        names.insert(bot->playerName);
        EXPECT_NE(bot->helmetID, 3);
        EXPECT_NE(bot->helmetID, 4);
        EXPECT_NE(bot->helmetID, 5);
        EXPECT_EQ(bot->avatar, "shop_helmet_" + std::to_string(bot->helmetID) + "_male");
        EXPECT_EQ(bot->skisID, bot->helmetID);
        EXPECT_EQ(bot->suitID, bot->helmetID);
    }
    EXPECT_EQ(names.size(), 74u);
    // The same hill and lists give the same field.
    GenerateBotData again("7", "skocznia_7", false);
    // The test does not seed Random again, so the looks must not depend on how many draws the
    // first field used.
    auto second = again.generateNewBotsData();
    for (size_t i = 0; i < field.size(); ++i) EXPECT_EQ(second[i]->avatar, field[i]->avatar);
}

TEST_F(GenerateBotDataFixture, EmptyListsAndPlayerLookalikesGivePlaceholdersNotAHang) {
    engine::LogCapture log;
    GenerateBotData bots("7", "skocznia_7", false);
    bots.names.clear();
    bots.avatars = {"shop_helmet_1_male", "shop_helmet_1_female"};  // the player's own skin id
    auto field = bots.generateNewBotsData();
    ASSERT_EQ(field.size(), 74u);
    EXPECT_EQ(field[0]->playerName, "Jumper 1");
    EXPECT_EQ(field[0]->helmetID, 1);
    EXPECT_EQ(field[1]->gender, GENDER::FEMALE);
    // The message appears once for the whole field, not once for each of the 74 bots.
    EXPECT_EQ(log.Count("No bot look differs"), 1);
    bots.avatars.clear();
    EXPECT_EQ(bots.FindBotSkinDifferentFromPlayerSkin(), "shop_helmet_1_male");
    EXPECT_GT(log.ErrorCount(), 0);
}

TEST_F(GenerateBotDataFixture, SinglePlayerLengthsScaleByThePlayersZoneWithoutDividingByPoints) {
    // difficulty_0 holds 2, which selects the section "normal"; the level's global factor
    // multiplies that section's zone factor.
    fake->ini["difficultyLevel"]["level_1"] = {{"global", "1.1"}, {"difficulty_0", "2"}};
    fake->ini["difficultyLevel"]["normal"] = {{"zone_3", "0.9"}};
    GenerateBotData bots("7", "skocznia_7", false);
    EXPECT_FLOAT_EQ(bots.modifyPoints(100, 125), 99);  // zone 3 above: 0.9 x 1.1
    EXPECT_FLOAT_EQ(bots.modifyPoints(100, 95), 110);  // zone 0: only the overall factor
    EXPECT_FLOAT_EQ(bots.modifyPoints(100, -2), 110);  // before any jump: no zone

    // Scores fit 60 points at K point 120 and 1.8 per metre, taken before the length is rounded:
    // 86.66667 x 1.1 = 95.3333 gives 15.6, while 95.3 would give 15.5. Unscaled, 86.66667 m is
    // worth 60 - 33.3333 x 1.8 = 0 points, so a ratio of points would divide by zero.
    struct Case {
        float length;  // drawn (fixed zone), no notes
        float playerLength;
        float dist;
        float score;
    } cases[] = {
        {130, 125, 128.7f, 75.7f},  // 130 x 0.99
        // A drawn jump worth 0 points scales like any other (no NaN).
        {86.66667f, 95, 95.3f, 15.6f},
    };
    for (const auto& c : cases) {
        BotScore bot = Bot({c.length, c.length}, {0, 0});
        bots.getNextScoreForBot(bot, c.playerLength, RoundType::SERIES1);
        EXPECT_FALSE(std::isnan(bot.dist1));
        EXPECT_FLOAT_EQ(bot.dist1, c.dist) << c.length;
        EXPECT_FLOAT_EQ(bot.score, c.score) << c.length;
    }
    // A scaled length of 30 m or less becomes 30 to 49 m.
    for (float length : {27.27f, 10.0f, 0.0f}) {
        // 27.27 x 1.1 = 29.997 falls just under the limit. The replacement is a random whole
        // number of metres, so the checks use bounds.
        BotScore bot = Bot({length, length});
        bots.getNextScoreForBot(bot, 95, RoundType::ELIMINATIONS);
        EXPECT_GE(bot.dist1, 30);
        EXPECT_LE(bot.dist1, 49);
        EXPECT_EQ(bot.dist1, std::floor(bot.dist1));
    }
}

TEST_F(GenerateBotDataFixture, TournamentJumpsAreUnscaledAndTheSecondSeriesAdds) {
    fake->ini["difficultyLevel"]["level_1"] = {{"global", "2"}};
    GenerateBotData bots("7", "skocznia_7", false);
    // The stored length is rounded but the points are not taken from it: 60 + 3.46 x 1.8 = 66.228
    // gives 66.2, while 123.5 would give 66.3. Any use of the global factor 2 would double the
    // length.
    BotScore bot = Bot({123.46f, 123.46f}, {0, 0});
    bots.getNextScoreForBotTournament(bot, RoundType::SERIES1);
    EXPECT_FLOAT_EQ(bot.dist1, 123.5f);
    EXPECT_FLOAT_EQ(bot.score, 66.2f);

    BotScore second = Bot({154.0556f, 154.0556f}, {0, 0});
    // This jump brings 60 + 34.0556 x 1.8 = 121.3 points, and 118.7 + 121.3 = 240. The first
    // series score must therefore survive the call.
    second.score = 118.7f;
    bots.getNextScoreForBotTournament(second, RoundType::SERIES2);
    EXPECT_FLOAT_EQ(second.dist2, 154.1f);
    EXPECT_FLOAT_EQ(second.score, 240.0f);

    BotScore ended = Bot({140, 140});
    bots.getNextScoreForBotTournament(ended, RoundType::END_GAME);
    EXPECT_EQ(ended.dist1, 0);
    EXPECT_EQ(ended.score, 0);
}

TEST_F(GenerateBotDataFixture, NotesAreHalfPointsInsideTheRange) {
    GenerateBotData bots("7", "skocznia_7", false);
    BotScore bot = Bot({0, 0}, {16.2f, 17.9f});
    for (int i = 0; i < 200; ++i) {
        // Three notes are summed, each rounded to a half point, so a note may land just outside
        // the range: 16.2 can become 16 and 17.9 can become 18.
        float notes = bots.getJudgesPoints(bot);
        EXPECT_GE(notes, 3 * 16.0f);
        EXPECT_LE(notes, 3 * 18.0f);
        EXPECT_EQ(notes * 2, std::round(notes * 2));
    }
    JudgesInfo held(-3, 25);
    EXPECT_EQ(held.min, 0);
    EXPECT_EQ(held.max, 20);
}

TEST_F(GenerateBotDataFixture, DifficultyRotatesWithEveryCompetitionOfTheLevel) {
    fake->ini["difficultyLevel"]["level_4"] = {{"difficulty_0", "2"}, {"difficulty_1", "0"}};
    fake->ini["difficultyLevel"]["very_easy"] = {{"zone_1", "0.8"}};
    fake->ini["difficultyLevel"]["normal"] = {{"zone_1", "1.05"}};
    fake->player.characterLevel = 4;
    // Index 1 reads difficulty_1, whose value 0 selects very_easy. The index then wraps to 0
    // because the level has two entries, and difficulty_0 selects normal for the next competition.
    fake->player.difficultyLevel = 1;
    engine::LogCapture log;
    GenerateBotData first("7", "skocznia_7", true);
    EXPECT_FLOAT_EQ(first.difficultLevelInfo.zones[1], 0.8f);
    EXPECT_TRUE(log.Contains("DifficultyLevel: 0 id=1"));
    EXPECT_EQ(fake->player.difficultyLevel, 0);
    EXPECT_EQ(fake->saves, 1);
    GenerateBotData next("7", "skocznia_7", true);
    EXPECT_FLOAT_EQ(next.difficultLevelInfo.zones[1], 1.05f);
    EXPECT_EQ(fake->player.difficultyLevel, 1);

    // A tournament reads the profile but does not move it; a level without a section changes nothing.
    GenerateBotData tour("7", "skocznia_7", false);
    EXPECT_EQ(fake->player.difficultyLevel, 1);
    fake->player.characterLevel = 9;
    GenerateBotData none("7", "skocznia_7", true);
    EXPECT_EQ(none.difficultLevelInfo.zones[1], 1);
    EXPECT_EQ(fake->player.difficultyLevel, 1);
    // Two constructions moved the index and saved it; the tournament and the level without a
    // section added no save.
    EXPECT_EQ(fake->saves, 2);
}

TEST_F(GenerateBotDataFixture, ThePackagedListsHoldManyNamesAndLooks) {
    GameData* data = GameData::instance();
    ASSERT_NE(data, nullptr);
    EXPECT_GE(data->AINames.texts.size(), 200u);
    EXPECT_GE(data->AIAvatars.texts.size(), 5u);
    for (const auto& avatar : data->AIAvatars.texts) EXPECT_EQ(avatar.rfind("shop_helmet_", 0), 0u) << avatar;

    engine::LogCapture log;
    // Text that cannot be parsed gives an empty list and an error, while a non-string entry is
    // dropped without one, so the count stays at 1.
    EXPECT_TRUE(StringsContainer::FromJson("{\"texts\": [1, \"a\"", "broken").texts.empty());
    EXPECT_EQ(StringsContainer::FromJson("{\"texts\": [1, \"a\"]}", "mixed").texts, std::vector<std::string>{"a"});
    EXPECT_EQ(log.ErrorCount(), 1);
}
