/*
 * Follows loot box assets from INI text to drawn prizes: sections become entries with whole-number
 * shares, shares and ranges are checked, and the boxes that survive are used for draws. The
 * fixture tests write a drop file and an info file for a type, or parse text in memory, and
 * compare the result with the error lines the log captured. That log is shared by a whole test, so
 * cases that check exact error lines clear it after writing and before loading. The LootBoxInfo
 * tests build the box directly and need no files. The closing tests go through the manager's
 * random roll and the packaged data.
 */
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "economy/LootBoxesLoader.h"
#include "economy/LootBoxesManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Random.h"

namespace {

// The chance is passed as text so that malformed values such as "lots" can be written. The
// defaults let a case name only what it varies, and since each result is a complete section, drop
// files are built by plain concatenation.
std::string Entry(const std::string& section, const std::string& chance, const std::string& value = "1",
                  const std::string& alternative = "0") {
    return "[" + section + "]\nchance_to_drop=" + chance + "\nvalue=" + value +
           "\nalternative_prize=" + alternative + "\n";
}
std::string RangeSection(int n, const std::string& keys) {
    return "[RANGE_" + std::to_string(n) + "]\n" + keys;
}
// Writes all four keys of a range; a test that needs one missing has to spell out the section text
// itself.
std::string Keys(int min, int max, int time = 60, int price = 10) {
    return "min=" + std::to_string(min) + "\nmax=" + std::to_string(max) +
           "\ntime_to_open=" + std::to_string(time) + "\nmoney_open_price=" + std::to_string(price) + "\n";
}
// 60 and 40 percent add up to exactly 100, so loading this list logs no share error. Tests that
// expect a clean log depend on that sum.
const std::string kWholeDrop = Entry("MONEY_1", "60", "100") + Entry("CARD_FOOT_1", "40", "2");
const std::string kGoodInfo =
    "[INFO]\nmoney_buy_price=150\n" + RangeSection(1, Keys(0, 4)) + RangeSection(2, Keys(5, 9));

// Keeps the order in which the lines were logged, so comparing against a list checks their order
// and number as well as their text. Lines of other levels are left out.
std::vector<std::string> ErrorLines(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
    return lines;
}

class LootBoxesLoaderTest : public EconomyTest {
  protected:
    // The catalogue is built first and the log cleared after it, so whatever the building logs
    // cannot be counted against the loader.
    LootBoxesLoaderTest() : skins(Catalogue()) { log.Clear(); }
    void WriteType(const std::string& type, const std::string& drop, const std::string& info) {
        Write("loot_boxes/" + type + "_DROP", drop);
        Write("loot_boxes/" + type + "_INFO", info);
    }
    // Runs only the section reader for one item type on text in memory. Nothing is written to
    // disk, and the check that shares add up to 100 percent is not part of this step.
    std::vector<ItemInfo> Entries(const std::string& text, ItemType type) const {
        return LootBoxesLoader(skins).LoadTypeData(engine::IniFile::Parse(text), type);
    }
    // Lists the types in the order the loader returns them, so a comparison also pins that order.
    std::vector<LootBoxType> Loaded() const {
        std::vector<LootBoxType> types;
        for (const LootBoxInfo& info : LootBoxesLoader(skins).LoadInfoAboutBoxes())
            types.push_back(info.lootBoxType);
        return types;
    }
    SkinsManager& skins;
};

TEST_F(LootBoxesLoaderTest, RejectedTypeLogsItsLinesAndTheOthersStillLoad) {
    struct Case {
        const char* name;
        std::string drop;  // of EPIC; COMMON and LEGENDARY are sound
        std::string info;
        std::vector<std::string> lines;
        bool loaded;
    };
    // Each refused case expects its own reason first and the general line last. With no assets at
    // all the ranges and the drop list are missing too, yet only the price line is expected: the
    // price is checked before both and ends the load. A bad drop list, in contrast, is logged and
    // the box is still kept.
    const Case cases[] = {
        {"no shop price",
         kWholeDrop,
         RangeSection(1, Keys(0, 4)),
         {"EPIC moneyBuyPrice == -1", "Can't load info about lootBox EPIC"},
         false},
        {"first range not from 0",
         kWholeDrop,
         "[INFO]\nmoney_buy_price=1\n" + RangeSection(1, Keys(1, 4)),
         {"RANGE_1 must have min == 0", "Can't load info about lootBox EPIC"},
         false},
        {"max below min",
         kWholeDrop,
         "[INFO]\nmoney_buy_price=1\n" + RangeSection(1, Keys(0, 4)) + RangeSection(2, Keys(5, 3)),
         {"RANGE_2 min > max", "Can't load info about lootBox EPIC"},
         false},
        {"a gap",
         kWholeDrop,
         "[INFO]\nmoney_buy_price=1\n" + RangeSection(1, Keys(0, 4)) + RangeSection(2, Keys(6, 9)),
         {"RANGE_1 and RANGE_2 dont have overlap values", "Can't load info about lootBox EPIC"},
         false},
        {"an overlap",
         kWholeDrop,
         "[INFO]\nmoney_buy_price=1\n" + RangeSection(1, Keys(0, 4)) + RangeSection(2, Keys(4, 9)),
         {"RANGE_1 and RANGE_2 dont have overlap values", "Can't load info about lootBox EPIC"},
         false},
        // The first range itself refused: no range at all.
        {"no range",
         kWholeDrop,
         "[INFO]\nmoney_buy_price=1\n" + RangeSection(1, "min=0\nmax=4\ntime_to_open=0\n"),
         {"RANGE_1 is missing or refused", "Can't load info about lootBox EPIC"},
         false},
        {"no assets at all",
         "",
         "",
         {"EPIC moneyBuyPrice == -1", "Can't load info about lootBox EPIC"},
         false},
        {"an empty drop list is kept",
         "",
         kGoodInfo,
         {"EPIC itemsInfo.Count == -1", "EPIC all items in this box have more or less than 100% (0%)"},
         true},
        {"sound", kWholeDrop, kGoodInfo, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two neighbours are sound in each case, so any error line found below must come from
        // EPIC, and their presence in the result shows that one refused type does not stop the
        // loop.
        WriteType("COMMON", kWholeDrop, kGoodInfo);
        WriteType("EPIC", c.drop, c.info);
        WriteType("LEGENDARY", kWholeDrop, kGoodInfo);
        log.Clear();
        std::vector<LootBoxType> expected{LootBoxType::COMMON, LootBoxType::LEGENDARY};
        // EPIC goes between the other two because boxes come back in the order COMMON, EPIC,
        // LEGENDARY.
        if (c.loaded) expected.insert(expected.begin() + 1, LootBoxType::EPIC);
        EXPECT_EQ(Loaded(), expected);
        EXPECT_EQ(ErrorLines(log), c.lines);
    }
}

// A percent becomes hundredths of a percent, rounded down: 12.5 gives 1250 and 33.333 gives 3333.
// For 0.29 the single precision product rounds to 29, while in double precision it stays just
// under 29 and would be floored to 28, so the type used in the calculation matters.
TEST_F(LootBoxesLoaderTest, ShareIsTheFlooredPercentTimesHundredInSinglePrecision) {
    struct Case {
        std::string second;  // MONEY_2, between two sound sections
        std::vector<int> shares;
    };
    // MONEY_1 gives 1000 and MONEY_3 gives 500, so a result of only 1000 shows that reading
    // stopped at MONEY_2 instead of skipping it. 0.004 percent is refused because 0.4 is floored
    // to a share of 0. The last case has no MONEY_2 at all, and that gap in the numbering ends the
    // run the same way.
    const Case cases[] = {
        {Entry("MONEY_2", "12.5"), {1000, 1250, 500}},
        {Entry("MONEY_2", "0.29"), {1000, 29, 500}},  // 28 in double precision
        {Entry("MONEY_2", "33.333"), {1000, 3333, 500}},
        {Entry("MONEY_2", "0.01"), {1000, 1, 500}},
        // Each of these ends the run: MONEY_3 is never read.
        {Entry("MONEY_2", "0.004"), {1000}},
        {Entry("MONEY_2", "-5"), {1000}},
        {Entry("MONEY_2", "lots"), {1000}},
        {Entry("MONEY_2", "1e30"), {1000}},
        {Entry("MONEY_2", "5", "-1"), {1000}},
        {"[MONEY_2]\nchance_to_drop=5\nvalue=1\n", {1000}},
        {"[MONEY_2]\nvalue=1\nalternative_prize=0\n", {1000}},
        {"", {1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        std::vector<int> shares;
        for (const ItemInfo& item :
             Entries(Entry("MONEY_1", "10") + c.second + Entry("MONEY_3", "5"), ItemType::MONEY))
            shares.push_back(item.chanceToDrop);
        EXPECT_EQ(shares, c.shares);
    }
    // The log has not been cleared since the fixture was built, so this covers the whole table: a
    // refused section ends the run without an error line.
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(LootBoxesLoaderTest, FixedSkinIdsMustBeInTheCatalogue) {
    // Value 44 is refused and ends the run, so the third helmet is not read although its id 2 is
    // one the loader accepts.
    const std::string drop = Entry("CONST_HELMET_1", "5", "1", "70") + Entry("CONST_HELMET_2", "5", "44") +
                             Entry("CONST_HELMET_3", "5", "2");
    std::vector<ItemInfo> helmets = Entries(drop, ItemType::CONST_HELMET);
    ASSERT_EQ(helmets.size(), 1u);
    EXPECT_EQ(helmets[0], ItemInfo(ItemType::CONST_HELMET, 500, 1, 70));

    LootBoxesLoader loader(skins);
    struct Case {
        ItemType type;
        int value;
        bool ok;
    };
    // Ids are checked per type: 3 is refused for a foot but accepted for a torso. The random types
    // accept their value without a catalogue entry. MONEY and XP name no skin and give false, even
    // though money entries with value 1 load normally, so this answer must not be used to filter
    // them.
    const Case cases[] = {
        {ItemType::CONST_FOOT, 2, true},
        {ItemType::CONST_FOOT, 3, false},
        {ItemType::CONST_TRAIL, 2, true},
        {ItemType::CONST_TORSO, 3, true},
        {ItemType::CONST_TORSO, 9, false},
        {ItemType::CONST_SET, 6, true},
        {ItemType::CONST_SET, 1, false},
        {ItemType::RANDOM_ELITE_SET, 0, true},
        {ItemType::RANDOM_NORMAL_FOOT, 99, true},  // only a picture id
        {ItemType::MONEY, 1, false},
        {ItemType::XP, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loader.IsSkinValidationOK(c.type, c.value), c.ok) << ItemTypeName(c.type) << " " << c.value;
}

TEST_F(LootBoxesLoaderTest, DropListIsSortedByShareKeepingTypeThenSectionOrderForEqualShares) {
    // The chances add up to 100, so no error is logged. CARD_FOOT leads with 4000 and MONEY_1
    // follows with 2000; the other four tie at 1000 and fall back to type order, which puts XP
    // last although it is written first. The value 7 tells the second money entry from the first.
    WriteType("COMMON",
              Entry("XP_1", "10") + Entry("CONST_HELMET_1", "10", "2") + Entry("CARD_FOOT_1", "40") +
                  Entry("DIAMONDS_1", "10") + Entry("MONEY_1", "20") + Entry("MONEY_2", "10", "7"),
              kGoodInfo);
    std::optional<LootBoxInfo> info = LootBoxesLoader(skins).LoadLootBoxType(LootBoxType::COMMON);
    ASSERT_TRUE(info);
    std::vector<std::pair<ItemType, int>> order;
    for (const ItemInfo& item : info->itemsInfo) order.emplace_back(item.itemType, item.value);
    EXPECT_EQ(order, (std::vector<std::pair<ItemType, int>>{{ItemType::CARD_FOOT, 1},
                                                            {ItemType::MONEY, 1},
                                                            {ItemType::MONEY, 7},
                                                            {ItemType::DIAMONDS, 1},
                                                            {ItemType::CONST_HELMET, 2},
                                                            {ItemType::XP, 1}}));
    EXPECT_EQ(info->moneyBuyPrice, 150);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(LootBoxesLoaderTest, SharesNotAddingUpToAllAreLoggedButKept) {
    struct Case {
        std::string drop;
        std::string percent;
    };
    // The sum is taken from the floored shares, not from the text: 0.009 percent becomes 0 and is
    // dropped, leaving 9999, printed as 99.99. In the last case 5050 and 5000 make 10050, printed
    // as 100.5 without a trailing zero.
    const Case cases[] = {
        {Entry("MONEY_1", "99.99") + Entry("DIAMONDS_1", "0.009"), "99.99"},
        {Entry("MONEY_1", "99.5"), "99.5"},
        {Entry("MONEY_1", "50.5") + Entry("DIAMONDS_1", "50"), "100.5"},
    };
    for (const Case& c : cases) {
        WriteType("COMMON", c.drop, kGoodInfo);
        log.Clear();
        EXPECT_TRUE(LootBoxesLoader(skins).LoadLootBoxType(LootBoxType::COMMON));
        EXPECT_EQ(ErrorLines(log),
                  std::vector<std::string>{"COMMON all items in this box have more or less than 100% (" +
                                           c.percent + "%)"});
    }
}

TEST_F(LootBoxesLoaderTest, RangesEndSilentlyAtTheFirstIncompleteSection) {
    LootBoxesLoader loader(skins);
    const std::string two = RangeSection(1, Keys(0, 4, 60, 5)) + RangeSection(2, Keys(5, 9, 3600, 40));
    struct Case {
        const char* name;
        std::string third;
    };
    const Case cases[] = {
        {"no open price", RangeSection(3, "min=10\nmax=20\ntime_to_open=60\n")},
        {"no time", RangeSection(3, "min=10\nmax=20\nmoney_open_price=5\n")},
        {"no bounds", RangeSection(3, "time_to_open=60\nmoney_open_price=5\n")},
        {"only a max", RangeSection(3, "max=20\ntime_to_open=60\nmoney_open_price=5\n")},
        {"a zero time", RangeSection(3, Keys(10, 20, 0, 5))},
        {"a numbering gap", RangeSection(4, Keys(10, 20))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sound RANGE_4 always follows the broken third section. If the reader skipped bad
        // sections instead of stopping, that range would turn up in the result.
        std::vector<Range> ranges =
            loader.LoadRanges(engine::IniFile::Parse(two + c.third + RangeSection(4, Keys(21, 30))));
        EXPECT_EQ(ranges, (std::vector<Range>{{0, 4, 60, 5}, {5, 9, 3600, 40}}));
    }
    // Not even a warning is logged, because a missing or incomplete section is the normal way for
    // the list to end.
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST(LootBoxInfo, RangeLookupFallsBackToTheLastRange) {
    // A count of 12 lies past the last range, so GetRange returns nothing, while the time and
    // price lookups use the last range and give 3600 and 40. The largest 32-bit unsigned count
    // gets the same price.
    LootBoxInfo info(LootBoxType::EPIC, {}, 100, {{0, 4, 60, 5}, {5, 9, 3600, 40}});
    EXPECT_EQ(info.GetRange(0), Range(0, 4, 60, 5));
    EXPECT_EQ(info.GetRange(5), Range(5, 9, 3600, 40));
    EXPECT_EQ(info.GetRange(12), std::nullopt);
    EXPECT_EQ(info.GetTimeToOpenBox(4), 60.0);
    EXPECT_EQ(info.GetTimeToOpenBox(12), 3600.0);
    EXPECT_EQ(info.GetMoneyOpenPrice(12), 40);
    EXPECT_EQ(info.GetMoneyOpenPrice(4294967295u), 40);
}

TEST(LootBoxInfo, DropWalk) {
    const ItemInfo a(ItemType::MONEY, 5000, 100, 0), b(ItemType::DIAMONDS, 3000, 1, 0),
        c(ItemType::CARD_SET, 2000, 1, 0);
    // The running sums of the shares are 5000, 8000 and 10000, and each upper bound belongs to its
    // own entry: 5000 still gives the first item and 5001 the second. Rolls at or below 0 give the
    // first item, rolls of 10000 or more the last.
    LootBoxInfo whole(LootBoxType::COMMON, {a, b, c}, 100, {{0, 0, 60, 5}});
    struct Case {
        int r;
        std::optional<ItemInfo> item;
    };
    const Case cases[] = {{-3, a},   {0, a},    {1, a},    {5000, a},  {5001, b},
                          {8000, b}, {8001, c}, {9999, c}, {10000, c}, {20000, c}};
    for (const Case& k : cases) EXPECT_EQ(whole.GetRandomItemInLootBox(k.r), k.item) << k.r;

    // Shares ending short of r give nothing, except at the ends.
    LootBoxInfo shortList(LootBoxType::COMMON, {a, b}, 100, {{0, 0, 60, 5}});
    // These two shares end at 8000, so 8001 runs off the list, while 10000 is treated as the upper
    // end and gives the last item.
    EXPECT_EQ(shortList.GetRandomItemInLootBox(8001), std::nullopt);
    EXPECT_EQ(shortList.GetRandomItemInLootBox(10000), b);
    // An empty list has no first item to give, so the shortcut for low rolls must not apply to it.
    EXPECT_EQ(LootBoxInfo().GetRandomItemInLootBox(0), std::nullopt);
}

TEST_F(LootBoxesLoaderTest, RollDrawsBothEndsOfTheRange) {
    // With shares 9999 and 1, the second entry comes only from r = 10000.
    WriteType("COMMON", Entry("MONEY_1", "99.99") + Entry("DIAMONDS_1", "0.01"), kGoodInfo);
    LootBoxesManager* manager = LootBoxesManager::instance();
    engine.RunFrame(1.0 / 60);
    ASSERT_NE(manager->GetLootBoxType(LootBoxType::COMMON), nullptr);
    EXPECT_EQ(manager->GetLootBoxType(LootBoxType::EPIC), nullptr);
    // A fixed seed repeats the same draws on each run, so the bounds below cannot fail by chance.
    engine::Random::InitState(5);
    int diamonds = 0;
    for (int i = 0; i < 100000; ++i) {
        std::optional<ItemInfo> item = manager->GetRandomItemInLootBox(LootBoxType::COMMON);
        ASSERT_TRUE(item);
        diamonds += item->itemType == ItemType::DIAMONDS;
    }
    // A roll over 0 to 10000 with both ends included has 10001 outcomes, one of which reaches the
    // second entry. If the upper end were left out, this count would be zero.
    EXPECT_GT(diamonds, 0);
    EXPECT_LT(diamonds, 40);  // about 10 in 100000
    EXPECT_EQ(manager->GetRandomItemInLootBox(LootBoxType::EPIC), std::nullopt);
}

TEST_F(LootBoxesLoaderTest, PackagedAssetsLoadCleanly) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::SpriteLibrary::SetRoot(SKIJUMP_DATA_DIR "/Sprites");  // the catalogue checks every picture
    SkinsManager& packaged = *SkinsManager::instance();
    // Both roots are switched before this load, so the catalogue is rebuilt from the packaged
    // files. The log is cleared afterwards to leave only what the box loader reports.
    packaged.Load();
    log.Clear();
    std::vector<LootBoxInfo> boxes = LootBoxesLoader(packaged).LoadInfoAboutBoxes();
    EXPECT_EQ(ErrorLines(log), std::vector<std::string>{});
    // Stops the test on a wrong count, because the checks at the end index up to boxes[2].
    ASSERT_EQ(boxes.size(), 3u);
    for (const LootBoxInfo& box : boxes) {
        SCOPED_TRACE(LootBoxTypeName(box.lootBoxType));
        int sum = 0;
        for (const ItemInfo& item : box.itemsInfo) {
            sum += item.chanceToDrop;
            // 50 hundredths is half a percent, so packaged chances must be multiples of 0.5.
            EXPECT_EQ(item.chanceToDrop % 50, 0);
            // Only what the reveal lays out.
            EXPECT_NE(item.itemType, ItemType::XP);
            EXPECT_NE(item.itemType, ItemType::CARD_GOLD_HILL);
            // Depends on the RANDOM_NORMAL types lying next to each other in the enum, from FOOT
            // to SET.
            EXPECT_FALSE(item.itemType >= ItemType::RANDOM_NORMAL_FOOT &&
                         item.itemType <= ItemType::RANDOM_NORMAL_SET);
        }
        EXPECT_EQ(sum, 10000);
        EXPECT_GT(box.moneyBuyPrice, 0);
    }
    // Indexes follow load order, so 0 is COMMON and 2 is LEGENDARY. The first COMMON takes a
    // minute and the next at least an hour.
    EXPECT_EQ(boxes[0].GetTimeToOpenBox(0), 60.0);
    EXPECT_GE(boxes[0].GetTimeToOpenBox(1), 3600.0);
    EXPECT_EQ(boxes[2].GetTimeToOpenBox(0), 12 * 3600.0);
}

}  // namespace
