// How a result bar presents a row, and where the standings list starts.
#include "ModesFixture.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Image.h"
#include "jump/competition/BotScore.h"
#include "modes/LoadMainMenu.h"
#include "modes/SummaryScreenInGameBarNew.h"
#include "modes/SummaryScreenInGameGUI.h"

namespace {
// One row of input, then what the bar must show for it. `first` holds the latest jump and `second`
// the one before it: a SERIES2 row with 120 and 125.5 expects "125.5 m" in `first` and "120.0 m"
// in `second`, while a SERIES1 row leaves `second` empty.
struct BarCase {
    RoundType round;
    int position;
    bool self;
    float dist1, dist2, score;
    const char* background;
    bool noQualify;
    // Set for a rival's row past the cut; the player's own row past the cut keeps white text.
    bool looseColour;
    const char* place;
    const char* second;
    const char* first;
    const char* value;
    bool medal;
    GameType game = GameType::SINGLEPLAYER;
};
}  // namespace

TEST_F(ModesTest, BarShowsEachKindOfRowAsItsRoundAsks) {
    // Distances show in half metres, and a quarter rounds up: 123.25 becomes "123.5 m" and 123.75
    // becomes "124.0 m". A value of -1 prints as a dash and a distance of -2 as "No jump", though
    // that row still prints its score of 50. Second place in SERIES2 gets a medal, but fourth
    // place there and first place in SHOW_GLOBAL_DATA do not.
    const BarCase cases[] = {
        {RoundType::SERIES1, 31, true, 90, 0, 100, "1st/player_no_qualify", true, false, "31", "", "90.0 m", "100.0", false},
        {RoundType::SERIES1, 32, false, 90, 0, 99, "1st/enemy_no_qualify", true, true, "32", "", "90.0 m", "99.0", false},
        {RoundType::ELIMINATIONS, 5, false, 123.25f, 0, 120, "1st/enemy_qualify", false, false, "5", "", "123.5 m", "120.0", false},
        {RoundType::ELIMINATIONS, 6, true, 123.75f, 0, 119, "1st/player_qualify", false, false, "6", "", "124.0 m", "119.0", false},
        {RoundType::SERIES2, 2, false, 120, 125.5f, 250.4f, "2nd/enemy_qualify", false, false, "2", "120.0 m", "125.5 m", "250.4", true},
        {RoundType::SERIES2, 4, false, 120, 118, 240, "2nd/enemy_qualify", false, false, "4", "120.0 m", "118.0 m", "240.0", false},
        {RoundType::SHOW_GLOBAL_DATA, 1, true, 120, 118, 360, "general/player_qualify", false, false, "1", "", "", "360", false},
        // An online room's classification holds point totals, one decimal on every row, without the
        // float noise of a sum of series points.
        {RoundType::SHOW_GLOBAL_DATA, 2, false, 49, 51, 224.2f, "general/enemy_qualify", false, false, "2", "", "", "224.2", false, GameType::FRIENDS_GAME},
        {RoundType::SHOW_GLOBAL_DATA, 3, false, 49, 51, 224, "general/enemy_qualify", false, false, "3", "", "", "224.0", false, GameType::FAST_GAME},
        {RoundType::SHOW_GLOBAL_DATA, 4, false, 49, 51, 198, "general/enemy_qualify", false, false, "4", "", "", "198.0", false, GameType::ONLINE_TOURNAMENT},
        {RoundType::SERIES1, 7, false, -1, -1, -1, "1st/enemy_qualify", false, false, "-", "", "-", "-", false},
        {RoundType::SERIES2, 8, false, -2, -2, 50, "2nd/enemy_qualify", false, false, "No jump", "No jump", "No jump", "50.0", false},
        {RoundType::END_GAME, 9, false, 120, 118, 240, "", false, false, "9", "120.0 m", "118.0 m", "240.0", false},
    };
    engine.LoadScene("MainMenu");
    // One bar serves all the cases, so InitBarObject must also overwrite what the previous row
    // left behind, such as its texts or the no-qualify image.
    auto* bar = engine::Instantiate(ModesTemplates::kBarTemplate)->GetComponent<SummaryScreenInGameBarNew>();
    for (const BarCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << ToString(c.round) << " place " << c.position);
        PlayerScore row;
        row.playerName = c.self ? "Ola" : "Bot";
        row.position = c.position;
        row.dist1 = c.dist1;
        row.dist2 = c.dist2;
        row.score = c.score;
        // With 30, places 31 and 32 fall just outside the SERIES1 cut; the rows of the other
        // rounds all lie well inside 50.
        int cut = c.round == RoundType::SERIES1 ? 30 : 50;
        bar->InitBarObject(row, "Ola", cut, c.round, c.game, " m", nullptr);
        EXPECT_EQ(bar->ShownBackground(), c.background);
        EXPECT_EQ(bar->barNoQualifyImage->activeSelf(), c.noQualify);
        EXPECT_EQ(bar->playerName->color, c.looseColour ? SummaryScreenInGameBarNew::kLooseTextColor : engine::Color::white());
        EXPECT_EQ(bar->position->text, c.place);
        EXPECT_EQ(bar->second->text, c.second);
        EXPECT_EQ(bar->first->text, c.first);
        EXPECT_EQ(bar->value->text, c.value);
        EXPECT_EQ(bar->medal->sprite != nullptr && bar->medal->color.a == 1, c.medal);
        // Cleared by hand so that this row's medal cannot satisfy the check for a later one.
        bar->medal->sprite = nullptr;
    }
}

