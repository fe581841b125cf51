// The rankings panel over the main menu against the loopback fake: both requests on opening, the
// rows of the global and the friends list, the local row, the rank icons, the dressed jumper, the
// tabs and the connection pop-ups whose OK closes the panel.
#include <gtest/gtest.h>

#include "character/SkeletonAttachmentController.h"
#include "core/server/HttpNetworkManager.h"
#include "core/sound/AudioController.h"
#include "core/ui/CenterPanelManager.h"
#include "core/ui/ServerProblemPanelManager.h"
#include "engine/io/Json.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "menu/sections/MenuSection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "online/OnlineServices.h"
#include "online/RankedDataController.h"
#include "online/rankings/RankingRows.h"
#include "online/rankings/RankingsPanelController.h"
#include "social/FriendsPlayersRankingController.h"
#include "tests/core/LaunchFixture.h"

namespace {
// The fake tells the two lists apart by these addresses: the first serves the global ranking, the
// second the friends' ranking. Scripted replies and request checks both go by them.
constexpr const char* kGlobal = "UserRequests.php?t=17";
constexpr const char* kFriends = "UserRequests.php?t=18";

// The social side as the panel reads it: two friends and the player's own social id and name.
struct TwoFriends : OnlineServices {
    // With a social side present, the panel has friend ids to send and can name rows after the
    // network instead of the reply.
    bool HasSocialController() override { return true; }
    std::string GetSocialUserId() override { return "fb-me"; }
    std::string GetSocialUserName() override { return "Ola on the network"; }
    // Only fb-1 has a name here. The empty answer for fb-2 drives the fallback, in which the row
    // keeps the name the reply carried.
    std::string GetFriendName(const std::string& id) override { return id == "fb-1" ? "Kasia on the network" : ""; }
    // The ids are deliberately not in ascending order, so the request body check also proves that
    // the panel keeps the order it was given.
    std::vector<std::string> GetFriendsIds() override { return {"fb-2", "fb-1"}; }
};

// Only the head of the profile varies between rows, and the other two parts stay at 2 and 3, so a
// difference in the dressed helmet comes from this argument alone. Global rows can leave the
// social id empty.
NetworkRanksRankingPlayer Row(const std::string& name, int points, int head = 1, const std::string& social = "") {
    NetworkRanksRankingPlayer p;
    p.name = name;
    p.rank_score = points;
    p.profile = {head, 2, 3};
    p.facebook_id = social;
    return p;
}

// The body is written from the game's own list type, so its field names follow that type and need
// no upkeep here. The rows are taken by value because they are moved into the list.
std::string Global(std::vector<NetworkRanksRankingPlayer> rows) {
    NetworkBestPlayersList list;
    list.best_players = std::move(rows);
    return engine::Json::Write(list);
}
// Same path as Global, but the rows go into friends_ranking, the field of the friends' reply type.
std::string Friends(std::vector<NetworkRanksRankingPlayer> rows) {
    NetworkFriendsPlayersList list;
    list.friends_ranking = std::move(rows);
    return engine::Json::Write(list);
}
}  // namespace

