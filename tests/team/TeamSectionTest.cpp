/*
 * Tests the team part of the main menu: the region tiles with their medals, the way from a tile to
 * its hills and back after a game, and the team record on a hill's panel. The fixture points the
 * game at a fake local server, whose scripted replies stand for the record service. Tests script a
 * reply, open a panel, wait with Idle until the exchange is over and then read the labels. Save
 * data is written before the menu loads, because the tiles take their medals from it.
 */
#include "team/UI_TeamWorldsController.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/server/HttpNetworkManager.h"
#include "core/state/LastActiveMenu.h"
#include "core/ui/CenterPanelManager.h"
#include "core/ui/UiWidgets.h"
#include "menu/MenuServices.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "fakes/FakeGameServer.h"
#include "jump/hill/HillsManager.h"
#include "jump/hill/RegionsManager.h"
#include "menu/HillInfo.h"
#include "menu/career/MainMenuMapController.h"
#include "menu/career/UIStoryModeController.h"
#include "team/UI_TeamCountryPanel.h"
#include "tests/menu/MenuFixture.h"

namespace {

using Menu = LastActiveMenu::Menu;
using Reply = fakes::FakeGameServer::Reply;
constexpr const char* kRecord = "UserRequests.php?t=22";

class TeamSectionTest : public MenuTest {
public:
    // As a member it is running before the constructor's body asks for its address.
    fakes::FakeGameServer server;