TEST_F(ModesTest, StandingsListStartsTwoRowsAboveThePlayerOrAtItsEnd) {
    engine.LoadScene("MainMenu");
    auto* list = engine::Instantiate(SummaryScreenInGameController::kTemplate)->GetComponent<SummaryScreenInGameGUI>();
    // Names count from 0 and positions from 1, so "P6" sits at index 6 in 7th place.
    auto field = [](int n) {
        std::vector<PlayerScoreRef> rows;
        for (int i = 0; i < n; ++i) {
            rows.push_back(std::make_shared<PlayerScore>());
            rows.back()->playerName = "P" + std::to_string(i);
            rows.back()->position = i + 1;
        }
        return rows;
    };
    // The start is the player's index less two: 6 gives 4 and 40 gives 38. "P7" would start at 5,
    // too near the end of ten rows, so the list is filled from its end instead. A name that is not
    // in the list starts it at the top.
    struct Case {
        int rows;
        const char* name;
        const char* logged;
    } cases[] = {{10, "P6", "RefillCells(4)"},
                 {10, "P7", "RefillCellsFromEnd(0)"},
                 {10, "nobody", "RefillCells(0)"},
                 {75, "P40", "RefillCells(38)"}};
    for (const Case& c : cases) {
        // A fresh capture for each case, so a refill logged for an earlier case cannot match.
        engine::LogCapture log;
        auto rows = field(c.rows);
        list->AddBars(&rows, c.name, 50, RoundType::ELIMINATIONS, GameType::SINGLEPLAYER);
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    }
    // AddBars receives the address of the rows, so this vector stays alive through the frame and
    // the lookups below.
    auto rows = field(75);
    list->AddBars(&rows, "P40", 50, RoundType::ELIMINATIONS, GameType::SINGLEPLAYER);
    Frame();
    EXPECT_EQ(list->scroll->shownRows().front(), 38);
    // Index 75 is one past the last row; both ends of the range must answer with null.
    EXPECT_EQ(list->GetPlayerScore(75), nullptr);
    EXPECT_EQ(list->GetPlayerScore(-1), nullptr);
}

TEST(LoadMainMenu, EnglishPlacesTakeTheirOrdinalSuffix) {
    // 11, 12 and 13 take "th" in spite of their last digit, and so do 111 and 112, so the last two
    // digits decide. 21, 22 and 101 go back to the last digit alone.
    const std::pair<int, const char*> cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"},
                                                 {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"},
                                                 {111, "111th"}, {112, "112th"}, {101, "101st"}};
    for (auto [place, text] : cases) EXPECT_EQ(LoadMainMenu::GetEnglishPlace(place), text);
}