class RankingsPanelTest : public LaunchTest {
protected:
    // The picture root, the player and the social services are all set before the menu scene
    // loads, so nothing in it can start with other values.
    RankingsPanelTest() {
        // The skin catalogue keeps only skins whose pictures it finds.
        engine::SpriteLibrary::SetRoot(SKIJUMP_DATA_DIR "/Sprites");
        // This id must come back in the friends request, and the name below is what marks a global
        // row as the local player's.
        Holder()->playerData.userId = "77";
        Holder()->playerData.playerName = "Ola";
        OnlineServices::Install(std::make_shared<TwoFriends>());
        engine.LoadScene("MainMenu");
        Frames(2);
    }
    // The services are installed for the whole process, so they are taken out again here.
    // Otherwise a later test would still see the two friends.
    ~RankingsPanelTest() override { OnlineServices::Install(nullptr); }
    // Each turn polls the network before it runs a frame of a sixtieth of a second, so a reply
    // picked up by the poll can be handled in that same turn.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::HttpClient::Get().Poll(2);
            engine.RunFrame(1.0 / 60);
        }
    }
    // Opens the panel as the rivalry's button does and waits for both replies.
    RankingsPanelController* Open(const std::string& global, const std::string& friends) {
        // Both replies must be scripted before the panel is created, because the panel sends its
        // requests by itself on opening.
        server.Script(kGlobal, Reply{200, global});
        server.Script(kFriends, Reply{200, friends});
        // A test may open the panel more than once, so the wait is for one request more than
        // before, not for the first one.
        size_t asked = server.RequestsTo(kFriends).size();
        engine::Instantiate(RankingsPanelController::kTemplate);
        // Idle alone would already hold before anything was sent. The wait therefore also needs
        // the new friends request to have reached the fake.
        EXPECT_TRUE(RunUntil([&] { return server.RequestsTo(kFriends).size() == asked + 1 && Idle(); }, 3));
        Frames(2);
        return engine::FindObjectOfType<RankingsPanelController>();
    }
    // Both signs must be clear: no request counted and none being served. The manager has to exist
    // already, which the loaded menu scene provides.
    static bool Idle() {
        auto* client = HttpNetworkManager::instance();
        return client->GetRequestsNumber() == 0 && !client->isRequestServed;
    }
    // Inactive grids too (a name search skips them).
    static engine::GameObject* GridObject(const char* name) {
        // Gives null when no panel is open. The search starts from the panel, so a grid of the
        // same name elsewhere is not picked up.
        auto* panel = engine::FindObjectOfType<RankingsPanelController>();
        return panel ? engine::FindDeepChildObject(panel->gameObject(), name) : nullptr;
    }
    // The rows' object names under a grid's content, top to bottom.
    static std::vector<std::string> Rows(const char* grid) {
        std::vector<std::string> names;
        auto* content = engine::FindDeepChildObject(GridObject(grid), "Content");
        // A destroyed row can still hang under the content until the engine removes it, so rows on
        // their way out are skipped. Spacers stay in the list, since the tests check the grouping
        // by them.
        for (engine::Transform* row : content->transform()->children())
            if (!row->gameObject()->isDestroying()) names.push_back(row->gameObject()->name());
        return names;
    }
    // The index counts player rows only, because spacers are passed over. With five players the
    // content has seven children, and index 4 gives the last of them, child 6.
    static engine::GameObject* RowAt(const char* grid, size_t index) {
        auto* content = engine::FindDeepChildObject(GridObject(grid), "Content");
        std::vector<engine::GameObject*> live;
        for (engine::Transform* row : content->transform()->children())
            if (!row->gameObject()->isDestroying() && row->gameObject()->name().find("Space") == std::string::npos)
                live.push_back(row->gameObject());
        // An index past the last live row gives null.
        return index < live.size() ? live[index] : nullptr;
    }
    static std::string TextIn(engine::GameObject* row, const char* name) {
        return engine::GetComponentFromNamedChild<engine::Text>(row, name)->text;
    }
    static std::shared_ptr<engine::Sprite> PictureIn(engine::GameObject* row, const char* name) {
        return engine::GetComponentFromNamedChild<engine::Image>(row, name)->sprite;
    }
    // Goes from the jumper's dressing component to the name of its first helmet slot, and from
    // there to that slot in the skeleton. The result is the attachment's address, so tests compare
    // identity: the same pointer means the helmet was not changed. A slot that isn't found gives
    // null.
    static const engine::Attachment* Helmet(RankingsPanelController* panel) {
        auto* jumper = engine::FindDeepChildObject(panel->gameObject(), RankingLayout::kSkeletonObject);
        auto* dressing = jumper->GetComponent<SkeletonAttachmentController>();
        auto* slot = jumper->GetComponent<engine::SkeletonAnimation>()->skeleton()->FindSlot(dressing->helmetSlots.at(0).slotName);
        return slot ? slot->attachment : nullptr;
    }
    // Counts over everything logged since the test began, so callers compare it with an earlier
    // count instead of a fixed number.
    int RankingEvents() {
        int n = 0;
        // Events without the "Typ" parameter are passed over, and the value is searched for the
        // word instead of compared whole.
        for (const auto& e : analytics.events)
            if (auto type = e.parameters.find("Typ"); type != e.parameters.end() && type->second.ToString().find("RankingOpened") != std::string::npos)
                ++n;
        return n;
    }
};

