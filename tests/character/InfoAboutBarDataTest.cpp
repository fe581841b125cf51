/*
 * Tests the development room's level bars: how they read prices, take payment, show points and
 * save. Write puts a price table into a temporary data folder and must come before Bar, which
 * builds a bar, binds it to a jumper's record and runs a frame so that it starts. Tests then tap
 * the button or call onBuy and compare the record, the currency and the points drawn. Skill bars
 * take unused points and equipment bars take coins. The last test instead buys through the room's
 * own panels.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "character/room/GetJumperInfoField.h"
#include "character/room/InfoAboutBarData.h"
#include "core/save/DES.h"
#include "core/ui/UiWidgets.h"
#include "core/save/SaveKeys.h"
#include "core/server/JsonDecoder.h"
#include "engine/io/DataFolder.h"
#include "engine/runtime/Log.h"
#include "jump/jumper/JumperController.h"
#include "jump/jumper/JumperStatistics.h"
#include "support/TempFolder.h"
#include "tests/character/DevelopmentRoomFixture.h"

namespace {

// Bars over price tables of the test's own, on the room's templates and the game's sounds.
class InfoAboutBarDataTest : public DevelopmentRoomTest {
public:
    InfoAboutBarDataTest() {
        std::filesystem::path root(prices.path());
        // The resource root moves to the temporary folder, so the game files still needed are
        // copied there first.
        std::filesystem::copy(SKIJUMP_DATA_DIR "/Languages", root / "Languages");
        std::filesystem::copy(SKIJUMP_DATA_DIR "/JumperStatisticsData.json", root / "JumperStatisticsData.json");
        engine::Resources::SetRoot(prices.path());
        Write("[jumpLevel]\nprice0=2\nprice1=3\nprice2=4\nprice3=50\nprice4=60\n"
              "[skiesLevel]\nprice0=100\nprice1=150\nprice2=200\nprice3=250\nprice4=300\n");
        AudioController::instance();
    }
    // The root leaves the temporary folder before that folder is deleted, and the shared
    // statistics are reset so that later tests don't keep values loaded from it.
    ~InfoAboutBarDataTest() override {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        JumperStatistics::Reset();
    }

    // Replaces the whole file, so a test that calls it loses the constructor's tables. The stream
    // closes at the end of the statement, before a bar can read.
    void Write(const std::string& text) { std::ofstream(std::filesystem::path(prices.path()) / "BarPrices.ini") << text; }
    // A bar as the panels have it: its right and middle parts, bound to a record, started.
    InfoAboutBarData* Bar(const std::string& field, InfoAboutBarData::BarType type, JumperData* jumper = nullptr,
                          const std::string& section = "") {
        // The two parts and the fields are set before the first frame, in which the bar starts.
        // The record is bound by reference, so a jumper passed in must outlive the bar; null means
        // the player's own.
        engine::GameObject* canvas = UiWidgets::ScreenCanvas("Canvas", nullptr, 20);
        engine::GameObject* o = UiWidgets::Child("Bar", canvas, {0, 0}, {870, 74});
        UiWidgets::Child("Bar_RightPart", o, {370, 0}, {120, 58});
        UiWidgets::Child("Bar_MiddlePart", o, {52, 0}, {528, 60});
        auto* bar = o->AddComponent<InfoAboutBarData>();
        bar->fieldName = field;
        bar->fileName = "BarPrices";
        bar->sectionToRead = section.empty() ? field : section;
        bar->barType = type;
        bar->InitializeJumperData(jumper ? *jumper : Holder().playerData.jumperData);
        Frames(1);
        return bar;
    }
    static std::vector<std::string> Points(InfoAboutBarData& bar) {
        std::vector<std::string> names;
        // Objects marked for destruction can still be among the children, so they are left out.
        for (engine::Transform* t : bar.middle->transform()->children())
            if (!t->gameObject()->isDestroying()) names.push_back(t->gameObject()->name());
        return names;
    }
    // A bar without prices may have no button, so a missing one counts as hidden.
    static bool ButtonShown(InfoAboutBarData& bar) { return bar.button && bar.button->activeSelf(); }
    static std::string ButtonText(InfoAboutBarData& bar) {
        return bar.button->GetComponentInChildren<engine::Text>(true)->text;
    }
    testing_support::TempFolder prices;
};

}  // namespace

// A missing key ends the table silently, while a bad one (2.5, 0 or -20) ends it with one error.
// Prices before that point stay: price0=1 with price1=2.5 gives {1}. A missing section is also an
// error.
TEST_F(InfoAboutBarDataTest, PriceTablesEndAtTheFirstMissingOrBadKeyAndNeverPastTen) {
    struct Case {
        const char* table;
        std::vector<int> prices;
        int errors;
    } cases[] = {
        {"[s]\nprice0=1\nprice1=2\nprice2=3\nprice3=4\nprice4=5\n", {1, 2, 3, 4, 5}, 0},
        {"[s]\nprice0=1\nprice1=2\nprice2=3\nprice3=4\nprice4=5\nprice5=6\nprice6=7\nprice7=8\nprice8=9\nprice9=10\n"
         "price10=11\nprice11=12\nprice12=13\n",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
        {"[s]\nprice0=1\nprice1=2\nprice3=4\n", {1, 2}, 0},
        {"[s]\nprice0=1\nprice1=2.5\nprice2=3\n", {1}, 1},
        {"[s]\nprice0=1\nprice1=0\n", {1}, 1},
        {"[s]\nprice0=-20\nprice1=3\n", {}, 1},
        {"[other]\nprice0=1\n", {}, 1},
    };
    for (const Case& c : cases) {
        Write(c.table);
        Me().jumpLevel = 0;
        engine::LogCapture log;
        InfoAboutBarData* bar = Bar("jumpLevel", InfoAboutBarData::BarType::SKILL, nullptr, "s");
        EXPECT_EQ(bar->prices, c.prices) << c.table;
        EXPECT_EQ(log.Count("Level bar"), c.errors) << c.table;
        EXPECT_EQ(ButtonShown(*bar), !c.prices.empty()) << c.table;
        // The whole canvas goes, and a frame passes, so that the next case starts without this
        // bar.
        engine::Destroy(bar->transform()->root()->gameObject());
        Frames(1);
    }
}

TEST_F(InfoAboutBarDataTest, TheButtonShowsTheNextPriceAndGoesAtTheLastLevel) {
    Me().unusedPoints = 200;
    InfoAboutBarData* bar = Bar("jumpLevel", InfoAboutBarData::BarType::SKILL);
    ASSERT_EQ(bar->button->name(), "Button");
    EXPECT_EQ(bar->button->transform()->parent(), bar->right->transform());
    // At level n the button shows prices[n]. The five purchases cost 119 of the 200 points, and
    // the fifth leaves no next price to show.
    for (int level = 0; level < 5; ++level) {
        EXPECT_TRUE(ButtonShown(*bar));
        EXPECT_EQ(ButtonText(*bar), std::to_string(bar->prices[static_cast<size_t>(level)]));
        Tap(bar->button.get());
        Frames(1);
        EXPECT_EQ(Me().jumpLevel, level + 1);
    }
    EXPECT_FALSE(ButtonShown(*bar));
    EXPECT_EQ(Me().unusedPoints, 200 - (2 + 3 + 4 + 50 + 60));
    // Called directly because the hidden button can't be tapped; 81 points remain, so it is the
    // end of the table that stops the purchase.
    bar->onBuy();
    EXPECT_EQ(Me().jumpLevel, 5) << "nothing past the table";
}

TEST_F(InfoAboutBarDataTest, TooFewPointsChangeNothing) {
    // Level 3 makes prices[3] = 50 the next price, ten more than the player has.
    Me().jumpLevel = 3;
    Me().unusedPoints = 40;
    InfoAboutBarData* bar = Bar("jumpLevel", InfoAboutBarData::BarType::SKILL);
    bar->onBuy();
    Seconds(1);
    EXPECT_EQ(Me().jumpLevel, 3);
    EXPECT_EQ(Me().unusedPoints, 40);
    EXPECT_EQ(ButtonText(*bar), "50");
}

TEST_F(InfoAboutBarDataTest, BuyingAnEquipmentLevelTakesCoinsAddsOnlyTheNewPointAndIsSaved) {
    Me().skiesLevel = 3;
    Holder().playerData.money = 1000;
    InfoAboutBarData* bar = Bar("skiesLevel", InfoAboutBarData::BarType::EQUIPMENT);
    Seconds(1.5);
    EXPECT_EQ(Points(*bar), (std::vector<std::string>{"Point0", "Point1", "Point2"}));
    // With the three opening points removed, anything drawn later comes from the purchase; a bar
    // that redrew its whole row would bring back Point0.
    for (engine::Transform* t : bar->middle->transform()->children()) engine::Destroy(t->gameObject());
    Frames(1);
    bar->onBuy();
    // Going from level 3 to 4 costs prices[3] = 250, which leaves 750.
    EXPECT_EQ(Holder().playerData.money, 750);
    EXPECT_EQ(Me().skiesLevel, 4);
    Seconds(0.5);
    ASSERT_EQ(Points(*bar), std::vector<std::string>{"Point3"});
    EXPECT_FLOAT_EQ(bar->middle->transform()->children()[0]->gameObject()->rectTransform()->anchoredPosition.x, 220);

    // Reads the file back from disk, since the record in memory would look right even if nothing
    // had been saved.
    auto text = engine::DataFolder::ReadText(UserPreferences::kFileName);
    ASSERT_TRUE(text);
    auto saved = JsonDecoder::FromJson<PlayerDataNew>(DES::DecryptFromBase64(*text, SaveKeys::UserPreferences()));
    EXPECT_EQ(saved.jumperData.skiesLevel, 4);
    EXPECT_EQ(saved.money, 750);
}

TEST_F(InfoAboutBarDataTest, OpeningAtLevelSixPopsSixPointsAtRisingPitches) {
    // Eight prices keep level 6 inside the table, so all six points belong to real levels.
    Write("[s]\nprice0=1\nprice1=1\nprice2=1\nprice3=1\nprice4=1\nprice5=1\nprice6=1\nprice7=1\n");
    Me().flightLevel = 6;
    InfoAboutBarData* bar = Bar("flightLevel", InfoAboutBarData::BarType::SKILL, nullptr, "s");
    // The six points share kPointAppearTime, so the first is due one sixth of it after a 0.3 s
    // delay.
    double first = 0.3 + InfoAboutBarData::kPointAppearTime / 6;
    // Whole hundredths avoid comparing floats: 1.05 may come out as 104.9999, and adding 0.5
    // before the cut gives 105.
    std::set<int> pitches;  // in hundredths
    // Bar has already run one frame, so the clock doesn't start at zero.
    double t = 1.0 / 60;
    while (t < 2) {
        engine.RunFrame(1.0 / 120);
        t += 1.0 / 120;
        // The margin of 0.02 s is a little over two of these 1/120 s steps, so a pop that lands a
        // step early doesn't fail the test.
        if (t < first - 0.02) {
            EXPECT_TRUE(Points(*bar).empty()) << t;
        }
        for (auto* s : AudioController::instance()->GetSounds())
            if (s->isPlaying() && s->gameObject()->name() == "snd_blob") {
                pitches.insert(static_cast<int>(s->pitch * 100 + 0.5f));
                s->Stop();  // a silent device never ends a clip: free it for the next pop
            }
    }
    EXPECT_EQ(Points(*bar), (std::vector<std::string>{"Point0", "Point1", "Point2", "Point3", "Point4", "Point5"}));
    EXPECT_EQ(pitches, (std::set<int>{100, 105, 110, 115, 120, 125}));
    bar->setEnabled(false);
    Frames(1);
    EXPECT_TRUE(Points(*bar).empty()) << "a disabled bar drops its points";
}

// The level goes to the member but the price of 2 comes from the player, 5 - 2 = 3. The member has
// no points, so a bar that charged the member would buy nothing.
TEST_F(InfoAboutBarDataTest, ATeamMembersSkillBarTakesThePlayersOwnPoints) {
    JumperData member;
    member.unusedPoints = 0;
    Me().unusedPoints = 5;
    InfoAboutBarData* bar = Bar("jumpLevel", InfoAboutBarData::BarType::SKILL, &member);
    bar->onBuy();
    EXPECT_EQ(member.jumpLevel, 1);
    EXPECT_EQ(member.unusedPoints, 0);
    EXPECT_EQ(Me().unusedPoints, 3);
    EXPECT_EQ(Me().jumpLevel, 0);
}

TEST_F(InfoAboutBarDataTest, LevelsOutsideTheTableReadNoPriceOutsideIt) {
    // A negative level counts as 0: the button shows price0, and buying sets the level to 1, not
    // -3.
    Me().jumpLevel = -4;
    Me().unusedPoints = 10;
    engine::LogCapture log;
    InfoAboutBarData* bar = Bar("jumpLevel", InfoAboutBarData::BarType::SKILL);
    EXPECT_EQ(ButtonText(*bar), "2");
    EXPECT_EQ(log.Count("negative level"), 1) << "once per bar";
    bar->onBuy();
    EXPECT_EQ(Me().jumpLevel, 1);

    // Level 9 lies past the five prices: the row is full, nothing is for sale, and the stored
    // level isn't cut down to 5.
    Me().skiesLevel = 9;
    Holder().playerData.money = 5000;
    InfoAboutBarData* full = Bar("skiesLevel", InfoAboutBarData::BarType::EQUIPMENT);
    Seconds(2);
    EXPECT_EQ(Points(*full).size(), 5u) << "every socket full";
    EXPECT_FALSE(ButtonShown(*full));
    full->onBuy();
    EXPECT_EQ(Me().skiesLevel, 9);
    EXPECT_EQ(Holder().playerData.money, 5000);
}

TEST_F(InfoAboutBarDataTest, ABoughtGlovesLevelSpeedsTheJumperOffTheBench) {
    // This table replaces the constructor's, so gloves have a single level at 100 coins.
    Write("[glovesLevel]\nprice0=100\n");
    Holder().playerData.money = 500;
    JumperStatistics::Reset();
    engine::GameObject* jumper = engine::GameObject::Create("Jumper");
    auto* controller = jumper->AddComponent<JumperController>();
    controller->SetJumperStatisticsFromJumperData(Me());
    float before = controller->onLeaveBenchInitialVelocity;
    Bar("glovesLevel", InfoAboutBarData::BarType::EQUIPMENT)->onBuy();
    // The controller takes its values from the record when this is called, so it must be called
    // again after the purchase.
    controller->SetJumperStatisticsFromJumperData(Me());
    EXPECT_EQ(Me().glovesLevel, 1);
    EXPECT_GT(controller->onLeaveBenchInitialVelocity, before);
}

TEST_F(InfoAboutBarDataTest, TheInfoLabelFollowsItsFieldEverySecond) {
    engine::GameObject* canvas = UiWidgets::ScreenCanvas("Canvas", nullptr, 20);
    engine::GameObject* o = UiWidgets::Child("Info", canvas, {0, 0}, {100, 40});
    auto* text = UiWidgets::Label(o, "", 20, UiWidgets::kInk, false);
    o->AddComponent<GetJumperInfoField>()->fieldName = "bootsLevel";
    Me().bootsLevel = 2;
    Frames(1);
    EXPECT_EQ(text->text, "2");
    Me().bootsLevel = 3;
    // Half a second in, the label still shows the old value; 0.6 s more makes 1.1 s, past the
    // one-second refresh.
    Seconds(0.5);
    EXPECT_EQ(text->text, "2");
    Seconds(0.6);
    EXPECT_EQ(text->text, "3");
}

// The room's panels with levels bought through their buttons; the counters follow each purchase.
// With SKIJUMP_SHOTS set, the pictures of the docs are kept.
TEST_F(DevelopmentRoomTest, PurchasesInTheRoomRefreshItsCounters) {
    // The record is filled before the room opens, so its panels start from these values.
    Holder().playerData.money = 1000;
    Me().unusedPoints = 3;
    Me().characterLevel = 7;
    Me().currentExp = 380;
    Me().travelDistance = 12480.4f;
    OpenRoom();
    Picture("devroom-data");
    Picture("development-room");
    TapNamed("OutfitsButton");
    Seconds(1);
    Picture("devroom-outfits");
    PressBack();
    Seconds(1);
    TapNamed("SkillsButton");
    Seconds(1);
    // Named finds one object called Button, here that of the jump level bar. Two levels cost 2 of
    // the 3 points, so the counter must show 1.
    for (int i = 0; i < 2; ++i) {
        Tap(Named("Button"));
        Seconds(0.6);
    }
    EXPECT_EQ(Me().jumpLevel, 2);
    EXPECT_EQ(Named("PointsText")->GetComponent<engine::Text>()->text, "1");
    Seconds(1);
    Picture("devroom-skills");
    PressBack();
    Seconds(1);
    TapNamed("EquipmentButton");
    Seconds(1);
    // Three ski levels cost 470 in all, which takes the 1000 coins down to 530.
    for (int i = 0; i < 3; ++i) {
        Tap(Named("Button"));
        Seconds(0.6);
    }
    EXPECT_EQ(Me().skiesLevel, 3);
    EXPECT_EQ(Named("MoneyText")->GetComponent<engine::Text>()->text, "530");
    Seconds(1);
    Picture("devroom-equipment");
}