    TeamSectionTest() {
        engine::Settings::Get().Set("server.baseAddress", server.baseUrl());
        // The last menu is shared between tests, and a remembered team map would make the main
        // menu reopen it. It is therefore cleared here and again in the destructor.
        LastActiveMenu::Set(Menu::None);
        Holder().EnsureLoaded();
        // This id comes back in the request body that the record test compares.
        Holder().playerData.userId = "7654321";
        Holder().playerData.jumperData.characterLevel = 15;
        Holder().playerData.teamData.teamName = "EAGLES";
    }
    ~TeamSectionTest() override { LastActiveMenu::Set(Menu::None); }
    void OpenMenu() {
        engine.LoadScene("MainMenu");
        Seconds(0.8);
    }
    // Finds the section while it is hidden, but the main menu must be loaded, as the result is
    // used unchecked.
    UI_TeamWorldsController& section() { return *engine::FindObjectOfType<UI_TeamWorldsController>(true); }
    const std::vector<Region>& regions() { return RegionsManager(GameMode::Team).GetRegions(); }
    static std::string TextOf(HillInfo* panel, const char* name) { return panel->Label(name) ? panel->Label(name)->text : "<none>"; }
};

TEST_F(TeamSectionTest, SixTilesInCatalogueOrderWithNamesFlagsAndMedals) {
    ASSERT_EQ(regions().size(), 6u);
    // Best places 1, 2 and 5 on the first team region's hills; 1, 1, 2, 5 and 31 on a career region's.
    auto hills = HillsManager().GetHills(regions()[0].worldName);
    ASSERT_EQ(hills.size(), 3u);
    // Places 1 and 2 earn a medal, 5 does not, so the first tile should show one gold and one
    // silver.
    int places[] = {1, 2, 5};
    for (int i = 0; i < 3; ++i) Holder().playerData.unlockedLevels.SetBestRankingPosition(std::to_string(hills[i].id), places[i]);
    const Region& career = RegionsManager(GameMode::Story).GetRegions()[3];
    auto careerHills = HillsManager().GetHills(career.worldName);
    ASSERT_GE(careerHills.size(), 5u);
    int careerPlaces[] = {1, 1, 2, 5, 31};
    for (int i = 0; i < 5; ++i)
        Holder().playerData.unlockedLevels.SetBestRankingPosition(std::to_string(careerHills[i].id), careerPlaces[i]);
    OpenMenu();
    ASSERT_EQ(section().tiles.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        UI_TeamCountryPanel& tile = *section().tiles[i].get();
        EXPECT_EQ(tile.RegionID(), regions()[i].id);
        EXPECT_EQ(tile.gameObject()->name(), "TeamCountry_" + std::to_string(regions()[i].id));
        EXPECT_EQ(tile.countryUI->countryNameText->text, UiWidgets::Text(regions()[i].worldName));
        EXPECT_TRUE(tile.countryUI->countryFlagImage->sprite) << regions()[i].worldName;
    }
    // From the places 1, 1, 2, 5 and 31 come two golds and one silver; 5 and 31 count for nothing.
    int gold = 0, silver = 0, bronze = 0;
    UI_TeamCountryPanel::CountMedals(career.worldName, gold, silver, bronze);
    EXPECT_EQ(gold, 2);
    EXPECT_EQ(silver, 1);
    EXPECT_EQ(bronze, 0);
    std::vector<int> shown;
    for (auto* m : section().tiles[0]->gameObject()->GetComponentsInChildren<UIStoryModeMedal>(true)) shown.push_back(m->count);
    // Two entries and not three: a medal with a count of zero isn't shown on the tile.
    EXPECT_EQ(shown, (std::vector<int>{1, 1}));
}

TEST_F(TeamSectionTest, TilePressOpensTheRegionsHillsAndAGameLaterReopensThem) {
    OpenMenu();
    Tap(engine::GameObject::Find("TeamsButton"));
    Seconds(0.5);
    ASSERT_TRUE(section().Shown());
    const Region& region = regions()[2];
    Tap(engine::GameObject::Find("TeamCountry_" + std::to_string(region.id)));
    Seconds(0.6);
    EXPECT_FALSE(section().Shown());
    EXPECT_EQ(Globals::instance()->lastActiveMapRegion, region.id);
    EXPECT_EQ(LastActiveMenu::LastMenuType(), Menu::TeamMap);
    // The region's map is made from a prefab, which adds "(Clone)" to its name.
    std::string regionObject = "TeamModeRegion_" + std::to_string(region.id) + "(Clone)";
    EXPECT_NE(engine::GameObject::Find(regionObject), nullptr);
    // Back from a team game: the menu opens the same region again.
    engine.LoadScene("GameRoom");
    // Another scene in between drops the old map, so finding it later proves that the menu opened
    // it again by itself.
    Frames(2);
    OpenMenu();
    EXPECT_NE(engine::GameObject::Find(regionObject), nullptr);
    EXPECT_EQ(LastActiveMenu::LastMenuType(), Menu::TeamMap);
}

TEST_F(TeamSectionTest, TeamHillPanelAsksForItsTeamRecordAndShowsOnlyItsOwn) {
    // Answers by the hill in the request, so that one script serves both the panel's own hill and
    // a foreign one.
    server.Script(kRecord, [](const fakes::FakeGameServer::Received& r) {
        if (r.body.find("1005") != std::string::npos)
            return Reply{200, R"({"hill_id":1005,"distance":141.5,"team_name":"FLYING FINNS","team_flag_id":3})"};
        return Reply{200, R"({"hill_id":1003,"distance":150,"team_name":"OTHERS","team_flag_id":8})"};
    });
    Globals::instance()->teamMode = true;
    HillInfo* panel = HillInfo::Open("1005", false, MEDAL_TYPE::NONE, true);
    Frames(1);
    std::string before = TextOf(panel, "WorldPlayerName");
    ASSERT_TRUE(Idle());
    auto asked = server.RequestsTo(kRecord);
    ASSERT_EQ(asked.size(), 1u);
    // The whole body is compared, so an added, missing or reordered field fails as well. Exactly
    // one request may have been sent.
    EXPECT_EQ(asked[0].body, R"({"user_id":"7654321","ios":false,"hill_id":1005})");
    EXPECT_EQ(TextOf(panel, "WorldPlayerName"), "FLYING FINNS - ");
    EXPECT_NE(TextOf(panel, "WorldValue").find("141.5"), std::string::npos);
    (void)before;
    // Another hill's record changes nothing here.
    MenuServices::Current().RequestTeamGlobalRecord(1003);
    // The reply for hill 1003 must have arrived before the label is read, or the check would pass
    // too early.
    ASSERT_TRUE(Idle());
    EXPECT_EQ(TextOf(panel, "WorldPlayerName"), "FLYING FINNS - ");
}

TEST_F(TeamSectionTest, FailedOrBadTeamRecordRepliesChangeNothingAndOpenNoPopUp) {
    Reply replies[] = {{404, ""}, {200, "not json at all"}, {200, R"({"hill_id":1005,"distance":-3,"team_name":"X"})"},
                       {200, "{}"}, {200, "", "application/json", 0, true}};
    Globals::instance()->teamMode = true;
    // Among the bad replies are a missing page, text that isn't JSON, a negative distance for the
    // right hill and an object without fields.
    for (const Reply& reply : replies) {
        server.Script(kRecord, reply);
        HillInfo* panel = HillInfo::Open("1005", false, MEDAL_TYPE::NONE, true);
        Frames(1);
        // The texts are taken before waiting for the reply, so they are the state that must
        // survive it.
        std::string name = TextOf(panel, "WorldPlayerName"), value = TextOf(panel, "WorldValue");
        ASSERT_TRUE(Idle()) << reply.body;
        Frames(2);
        EXPECT_EQ(TextOf(panel, "WorldPlayerName"), name) << reply.body;
        EXPECT_EQ(TextOf(panel, "WorldValue"), value) << reply.body;
        EXPECT_EQ(engine::FindObjectOfType<CenterPanelManager>(), nullptr) << reply.body;
        // Removes the panel with its whole root, and the frame afterwards lets that take effect,
        // so the next reply meets a fresh panel.
        engine::Destroy(panel->gameObject()->transform()->root()->gameObject());
        Frames(1);
    }
}

}  // namespace