TEST_F(RankingsPanelTest, OpeningAsksForBothListsWithTheirBodies) {
    Open(Global({}), Friends({}));
    auto global = server.RequestsTo(kGlobal);
    auto friends = server.RequestsTo(kFriends);
    ASSERT_EQ(global.size(), 1u);
    ASSERT_EQ(friends.size(), 1u);
    // The expected body is a single zero byte. It is built by count because the literal "\0" would
    // convert to an empty string.
    EXPECT_EQ(global[0].body, std::string(1, '\0'));  // the server's empty body
    // The friends keep the order of GetFriendsIds, and the player's own social id is added last so
    // that the player is ranked among them.
    EXPECT_EQ(friends[0].body, R"({"user_id":"77","ios":false,"friends":["fb-2","fb-1","fb-me"]})");
}

TEST_F(RankingsPanelTest, TheGlobalListGroupsTheBestThePodiumAndTheRest) {
    struct Case {
        int players;
        std::vector<std::string> rows;
    } cases[] = {
        {2, {"BestPlayerInRankingElement(Clone)", "RankingGridSpace(Clone)", "PodiumPlayerInRankingElement(Clone)"}},
        {5, {"BestPlayerInRankingElement(Clone)", "RankingGridSpace(Clone)", "PodiumPlayerInRankingElement(Clone)",
             "PodiumPlayerInRankingElement(Clone)", "RankingGridSpace(Clone)", "PlayerInRankingElement(Clone)",
             "PlayerInRankingElement(Clone)"}},
    };
    for (const Case& c : cases) {
        std::vector<NetworkRanksRankingPlayer> rows;
        // The scores fall by 100 from 1000, so P1 to P5 arrive already in ranking order and a name
        // tells the place.
        for (int i = 0; i < c.players; ++i) rows.push_back(Row("P" + std::to_string(i + 1), 1000 - 100 * i));
        RankingsPanelController* panel = Open(Global(rows), Friends({}));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Rows("GlobalRankingGrid"), c.rows) << c.players;
        // The runner-up is player row 1 in both cases, although a spacer stands between it and the
        // best.
        EXPECT_EQ(TextIn(RowAt("GlobalRankingGrid", 1), "Position"), "2");
        EXPECT_EQ(TextIn(RowAt("GlobalRankingGrid", c.players - 1), "Name"), "P" + std::to_string(c.players));
        // The panel goes before the next case opens its own, and the frame lets the removal
        // happen. With two panels alive the lookups could read the wrong one.
        engine::Destroy(panel->gameObject());
        Frames(1);
    }
}

TEST_F(RankingsPanelTest, TheLocalRowIsFoundByTheExactNickname) {
    // "ola" differs from the player's "Ola" only in case and stands higher, so a comparison that
    // ignored case would mark the wrong row.
    Open(Global({Row("Kasia", 900), Row("ola", 800), Row("Ola", 700)}), Friends({}));
    auto* other = RowAt("GlobalRankingGrid", 1)->GetComponent<PlayerInRankingElement>();
    auto* local = RowAt("GlobalRankingGrid", 2)->GetComponent<PlayerInRankingElement>();
    EXPECT_FALSE(other->isLocalPlayer);
    EXPECT_TRUE(local->isLocalPlayer);
    // Each row is checked against its own pair of pictures, so the flag must also have reached the
    // panel image.
    EXPECT_EQ(PictureIn(local->gameObject(), "PanelImage"), local->localPlayer);
    EXPECT_EQ(PictureIn(other->gameObject(), "PanelImage"), other->otherPlayer);
}

TEST_F(RankingsPanelTest, RankIconsFollowThePointsAndANegativeScoreIsUnranked) {
    auto* ranks = Globals::instance()->rankedDataController.get();
    ASSERT_NE(ranks, nullptr);
    // The range is filled from the controller itself, so the scores below follow its real bounds
    // and no number is fixed here.
    ranks->ranksRange = ranks->GetRankRange();
    int top = ranks->ranksRange.back();
    // The scores sit around the edges: 50 above the last bound, exactly on it, low, and below
    // zero.
    Open(Global({Row("A", top + 50), Row("B", top), Row("C", 10), Row("D", -40)}), Friends({}));
    // Past the last bound the icon is the one for false and 10, while a score exactly on the bound
    // still gets the one for true and 10. The pair pins which side the bound belongs to.
    EXPECT_EQ(PictureIn(RowAt("GlobalRankingGrid", 0), "RankIcon"), ranks->GetRankIconForRank(false, 10));
    EXPECT_EQ(PictureIn(RowAt("GlobalRankingGrid", 1), "RankIcon"), ranks->GetRankIconForRank(true, 10));
    EXPECT_EQ(PictureIn(RowAt("GlobalRankingGrid", 3), "RankIcon"), ranks->GetRankIconForRank(true, 0));
    // Only the icon treats the negative score as rank 0; the text shows it unchanged.
    EXPECT_EQ(TextIn(RowAt("GlobalRankingGrid", 3), "Score"), "-40");
}

