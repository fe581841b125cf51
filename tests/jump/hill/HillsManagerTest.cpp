/*
 * Checks how the hill and region catalogues are read from ini assets: numbered sections, defaults,
 * order, locks and translated names. The HillsCatalogue fixture writes a small set of assets, and
 * a test that needs other contents overwrites a file before building its first manager, because
 * names once loaded stay for later managers. HillsManager joins the main hills and the team hills
 * in one list, while a RegionsManager holds the regions of its game mode alone. The last two tests
 * read the packaged data instead and first forget what was loaded before.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "jump/hill/HillsManager.h"
#include "jump/hill/RegionsManager.h"
#include "tests/jump/TempAssets.h"

namespace {
// Holds the odd cases the tests rely on. Hill 6 has a construction point that is no number and a
// background section that does not exist; 6 and 7 share a position; the world of 8 belongs to no
// region. There is no hill 9 and no region 4, so what follows them is cut off, and regions 2 and 3
// share the id 1.
const char* kHills = R"(
[initial_hill]
value=5
[skocznia_5]
name=hill_a
prefab=hill_k95_hs106
constructionPoint=95
sprite=mini_normal
hillSize=106
worldName=world_b
lineScale=1.25
hillPositionInWorld=2
hill_preview_background=hill_prev_blue
hill_preview_style=hill_prev_style_classic
background_sprite=bg_day
[skocznia_6]
name=hill_b
worldName=world_b
hillPositionInWorld=1
constructionPoint=ninety
background_sprite=bg_missing
[skocznia_7]
name=hill_c
worldName=world_b
hillPositionInWorld=1
[skocznia_8]
name=hill_lost
worldName=world_nowhere
[skocznia_10]
name=after_the_gap
[bg_day]
sprite=Backgrounds/day
[region_1]
regionId=3
worldName=world_a
[region_2]
regionId=1
worldName=world_b
[region_3]
regionId=1
worldName=world_c
[region_5]
regionId=9
worldName=world_after_gap
)";

// Numbering starts at 1000, clear of the main hills. The world of these hills is listed only among
// the team regions.
const char* kTeamHills = R"(
[initial_hill]
value=1000
[skocznia_1000]
name=team_hill
worldName=world_team
[skocznia_1001]
name=duplicate
worldName=world_team
)";

class HillsCatalogue : public ::testing::Test {
protected:
    // The story regions and the backgrounds sit in hills.ini beside the hills, while the team
    // regions have a file of their own. Only hill_a and team_hill get a translation.
    void SetUp() override {
        assets.Write("Hills/hills.ini", kHills);
        assets.Write("Hills/team_mode_hills.ini", kTeamHills);
        assets.Write("Hills/team_mode_regions.ini", "[region_1]\nregionId=1\nworldName=world_team\n");
        assets.Write("Languages/Strings_English.ini", "[hill_a]\ntext=Hill A\n[team_hill]\ntext=Team Hill\n");
    }
    TempAssets assets;
};
}  // namespace

TEST_F(HillsCatalogue, ReadsEveryFieldWithItsDefaults) {
    HillsManager manager;
    const Hill* a = manager.GetHill(5);
    ASSERT_NE(a, nullptr);
    // The ini holds the key hill_a, and the English strings turn it into this name.
    EXPECT_EQ(a->name, "Hill A");
    EXPECT_EQ(a->prefab, "hill_k95_hs106");
    EXPECT_EQ(a->constructionPoint, 95);
    EXPECT_EQ(a->hillSize, 106);
    EXPECT_EQ(a->sprite, "mini_normal");
    EXPECT_FLOAT_EQ(a->lineScale, 1.25f);
    // The two preview names gain a folder in front. The background is looked up differently:
    // bg_day names a section, and that section's sprite is the path.
    EXPECT_EQ(a->hillPreviewBackground, "HillPreviews/hill_prev_blue");
    EXPECT_EQ(a->hillPreviewStyle, "HillPreviews/hill_prev_style_classic");
    EXPECT_EQ(a->backgroundSprite, "Backgrounds/day");

    const Hill* b = manager.GetHill(6);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->constructionPoint, 0);  // not a number
    EXPECT_EQ(b->prefab, "");
    // Hill 6 leaves out the scale and both preview keys, so these three values are the defaults.
    EXPECT_FLOAT_EQ(b->lineScale, 1.0f);
    EXPECT_EQ(b->hillPreviewBackground, "HillPreviews/hill_prev_green");
    EXPECT_EQ(b->hillPreviewStyle, "HillPreviews/hill_prev_style_special");
    EXPECT_EQ(b->backgroundSprite, "");  // names a missing section
}

TEST_F(HillsCatalogue, NumberingStartsAtTheInitialHillAndAGapEndsTheAsset) {
    HillsManager manager;
    std::vector<int> ids;
    for (const Hill& hill : manager.GetAllHills()) ids.push_back(hill.id);
    // Counting starts at 5 and stops at the absent 9. That ends the main asset alone: the team
    // asset then counts from its own start at 1000.
    EXPECT_EQ(ids, (std::vector<int>{5, 6, 7, 8, 1000, 1001}));
    // Hill 10 has a section, but it lies behind the gap.
    EXPECT_EQ(manager.GetHill(10), nullptr);
    EXPECT_EQ(manager.GetHill(4), nullptr);
}

TEST_F(HillsCatalogue, MissingInitialHillStartsAtZero) {
    // Replaces the fixture's asset, which has to happen before the manager is built.
    assets.Write("Hills/hills.ini", "[skocznia_0]\nname=zero\n[skocznia_1]\nname=one\n");
    HillsManager manager;
    ASSERT_NE(manager.GetHill(0), nullptr);
    ASSERT_NE(manager.GetHill(1), nullptr);
    EXPECT_EQ(manager.GetHill(1000)->name, "Team Hill");
}

TEST_F(HillsCatalogue, FirstLoadedOfTwoEqualIdsWins) {
    // Both assets now claim id 5. The main one is read first, so its hill is the one found.
    assets.Write("Hills/team_mode_hills.ini", "[initial_hill]\nvalue=5\n[skocznia_5]\nname=team_five\nworldName=world_team\n");
    HillsManager manager;
    EXPECT_EQ(manager.GetHill(5)->name, "Hill A");
}

TEST_F(HillsCatalogue, RegionOrderAndSortingKeepFileOrderOnTies) {
    HillsManager manager;
    std::vector<int> byPosition;
    for (const Hill& hill : manager.GetHillsSortedByHillPositionInWorld("world_b")) byPosition.push_back(hill.id);
    // Hills 6 and 7 tie at position 1 and keep their file order, and 5 follows at position 2. The
    // plain id list below is not sorted by position.
    EXPECT_EQ(byPosition, (std::vector<int>{6, 7, 5}));
    EXPECT_EQ(manager.GetHillsIds("world_b"), (std::vector<int>{5, 6, 7}));

    RegionsManager story(GameMode::Story);
    EXPECT_EQ(story.RegionsCount(), 3);  // region_4 is missing, so region_5 is never read
    std::vector<std::string> sorted;
    for (const Region& region : story.GetSortedRegionsById()) sorted.push_back(region.worldName);
    // The ids in file order are 3, 1, 1. Sorting puts world_b before world_c because it comes
    // first in the file.
    EXPECT_EQ(sorted, (std::vector<std::string>{"world_b", "world_c", "world_a"}));
    // Looking up a shared id gives the first region that has it; the second can still be reached
    // by its world name.
    EXPECT_EQ(story.GetRegion(1)->worldName, "world_b");
    EXPECT_EQ(story.GetRegion("world_c")->id, 1);
    EXPECT_EQ(story.GetRegion("world_team"), nullptr);
    RegionsManager team(GameMode::Team);
    EXPECT_EQ(team.RegionsCount(), 1);
    EXPECT_EQ(team.GetRegion("world_team")->id, 1);
}

TEST_F(HillsCatalogue, HillsOfNoRegionStayLockedButAreFound) {
    HillsManager manager;
    std::vector<int> unlocked;
    for (const Hill& hill : manager.GetUnlockedAllHills()) unlocked.push_back(hill.id);
    // The worlds of these hills are a story region or a team region. The world of hill 8 is
    // neither, so it is left out here but can still be looked up.
    EXPECT_EQ(unlocked, (std::vector<int>{5, 6, 7, 1000, 1001}));
    ASSERT_NE(manager.GetHill(8), nullptr);
    EXPECT_TRUE(manager.GetHill(8)->isLocked);
}

TEST_F(HillsCatalogue, NamesAreTranslatedOnceAtTheFirstLoad) {
    HillsManager first;
    // The strings change only after the first manager has loaded, so the second one shows whether
    // names are translated again.
    assets.Write("Languages/Strings_English.ini", "[hill_a]\ntext=Skocznia A\n");
    HillsManager second;
    EXPECT_EQ(second.GetHill(5)->name, "Hill A");
}

TEST_F(HillsCatalogue, MissingAssetsGiveEmptyCataloguesAndALogLine) {
    // Made after the fixture's assets, this empty set takes their place, so neither hills nor
    // regions are found.
    TempAssets empty;
    engine::LogCapture log;
    HillsManager manager;
    EXPECT_TRUE(manager.GetAllHills().empty());
    EXPECT_EQ(RegionsManager(GameMode::Story).RegionsCount(), 0);
    EXPECT_TRUE(log.Contains("Hills/hills"));
}

TEST(HillsCataloguePackaged, CareerOf26RegionsOf9HillsRisingToFlyingHills) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    // Drops what earlier tests loaded; otherwise the manager could still hold the fixture's small
    // catalogue.
    TempAssets::ForgetLoaded();
    engine::LogCapture log;
    HillsManager manager;
    RegionsManager story(GameMode::Story);
    ASSERT_EQ(story.RegionsCount(), 26);
    // Carried over from region to region and not reset, so K may stay equal but may not drop
    // anywhere from the first hill of the career to the last.
    int previousK = 0;
    for (const Region& region : story.GetSortedRegionsById()) {
        std::vector<Hill> hills = manager.GetHillsSortedByHillPositionInWorld(region.worldName);
        ASSERT_EQ(hills.size(), 9u) << region.worldName;
        for (const Hill& hill : hills) {
            EXPECT_LT(hill.id, 1000);
            EXPECT_GE(hill.constructionPoint, previousK);
            previousK = hill.constructionPoint;
            // For K 120 the hill size has to lie between 130.8 and 145.2.
            EXPECT_GE(hill.hillSize, hill.constructionPoint * 1.09);
            EXPECT_LE(hill.hillSize, hill.constructionPoint * 1.21);
            EXPECT_FALSE(hill.name.empty());
            EXPECT_FALSE(hill.isLocked);
        }
    }
    EXPECT_LE(manager.GetHill(0)->hillSize, 55);     // a small hill first
    // 26 regions of 9 hills make 234, so with ids counted from 0 the last is 233.
    EXPECT_GE(manager.GetHill(233)->hillSize, 185);  // a flying hill last
    for (const Hill& hill : manager.GetAllHills()) {
        // Ids from 1000 up are the team hills. The loop above covers the story regions only, so
        // their worlds are checked here.
        if (hill.id >= 1000) {
            EXPECT_NE(RegionsManager(GameMode::Team).GetRegion(hill.worldName), nullptr) << hill.id;
        }
    }
    EXPECT_GE(RegionsManager(GameMode::Team).RegionsCount(), 1);
    EXPECT_EQ(log.ErrorCount(), 0);
    // Leaves no packaged catalogue behind for a test that writes its own assets.
    TempAssets::ForgetLoaded();
}

// Every picture a shipped hill names is packaged and draws: a missing one shows a dark tile or the
// placeholder where the hill should be.
TEST(ShippedHillPictures, EveryPictureTheHillCataloguesNameIsPackagedAndDraws) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::SpriteLibrary::SetRoot(SKIJUMP_DATA_DIR "/Sprites");
    TempAssets::ForgetLoaded();
    HillsManager manager;
    // With an empty catalogue the loops below would check next to nothing and still pass.
    ASSERT_GT(manager.GetAllHills().size(), 200u);
    // Many hills can share a picture, and the set has each path tried once.
    std::set<std::string> named;
    for (const Hill& hill : manager.GetAllHills())
        for (const std::string& path : {hill.hillPreviewBackground, hill.hillPreviewStyle, hill.backgroundSprite,
                                        "HillsMiniature/" + hill.sprite, "Rivalry/" + hill.sprite + "_1",
                                        "Rivalry/" + hill.sprite + "_2"})
            named.insert(path);
    // A hill without its own preview names these.
    named.insert({"HillPreviews/hill_prev_green", "HillPreviews/hill_prev_style_special"});
    // Does not stop at the first failure, so one run lists every picture that cannot be loaded.
    for (const std::string& path : named) EXPECT_NE(engine::SpriteLibrary::TryLoad(path), nullptr) << path;
}
