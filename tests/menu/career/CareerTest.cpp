/*
 * Opens the main menu and walks its career pages as a player would: the country tiles, a region's
 * map, its hill buttons and back. Progress is prepared by writing places and flags into the
 * player's saved data, mostly before the scene loads, and the checks read the widgets or that same
 * data. Regions count from 1 but their saved scroll positions from 0, so region 3 uses entry 2.
 * The last active menu decides which page the scene opens with, so the fixture resets it before
 * and after each test.
 */
#include <gtest/gtest.h>

#include "core/state/LastActiveMenu.h"
#include "core/ui/UiWidgets.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "jump/hill/HillsManager.h"
#include "jump/hill/RegionsManager.h"
#include "menu/MenuServices.h"
#include "menu/career/MainMenuMapController.h"
#include "menu/career/UIStoryModeController.h"
#include "tests/menu/MenuFixture.h"

namespace {

using Menu = LastActiveMenu::Menu;

// Friends' messages as a test scripts them: a count per hill.
class MessagesServices : public MenuServices {
public:
    std::map<int, int> messages;
    int MessagesForHillsCount(const std::vector<int>& ids) override {
        int n = 0;
        // The count is tested first because the index operator would insert an entry for each hill
        // asked about, and the map could then never be found empty after a removal.
        for (int id : ids) n += messages.count(id) ? messages[id] : 0;
        return n;
    }
    void RemoveMessageForHill(int id) override { messages.erase(id); }
};

class CareerTest : public MenuTest {
public:
    std::shared_ptr<MessagesServices> services = std::make_shared<MessagesServices>();
    CareerTest() {
        engine::Settings::Get().Set("server.baseAddress", "http://127.0.0.1:9/");
        // This state is global and outlives the fixture; a value left by another test would make
        // the menu open on a different page.
        LastActiveMenu::Set(Menu::None);
        Holder().EnsureLoaded();
        MenuServices::Install(services);
    }
    ~CareerTest() override {
        LastActiveMenu::Set(Menu::None);
    }
    void Open() {
        // May be called again within a test. The scene is then built anew, so widget pointers
        // taken earlier must be fetched again.
        engine.LoadScene("MainMenu");
        Seconds(0.8);
    }
    // Passing true also finds the page while it is hidden, which these tests need after switching.
    // The scene must be open, since the result is dereferenced unchecked.
    UIStoryModeController& section() { return *engine::FindObjectOfType<UIStoryModeController>(true); }
    MainMenuMapController& map() { return *engine::FindObjectOfType<MainMenuMapController>(true); }
    UIStoryModeCountry& tile(int region) { return *section().Tile(region); }
    // The buttons belong to a region's map, so a region has to be selected before one can be
    // found.
    engine::GameObject* HillButton(int id) { return engine::GameObject::Find("Hill_" + std::to_string(id)); }
    // Returns the counts in the order the tile shows them, best medal first; the length depends on
    // the region's results.
    std::vector<int> MedalCounts(int region) {
        std::vector<int> out;
        for (auto* m : tile(region).gameObject()->GetComponentsInChildren<UIStoryModeMedal>(true)) out.push_back(m->count);
        return out;
    }
    int FirstHill(int region) {
        return HillsManager().GetHillsSortedByHillPositionInWorld(RegionsManager(GameMode::Story).GetRegion(region)->worldName)[0].id;
    }
};

TEST_F(CareerTest, TilesFollowTheCatalogueWithNamesFlagsMedalsAndPaddedPositions) {
    auto& levels = Holder().playerData.unlockedLevels;
    // Region 2's hills: 1st, 1st (two gold); region 3: gold, silver, silver; region 4: one bronze; 5: a 4th.
    auto ids = [](int region) { return HillsManager().GetHillsIds(RegionsManager(GameMode::Story).GetRegion(region)->worldName); };
    // Hills have numeric ids, but their best places are stored under the id as a string.
    auto place = [&](int hill, int best) { levels.SetBestRankingPosition(std::to_string(hill), best); };
    place(ids(2)[0], 1), place(ids(2)[1], 1);
    place(ids(3)[0], 1), place(ids(3)[1], 2), place(ids(3)[2], 2);
    place(ids(4)[0], 3);
    place(ids(5)[0], 4);
    Holder().playerData.countriesScrollRectPosition.clear();
    Open();
    const auto& regions = RegionsManager(GameMode::Story).GetRegions();
    auto tiles = section().gameObject()->GetComponentsInChildren<UIStoryModeCountry>(true);
    ASSERT_EQ(tiles.size(), regions.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i]->GetRegionId(), regions[i].id);
        EXPECT_EQ(tiles[i]->countryUI->countryNameText->text, UiWidgets::Text(regions[i].worldName));
        EXPECT_TRUE(tiles[i]->countryUI->countryFlagImage->enabled()) << regions[i].worldName;
    }
    EXPECT_EQ(tile(1).countryUI->countryFlagImage->sprite->name, "es");
    EXPECT_EQ(MedalCounts(1), (std::vector<int>{0, 0, 0}));
    // In these cases the list ends at the worst medal won: two golds give {2}, a gold and two
    // silvers {1, 2}, a single bronze {0, 0, 1}. Without a medal all three are shown as zero.
    EXPECT_EQ(MedalCounts(2), (std::vector<int>{2}));
    EXPECT_EQ(MedalCounts(3), (std::vector<int>{1, 2}));
    EXPECT_EQ(MedalCounts(4), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(MedalCounts(5), (std::vector<int>{0, 0, 0}));
    auto* two = tile(2).medalsPanel->countryMedalsUI.get();
    // The fewer medals a tile shows, the larger they are: 1.2 for one, 1.0 for two, 0.75 for
    // three.
    EXPECT_FLOAT_EQ(two->medals[0]->transform()->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(tile(3).medalsPanel->countryMedalsUI->medals[1]->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(tile(4).medalsPanel->countryMedalsUI->medals[2]->transform()->localScale().x, 0.75f);
    EXPECT_EQ(tile(4).medalsPanel->countryMedalsUI->medals[2]->kind, MEDAL_TYPE::BRONZE);
    // The cleared list has been filled up with zeros to 26 entries.
    EXPECT_EQ(Holder().playerData.countriesScrollRectPosition, std::vector<float>(26, 0.0f));

    // Thirty saved entries stay as they are.
    Holder().playerData.countriesScrollRectPosition.assign(30, 0.25f);
    Open();
    EXPECT_EQ(Holder().playerData.countriesScrollRectPosition, std::vector<float>(30, 0.25f));
}

TEST(CountryFlags, ExactWorldNamesOnly) {
    engine::Engine engine;
    // The data directory has to be set before the flags are looked up.
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    auto& flags = CountryFlagsManager::Find();
    ASSERT_NE(flags.GetCountryFlag("world_norway"), nullptr);
    EXPECT_EQ(flags.GetCountryFlag("world_norway")->unlockedSprite, "Flags/no");
    EXPECT_EQ(flags.GetCountryFlag("team_world_japan")->unlockedSprite, "Flags/jp");
    EXPECT_EQ(flags.GetCountryFlag("World_Norway"), nullptr);
    EXPECT_EQ(flags.GetCountryFlag("world_atlantis"), nullptr);
    for (const Region& r : RegionsManager(GameMode::Story).GetRegions()) EXPECT_NE(flags.GetCountryFlag(r.worldName), nullptr) << r.worldName;
}

TEST_F(CareerTest, AFriendMessageRaisesOnlyItsRegionsBadgeAndTheHillsTapRemovesIt) {
    Open();
    int hill = FirstHill(2);
    // The message is in place before the event is raised, because the event carries no count and
    // the badges have to ask for it.
    services->messages[hill] = 1;
    FriendsActionsMessagesEvents::Get().OnFriendBeatRecordAction.Invoke();
    ASSERT_TRUE(tile(2).notificationObject);
    EXPECT_EQ(engine::GetComponentFromNamedChild<engine::Text>(tile(2).notificationObject.get(), "NotificationPanelText")->text, "1");
    EXPECT_FALSE(tile(1).notificationObject);
    EXPECT_FALSE(tile(3).notificationObject);
    tile(2).SelectCountry();
    Seconds(0.6);
    auto* button = HillButton(hill)->GetComponent<MapLevelButton>();
    // The bubble is made by hand, so that the tap meets a hill with a notification on it.
    button->recordNotification = engine::GameObject::Create("Bubble");
    button->OnButtonClick();
    Frames(1);
    EXPECT_TRUE(services->messages.empty());
    EXPECT_FALSE(tile(2).notificationObject);
}

TEST_F(CareerTest, BookmarksSwitchPagesAndTheActiveOneDoesNothing) {
    Open();
    auto& s = section();
    // None serves as a marker: if pressing the active bookmark wrote any menu type, it would show.
    LastActiveMenu::Set(Menu::None);
    s.OnMapButtonPressed();
    EXPECT_EQ(LastActiveMenu::LastMenuType(), Menu::None);  // already active: nothing at all
    s.OnCompetitionButtonPressed();
    EXPECT_EQ(LastActiveMenu::LastMenuType(), Menu::Competitions);
    EXPECT_TRUE(s.competitionPanel->activeSelf());
    EXPECT_FALSE(s.mapPanel->activeSelf());
    LastActiveMenu::Set(Menu::None);
    s.OnCompetitionButtonPressed();
    EXPECT_EQ(LastActiveMenu::LastMenuType(), Menu::None);
    s.OnMapButtonPressed();
    EXPECT_EQ(LastActiveMenu::LastMenuType(), Menu::Regions);
    EXPECT_TRUE(s.mapPanel->activeSelf());
}

TEST_F(CareerTest, ARegionsScrollPositionIsKeptAcrossARestart) {
    Open();
    tile(3).SelectCountry();
    Seconds(0.6);
    EXPECT_EQ(LastActiveMenu::LastMenuType(), Menu::Map);
    EXPECT_EQ(Globals::instance()->lastActiveMapRegion, 3);
    // Moved to the middle, a value that differs from the padded default of 0, so the check below
    // proves that it was saved.
    map().worldsScrollRect->setHorizontalNormalizedPosition(0.5f);
    PressBack();  // the map answers the back key: the country list again
    Seconds(0.6);
    EXPECT_TRUE(section().Shown());
    EXPECT_FALSE(map().Shown());
    EXPECT_NEAR(Holder().playerData.countriesScrollRectPosition[2], 0.5f, 1e-4);
    // A restart: the saved record is read again; the menu reopens nothing but the list, region 3 opens at 0.5.
    engine::Destroy(Holder().gameObject());
    Frames(1);
    Holder().EnsureLoaded();
    // With Map left in place the scene would reopen a region by itself; Regions makes it start
    // from the list.
    LastActiveMenu::Set(Menu::Regions);
    Open();
    tile(3).SelectCountry();
    Frames(2);
    EXPECT_NEAR(map().worldsScrollRect->horizontalNormalizedPosition(), 0.5f, 1e-3);
    // A saved position outside 0..1 is clamped.
    Holder().playerData.countriesScrollRectPosition[3] = 7;
    map().FadeOut();
    Seconds(0.6);
    // Region 4 reads entry 3, the 7 written above, and so opens at the far end, 1.
    tile(4).SelectCountry();
    Frames(2);
    EXPECT_NEAR(map().worldsScrollRect->horizontalNormalizedPosition(), 1.0f, 1e-3);
}

TEST_F(CareerTest, AfterACompetitionTheMenuReopensTheRegionLeft) {
    // Set after the fixture's reset and before the scene loads; together with the region below it
    // is all the menu needs to open the map without a tap.
    LastActiveMenu::Set(Menu::Map);
    Globals::instance()->lastActiveMapRegion = 7;
    Open();
    EXPECT_EQ(map().regionId, 7);
    EXPECT_NE(engine::GameObject::Find("Region_7(Clone)"), nullptr);
    EXPECT_FALSE(section().Shown());
}

TEST(MapLevelButtonLook, SpritesShadowsAndKPoints) {
    using D = MapLevelButton::DayTime;
    struct Case {
        bool boss;
        // Places 1 to 3 have a sprite of their own; from 4 up to the largest int the plain one is
        // used.
        int place;
        const char* sprite;
    } cases[] = {{false, 1, "Levels/normal_level_gold"}, {false, 2, "Levels/normal_level_silver"},
                 {false, 3, "Levels/normal_level_bronze"}, {false, 4, "Levels/normal_level"},
                 {false, 30, "Levels/normal_level"},      {false, 2147483647, "Levels/normal_level"},
                 {true, 1, "Levels/epic_level_gold"},      {true, 5, "Levels/epic_level"}};
    for (const Case& c : cases) EXPECT_EQ(MapLevelButton::ButtonSprite(c.boss, c.place), c.sprite);
    EXPECT_EQ(MapLevelButton::ShadowSprite(false, D::Night), "Levels/normal_level_shadow_night");
    EXPECT_EQ(MapLevelButton::ShadowSprite(false, D::Sunset), "Levels/normal_level_shadow_sunset");
    EXPECT_EQ(MapLevelButton::ShadowSprite(false, D::Day), "Levels/normal_level_shadow");
    EXPECT_EQ(MapLevelButton::ShadowSprite(true, D::Night), "Levels/epic_level_shadow_night");
    EXPECT_EQ(MapLevelButton::KPointText(false, 120), "K120");
    // A boss hill's text has a dash after the K, which the button test below relies on to
    // recognise it.
    EXPECT_EQ(MapLevelButton::KPointText(true, 120), "K-120");
}

TEST_F(CareerTest, ButtonsShowTheirMedalsColoursAndUnlockRule) {
    int first = FirstHill(1);
    Holder().playerData.unlockedLevels.SetBestRankingPosition(std::to_string(first), 2);
    Holder().playerData.animateNewLevelUnlock = true;
    Open();
    tile(1).SelectCountry();
    Frames(2);
    auto* button = HillButton(first)->GetComponent<MapLevelButton>();
    EXPECT_EQ(button->medalType, MEDAL_TYPE::SILVER);
    EXPECT_EQ(button->hillImage->sprite->name, "normal_level_silver");
    EXPECT_EQ(button->kPointText->color, button->secondPlaceTextColor);
    EXPECT_EQ(button->kPointText->text, "K" + std::to_string(HillsManager().GetHill(first)->constructionPoint));
    // Nine hills for nine buttons: no lock, the flag untouched.
    EXPECT_TRUE(Holder().playerData.animateNewLevelUnlock);
    for (auto* b : map().regionSpawned->GetComponentsInChildren<MapLevelButton>(true))
        EXPECT_FALSE(engine::FindDeepChildObject(b->gameObject(), "SnowLock")->activeSelf());
    auto buttons = map().regionSpawned->GetComponentsInChildren<MapLevelButton>(true);
    EXPECT_TRUE(buttons.back()->isBossLevel);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix.
    EXPECT_EQ(buttons.back()->kPointText->text.rfind("K-", 0), 0u);

    // A world with fewer hills: the first button at which one hill remains plays the unlock once.
    map().FadeOut();
    Seconds(0.6);
    std::string world = RegionsManager(GameMode::Story).GetRegion(2)->worldName;
    // The catalogue is shared and returned by reference, so moving hills changes it for everyone.
    // A full copy is taken and put back at the end.
    auto& all = HillsManager().GetAllHills();
    std::vector<::Hill> kept = all;
    int moved = 0;
    // Positions 4 to 8 are moved to another world, five hills in all, which leaves 1, 2, 3 and 9
    // for the nine buttons.
    for (::Hill& h : all)
        if (h.worldName == world && h.hillPositionInWorld > 3 && h.hillPositionInWorld < 9) h.worldName = "elsewhere", ++moved;
    ASSERT_EQ(moved, 5);
    tile(2).SelectCountry();
    Frames(2);
    auto levels = map().regionSpawned->GetComponentsInChildren<MapLevelButton>(true);
    // Four hills listed: buttons 1..3 playable, the 4th unlocks with its lock fading, the rest playable.
    engine::GameObject* lock = engine::FindDeepChildObject(levels[3]->gameObject(), "SnowLock");
    EXPECT_TRUE(lock->activeSelf());
    // The flag is used up by the first unlock shown, so the animation does not play again.
    EXPECT_FALSE(Holder().playerData.animateNewLevelUnlock);
    Seconds(1.1);
    // The fade may step past zero in its last frame, so a negative alpha is accepted too.
    EXPECT_LE(lock->GetComponent<engine::Image>()->color.a, 0.0f);
    EXPECT_FALSE(engine::FindDeepChildObject(levels[2]->gameObject(), "SnowLock")->activeSelf());
    all = kept;
}

TEST_F(CareerTest, TheFirstHillsShineEndsForGoodWithItsFirstTap) {
    Open();
    tile(1).SelectCountry();
    Seconds(0.6);
    auto* shine = engine::FindObjectOfType<FirstLevelShine>();
    ASSERT_NE(shine, nullptr);
    float a0 = shine->image->color.a;
    Seconds(0.3);
    // A changed alpha after 0.3 s shows that the shine is running.
    EXPECT_NE(shine->image->color.a, a0);
    HillButton(FirstHill(1))->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(Holder().playerData.firstLevelShineAnimation);
    EXPECT_EQ(shine->image->color.a, 0);
    Seconds(0.3);
    // Looked at a second time, so that a shine merely passing through zero would be noticed.
    EXPECT_EQ(shine->image->color.a, 0);
    // A missing region: logged, the list stays.
    EXPECT_FALSE(map().LoadRegionPrefab(99));
}

}  // namespace