TEST_F(RankingsPanelTest, FriendsAreSortedWithTheLaterOfEqualScoresFirstAndNamedAsTheNetworkDoes) {
    NetworkFriendsPlayersList reply;
    // "first" and "second" tie at 400, and "second" comes later in the reply, so it must end up
    // ahead: best, second, first.
    reply.friends_ranking = {Row("first", 400), Row("best", 500), Row("second", 400)};
    NetworkFriendsPlayersList sorted = FriendsPlayersRankingController::SortPlayersList(reply);
    std::vector<std::string> names;
    for (const auto& p : sorted.friends_ranking) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"best", "second", "first"}));
    // Sorting empties the list it is given, so a caller must go on with the returned one.
    EXPECT_TRUE(reply.friends_ranking.empty());

    // The reply is out of order on purpose: 300, 500, 100 must be laid out as 500, 300, 100.
    Open(Global({}), Friends({Row("Kasia", 300, 1, "fb-1"), Row("Ola", 500, 1, "fb-me"), Row("Jonas", 100, 1, "fb-2")}));
    EXPECT_EQ(TextIn(RowAt("FriendsRankingGrid", 0), "Name"), "Ola on the network");
    EXPECT_EQ(TextIn(RowAt("FriendsRankingGrid", 1), "Name"), "Kasia on the network");
    EXPECT_EQ(TextIn(RowAt("FriendsRankingGrid", 2), "Name"), "Jonas");  // the network knows no name yet
}

TEST_F(RankingsPanelTest, NoFriendsShowsTheTextAndLeavesTheJumperAsItWas) {
    // The global best gives the jumper something to wear, so the later check can tell a kept
    // helmet from a changed one.
    RankingsPanelController* panel = Open(Global({Row("Kasia", 900, 3)}), Friends({}));
    engine::GameObject* grid = GridObject("FriendsRankingGrid");
    EXPECT_TRUE(engine::FindDeepChildObject(grid, "NoFriendsText")->activeSelf());
    // With no friends the grid's background and mask are switched off while its text is shown.
    EXPECT_FALSE(grid->GetComponent<engine::Image>()->enabled());
    EXPECT_FALSE(grid->GetComponent<engine::Mask>()->enabled());
    // Read before the tab changes; an empty friends list has no best player to dress the jumper
    // after.
    const engine::Attachment* worn = Helmet(panel);
    panel->OnFriendsButtonPressed();
    Frames(2);
    EXPECT_EQ(Helmet(panel), worn);
    EXPECT_TRUE(Rows("FriendsRankingGrid").empty());
}

TEST_F(RankingsPanelTest, TheJumperWearsTheBestsSkinsAndAnUnknownHelmetChangesNothing) {
    // The two best players have different heads, 2 and 5, so a change of tab must change the
    // helmet. Head 999 belongs to a runner-up.
    RankingsPanelController* panel = Open(Global({Row("Kasia", 900, 2), Row("Jonas", 800, 999)}), Friends({Row("Ola", 500, 5)}));
    const engine::Attachment* world = Helmet(panel);
    // Without this, two missing helmets would compare as equal and the later checks would prove
    // nothing.
    ASSERT_NE(world, nullptr);
    // The friends' best is dressed when the tab is chosen, the world's again on the way back.
    panel->OnFriendsButtonPressed();
    const engine::Attachment* friends = Helmet(panel);
    EXPECT_NE(friends, world);
    panel->OnGlobalsButtonPressed();
    EXPECT_EQ(Helmet(panel), world);
    // No helmet 999 in the catalogue: the default head in the row, the jumper's helmet kept.
    EXPECT_EQ(PictureIn(RowAt("GlobalRankingGrid", 1), "Head"), engine::SpriteLibrary::Load("icon_helmet"));
    // Jonas is not the best of either list, so the jumper is dressed after him directly here.
    RankingLayout::Dress(panel->gameObject(), Row("Jonas", 800, 999));
    EXPECT_EQ(Helmet(panel), world);
}

TEST_F(RankingsPanelTest, OnlyATabChangeCountsAndSounds) {
    RankingsPanelController* panel = Open(Global({Row("Kasia", 900)}), Friends({Row("Ola", 500)}));
    AudioController* audio = AudioController::instance();
    // Any button sound left from opening would spoil the checks below, so silence comes first.
    audio->StopAllSounds();
    int before = RankingEvents();
    // The global tab is already the open one, so pressing it neither logs an event nor plays a
    // sound.
    panel->OnGlobalsButtonPressed();
    EXPECT_EQ(RankingEvents(), before);
    EXPECT_FALSE(audio->IsPlaying("snd_button"));
    panel->OnFriendsButtonPressed();
    EXPECT_EQ(RankingEvents(), before + 1);
    EXPECT_TRUE(audio->IsPlaying("snd_button"));
    EXPECT_TRUE(GridObject("FriendsRankingGrid")->activeSelf());
    EXPECT_FALSE(GridObject("GlobalRankingGrid")->activeSelf());
    // The sound of the real change is stopped, so that the repeated press is judged by its own
    // sound alone.
    audio->StopAllSounds();
    panel->OnFriendsButtonPressed();
    EXPECT_EQ(RankingEvents(), before + 1);
    EXPECT_FALSE(audio->IsPlaying("snd_button"));
}

TEST_F(RankingsPanelTest, UnreadableRepliesLayOutNothingAndFailedOnesOpenOnePopUpWhoseOkCloses) {
    // The text is not JSON but arrives with status 200, so this covers reading the reply, not the
    // connection.
    RankingsPanelController* panel = Open("down", "down");
    // Both 200 with no list: nothing is laid out and no pop-up opens.
    EXPECT_TRUE(Rows("GlobalRankingGrid").empty());
    EXPECT_EQ(engine::FindObjectOfType<CenterPanelManager>(), nullptr);
    // The first panel is removed so that the last check, that no panel is left, speaks of the
    // second one only.
    engine::Destroy(panel->gameObject());
    Frames(1);
    server.Script(kGlobal, Reply{500, "down"});
    server.Script(kFriends, Reply{500, "down"});
    engine::Instantiate(RankingsPanelController::kTemplate);
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<ServerProblemPanelManager>() != nullptr; }, 5));
    // The pop-up may appear while the other request is still running. The first opening made one
    // friends request, so at least two in all means this opening's has gone out too.
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo(kFriends).size() >= 2 && Idle(); }, 8));
    // Half a second more gives a second pop-up time to appear, if the second failure were to open
    // one.
    Frames(30);
    EXPECT_EQ(engine::FindObjectsOfType<ServerProblemPanelManager>().size(), 1u);
    engine::GameObject* popUp = engine::FindObjectOfType<ServerProblemPanelManager>()->gameObject();
    auto buttons = popUp->GetComponentsInChildren<engine::Button>();
    ASSERT_FALSE(buttons.empty());
    // Pressing the pop-up's first button must take the rankings panel down as well.
    buttons.front()->onClick.Invoke();
    EXPECT_TRUE(RunUntil([] { return engine::FindObjectOfType<RankingsPanelController>() == nullptr; }, 2));
}

TEST_F(RankingsPanelTest, ASecondListReplacesTheRowsOfTheFirst) {
    RankingsPanelController* panel = Open(Global({Row("Kasia", 900), Row("Jonas", 800)}), Friends({}));
    NetworkBestPlayersList again;
    again.best_players = {Row("Ola", 950)};
    // The second list goes straight to the controller with no request, so only the replacing of
    // rows is tested.
    panel->globalRankingController->InitializeRanking(again);
    // The old rows need a frame to go before the content is read.
    Frames(1);
    // A single player still gets the spacer after the best row, but no podium row.
    EXPECT_EQ(Rows("GlobalRankingGrid"), (std::vector<std::string>{"BestPlayerInRankingElement(Clone)", "RankingGridSpace(Clone)"}));
}

TEST_F(RankingsPanelTest, TheRivalrysRankingsButtonOpensThePanelOnce) {
    auto* rivalry = engine::FindObjectOfType<RivalrySection>();
    ASSERT_NE(rivalry, nullptr);
    auto* button = engine::FindDeepChildObject(rivalry->gameObject(), "button_ranking")->GetComponent<engine::Button>();
    // Both presses come before any frame runs, so the second must be turned away although the
    // first panel is brand new.
    button->onClick.Invoke();
    button->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(engine::FindObjectsOfType<RankingsPanelController>().size(), 1u);
    EXPECT_EQ(engine::GameObject::Find("UI_ComingSoon(Clone)"), nullptr);
}
