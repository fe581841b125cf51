/*
 * Drives the hill panel with a fake game server and scripted menu services, and checks what its
 * widgets show, what it requests and what ends up stored. The fixture sets the server address,
 * creates the player's record and installs the services, so a test scripts its replies, opens a
 * panel and then runs frames. World records arrive over HTTP, team records through an event, and
 * friend records by repeated questions to the services. Tests that change team mode, the login or
 * a hill's background put the old value back at the end. The last fixture uses the game's own
 * services instead, to cover the real chest warning.
 */
#include "menu/HillInfo.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/save/RecordsManagerNew.h"
#include "core/server/HttpNetworkManager.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Animator.h"
#include "economy/LootBoxesManager.h"
#include "economy/NoFreeLootBoxSlotsMessage.h"
#include "engine/io/DataFolder.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/scripted/ScriptedDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fakes/FakeGameServer.h"
#include "jump/competition/CompetitionServices.h"
#include "jump/competition/GameInfo.h"
#include "jump/hill/HillsManager.h"
#include "menu/MenuServices.h"
#include "tests/jump/CompetitionFake.h"
#include "tests/menu/MenuFixture.h"

namespace {

using Reply = fakes::FakeGameServer::Reply;
// Both requests go to the same script and differ only in the query, so replies are scripted and
// requests counted by the full string.
constexpr const char* kRecordPath = "UserRequests.php?t=10";
constexpr const char* kUploadPath = "UserRequests.php?t=8";

// The social network and chest slots as a test scripts them.
class ScriptedMenuServices : public MenuServices {
public:
    // The defaults describe a player without a social network and with a free chest slot, so a
    // test sets only what differs.
    bool social = false, friendsList = false, freeSlot = true;
    std::optional<FriendHillRecord> record;
    // Counters of the calls made by the panel, which let a test tell repeated asking from a single
    // question.
    int recordAsks = 0, serverAsks = 0, warnings = 0;
    std::function<void()> warningPlay;
    bool CanAddLootBoxToInventory() override { return freeSlot; }
    bool OpenNoFreeLootBoxWarning(std::function<void()> play) override {
        // A held callback means the warning is already up, so another is refused and not counted.
        // Nothing in this class clears it, so one instance accepts a single warning.
        if (warningPlay) return false;
        ++warnings;
        warningPlay = std::move(play);
        return true;
    }
    bool HasSocialNetwork() override { return social; }
    // The hill id is ignored: whatever record the test has set is returned, and an empty optional
    // means it has not arrived yet.
    std::optional<FriendHillRecord> GetFriendHillRecord(int) override {
        ++recordAsks;
        return record;
    }
    void GetHillsRecordsFromServer(const std::vector<int>&) override { ++serverAsks; }
    bool IsFriendsListDownloaded() override { return friendsList; }
    std::string GetUserId() override { return "me"; }
    std::string GetUserName() override { return "Ola Nordmann"; }
    // Only "f1" is a known friend; other ids give an empty name.
    std::string GetUserNameFromFacebookId(const std::string& id) override { return id == "f1" ? "Kari Hansen" : ""; }
};

class HillInfoTest : public MenuTest {
public:
    fakes::FakeGameServer server;
    // Installed for each test, so that a language set through this reference does not stay for the
    // next one; the destructor resets the platform.
    engine::ScriptedDevice& device = engine::Platform::Install<engine::ScriptedDevice>();
    std::shared_ptr<ScriptedMenuServices> services = std::make_shared<ScriptedMenuServices>();

    HillInfoTest() {
        engine::Settings::Get().Set("server.baseAddress", server.baseUrl());
        Holder();
        // The base constructor has already registered the game's own bindings, so the scripted
        // services must be installed after it to take their place.
        MenuServices::Install(services);
    }
    ~HillInfoTest() override {
        engine::Platform::Reset();
    }
    // Hides the base fixture's version and runs frames of zero length. Replies are delivered while
    // game time stands still, so no animation or timed question moves on during the wait. The
    // limit is wall time, and false means that it ran out.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10) {
        auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(maxSeconds)) return false;
            engine::HttpClient::Get().Poll(5);
            engine.RunFrame(0);
        }
        return true;
    }
    // Needs an existing network manager. If no request is under way it returns true at once, so
    // the request must have been started before the call.
    bool RunUntilIdle() {
        return RunUntil([] { return HttpNetworkManager::instance()->GetRequestsNumber() == 0; });
    }
    // Team mode is read from the globals at this moment, so a test has to set it before opening.
    // The one frame lets the panel do its first work before the test looks at it.
    HillInfo* Open(const std::string& hill, MEDAL_TYPE medal = MEDAL_TYPE::NONE, bool boss = false) {
        HillInfo* panel = HillInfo::Open(hill, boss, medal, Globals::instance()->teamMode);
        Frames(1);
        return panel;
    }
    static std::string TextOf(HillInfo* panel, const char* name) { return panel->Label(name) ? panel->Label(name)->text : "<none>"; }
    // A trigger that is still pending counts as ended too, because the animator may not have acted
    // on it yet when frames have no length. A line without an animator gives false.
    static bool DotsEnded(HillInfo* panel, const char* line) {
        auto* a = engine::GetComponentFromNamedChild<engine::Animator>(panel->gameObject(), line);
        return a && (a->IsTriggerPending("EndAnimation") || a->GetCurrentStateName() == "Ended");
    }
    // Returns the stored record by reference, so assigning to its fields changes what the next
    // panel reads.
    RecordNew& Record(const std::string& hill) { return RecordsManagerNew::instance()->getRecord(hill); }
};

TEST_F(HillInfoTest, ShowsTheHillWithItsBackgroundColourUnitMedalAndMiniature) {
    // Three backgrounds have a colour of their own; the first one, an empty path and an unknown
    // path all give white.
    struct Case {
        std::string background;
        engine::Color color;
    } cases[] = {{"MainMenuBackgrounds/ui_bg_1@0,5x", {1, 1, 1, 1}},
                 {"MainMenuBackgrounds/ui_bg_2@0,5x", {0x0E / 255.0f, 0x70 / 255.0f, 0x9B / 255.0f, 1}},
                 {"MainMenuBackgrounds/ui_bg_3@0,5x", {0xD8 / 255.0f, 0x72 / 255.0f, 0x49 / 255.0f, 1}},
                 {"MainMenuBackgrounds/ui_bg_4@0,5x", {0x83 / 255.0f, 0x65 / 255.0f, 0x99 / 255.0f, 1}},
                 {"", {1, 1, 1, 1}},
                 {"Elsewhere/bg", {1, 1, 1, 1}}};
    // The catalogue hands out constant hills, but the panel reads its background from there, so
    // the shared entry is edited in place. The old path is kept and put back after the loop.
    Hill& hill = *const_cast<Hill*>(HillsManager().GetHill(100));
    std::string kept = hill.backgroundSprite;
    for (const Case& c : cases) {
        hill.backgroundSprite = c.background;
        HillInfo* panel = Open("100");
        // An empty path falls back to the first background and a path without a picture gives the
        // placeholder. Otherwise the name is what follows the 20 characters of
        // "MainMenuBackgrounds/": the second case gives "ui_bg_2@0,5x".
        EXPECT_EQ(panel->hillBg->sprite->name, c.background.empty() ? "ui_bg_1@0,5x" : c.background == "Elsewhere/bg" ? "placeholder" : c.background.substr(20))
            << c.background;
        EXPECT_EQ(panel->Label("Name")->color, c.color) << c.background;
        EXPECT_EQ(panel->Label("ConstructionPoint")->color, c.color);
        // The name's plate is the one its colour reads on.
        engine::Color plate = engine::GetComponentFromNamedChild<engine::Image>(panel->gameObject(), "Shade")->color;
        // The contrast is measured against the plate as if it were opaque, so its own transparency
        // does not enter the ratio.
        EXPECT_GE(UiWidgets::ContrastRatio(c.color, UiWidgets::WithAlpha(plate, 1)), UiWidgets::kMinContrast) << c.background;
        engine::Destroy(panel->gameObject());
    }
    hill.backgroundSprite = kept;

    Record("100").localRecord = 123.5f;
    struct Medal {
        MEDAL_TYPE medal;
        const char* sprite;
    } medals[] = {{MEDAL_TYPE::NONE, ""}, {MEDAL_TYPE::BRONZE, "medal_bronze_hill"}, {MEDAL_TYPE::SILVER, "medal_silver_hill"},
                  {MEDAL_TYPE::GOLD, "medal_gold_hill"}};
    for (const Medal& m : medals) {
        HillInfo* panel = Open("100", m.medal);
        auto* image = engine::GetComponentFromNamedChild<engine::Image>(panel->gameObject(), "MedalImage");
        // Without a medal the image is switched off, and its sprite is not compared.
        EXPECT_EQ(image->enabled(), m.medal != MEDAL_TYPE::NONE);
        if (m.medal != MEDAL_TYPE::NONE) {
            EXPECT_EQ(image->sprite->name, m.sprite);
        }
        EXPECT_EQ(TextOf(panel, "Name"), hill.name);
        EXPECT_EQ(TextOf(panel, "ConstructionPoint"), "K " + std::to_string(hill.constructionPoint));
        EXPECT_EQ(TextOf(panel, "LocalValue"), "123.5 m");
        EXPECT_EQ(engine::GetComponentFromNamedChild<engine::Image>(panel->gameObject(), "SkiImage")->sprite->name, hill.sprite);
        engine::Destroy(panel->gameObject());
    }
    // The language must be set before the panel opens. The unit then becomes the Cyrillic letter,
    // written here as its two UTF-8 bytes, and a record of zero is still shown as a number.
    device.language = engine::SystemLanguage::Russian;
    Record("101").localRecord = 0;
    HillInfo* russian = Open("101");
    EXPECT_EQ(TextOf(russian, "LocalValue"), "0 \xD0\xBC");
}

TEST_F(HillInfoTest, TheWorldRecordIsAskedAtEveryOpeningStoredAndShown) {
    server.Script(kRecordPath, Reply{200, R"({"hill_id":100,"distance":141,"name":"KARI","profile":{"head":2,"torso":3,"foot":4}})"});
    HillInfo* panel = Open("100");
    // No reply has been handled yet, so the waiting dots must still be running.
    EXPECT_FALSE(DotsEnded(panel, "GlobalRecord"));
    ASSERT_TRUE(RunUntilIdle());
    auto sent = server.RequestsTo(kRecordPath);
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, so the order of the keys counts, and the hill goes out as a
    // number although the panel was opened with a string.
    EXPECT_EQ(sent[0].body, R"({"user_id":"","ios":false,"hill_id":100})");
    EXPECT_EQ(TextOf(panel, "WorldValue"), "141 m");
    EXPECT_EQ(TextOf(panel, "WorldPlayerName"), "KARI - ");
    EXPECT_TRUE(DotsEnded(panel, "GlobalRecord"));
    EXPECT_TRUE(engine::DataFolder::Exists(RecordsManagerNew::kFileName));
    // Reading the file again replaces what is in memory, so the name and avatar checked next must
    // have been written to disk.
    RecordsManagerNew::instance()->LoadHDD();
    EXPECT_EQ(Record("100").worldRecordName, "KARI");
    EXPECT_EQ(Record("100").worldAvatar, NetworkAvatar(2, 3, 4));
    // The record is stored by now, but opening the hill asks the server again, which makes two
    // requests in all.
    Open("100");
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(server.RequestsTo(kRecordPath).size(), 2u);
}

TEST_F(HillInfoTest, RepliesForOtherHillsBadRepliesAndFailuresShowTheStoredRecord) {
    // This stored record of 130 is what the panel has to show after each of the replies below.
    RecordsManagerNew::instance()->setNewWorldRecord("100", "EARLIER", 130, {}, true);
    struct Case {
        const char* name;
        Reply reply;
        // The record expected for hill 101 after the case. The cases share one store, so their
        // order matters: the first reply is valid for 101 and stores 150.5, and none of the later
        // ones may change it, neither the negative distance nor the late 10.
        float stored101;
    } cases[] = {{"another hill", Reply{200, R"({"hill_id":101,"distance":150.5,"name":"ANNA"})"}, 150.5f},
                 {"server error", Reply{500, "oops"}, 150.5f},
                 {"refusal", Reply{200, "-1"}, 150.5f},
                 {"garbage", Reply{200, "{not json"}, 150.5f},
                 {"no hill id", Reply{200, R"({"distance":300,"name":"X"})"}, 150.5f},
                 {"unknown hill", Reply{200, R"({"hill_id":99999,"distance":300,"name":"X"})"}, 150.5f},
                 {"negative", Reply{200, R"({"hill_id":101,"distance":-4,"name":"X"})"}, 150.5f},
                 {"time-out", Reply{200, R"({"hill_id":101,"distance":10,"name":"X"})", "application/json", 30}, 150.5f}};
    // One second is shorter than the last reply's delay of 30 and than the 10 seconds RunUntil
    // allows, so the request gives up before the test does.
    HttpNetworkManager::instance()->timeout = 1;
    for (const Case& c : cases) {
        server.Script(kRecordPath, c.reply);
        HillInfo* panel = Open("100");
        ASSERT_TRUE(RunUntilIdle()) << c.name;
        EXPECT_EQ(TextOf(panel, "WorldValue"), "130 m") << c.name;
        EXPECT_EQ(TextOf(panel, "WorldPlayerName"), "EARLIER - ") << c.name;
        // The dots must end after a failure as well, or the line would look as if it were still
        // waiting.
        EXPECT_TRUE(DotsEnded(panel, "GlobalRecord")) << c.name;
        EXPECT_EQ(Record("101").worldRecord, c.stored101) << c.name;
        EXPECT_EQ(Record("100").worldRecord, 130) << c.name;
        engine::Destroy(panel->gameObject());
    }
    // The distance of 300 sent for a hill outside the catalogue must not be stored under its id.
    EXPECT_EQ(Record("99999").worldRecord, 0);
}

TEST_F(HillInfoTest, ALocalRecordAboveTheReplyIsPostedAgainOnlyWhenLoggedIn) {
    server.Script(kRecordPath, Reply{200, R"({"hill_id":100,"distance":120,"name":"KARI"})"});
    server.Script(kUploadPath, Reply{200, "1"});
    // 125 is above the 120 in the reply, so this record is worth posting; the first opening shows
    // that being logged out alone holds it back.
    Record("100").localRecord = 125;
    Open("100");
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(server.RequestsTo(kUploadPath).empty());
    Globals::instance()->SetServerLoggedIn(true);
    Open("100");
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(server.RequestsTo(kUploadPath).size(), 1u);
    EXPECT_NE(server.RequestsTo(kUploadPath)[0].body.find("\"distance\":125"), std::string::npos);
    // 110 is below the server's 120, so although the player is logged in the count stays at the
    // one upload made before.
    Record("100").localRecord = 110;
    Open("100");
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(server.RequestsTo(kUploadPath).size(), 1u);
    Globals::instance()->SetServerLoggedIn(false);
}

TEST_F(HillInfoTest, AReplyAfterThePanelIsGoneIsStoredAndTouchesNoWidget) {
    // The delay of 0.3 leaves time to destroy the panel before the reply comes in.
    server.Script(kRecordPath, Reply{200, R"({"hill_id":100,"distance":142.5,"name":"LATE"})", "application/json", 0.3});
    HillInfo* panel = Open("100");
    engine::Destroy(panel->gameObject());
    // Lets the destruction take effect, so that the reply finds no panel, only the record store.
    Frames(1);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Record("100").worldRecord, 142.5f);
    EXPECT_EQ(Record("100").worldRecordName, "LATE");
}

TEST_F(HillInfoTest, TeamModeShowsOnlyItsHillsTeamRecordAndStoresNothing) {
    Globals::instance()->teamMode = true;
    HillInfo* panel = Open("1003");
    EXPECT_EQ(engine::FindDeepChildObject(panel->gameObject(), "FriendsRecord"), nullptr);
    // The test raises the event itself in place of the team server, so both replies arrive exactly
    // when it wants them.
    auto& teamEvents = TeamDataServerCommunicationEvents::Get().OnGetTeamGlobalRecordReceived;
    teamEvents.Invoke({1004, 200, "OTHERS", 2});
    // The reply for hill 1004 is not this panel's, so its line keeps waiting.
    EXPECT_FALSE(DotsEnded(panel, "GlobalRecord"));
    teamEvents.Invoke({1003, 187.5f, "EAGLES", 1});
    EXPECT_EQ(TextOf(panel, "WorldPlayerName"), "EAGLES - ");
    EXPECT_EQ(TextOf(panel, "WorldValue"), "187.5 m");
    EXPECT_TRUE(DotsEnded(panel, "GlobalRecord"));
    // Team distances are only displayed: the player's own record store stays at 0, and the
    // ordinary world record is not requested.
    EXPECT_EQ(Record("1003").worldRecord, 0);
    EXPECT_TRUE(server.RequestsTo(kRecordPath).empty());
    engine::Destroy(panel->gameObject());
    Frames(1);
    teamEvents.Invoke({1003, 190, "LATER", 1});  // the listener went with the panel
    Globals::instance()->teamMode = false;
}

TEST_F(HillInfoTest, TheFriendsLineWaitsForTheRecordAndTheFriendsList) {
    // Without a social network the line is hidden rather than waiting for ever.
    HillInfo* desktop = Open("100");
    EXPECT_FALSE(engine::FindDeepChildObject(desktop->gameObject(), "FriendsRecord")->activeSelf());
    engine::Destroy(desktop->gameObject());

    services->social = true;
    HillInfo* panel = Open("100");
    EXPECT_EQ(services->serverAsks, 1);
    // Counted after the opening, so that only the repeated questions enter the comparison: 0.35 s
    // holds three intervals of 0.1 s.
    int asks = services->recordAsks;
    Seconds(0.35);
    EXPECT_GE(services->recordAsks, asks + 3);  // every 0.1 s
    services->record = MenuServices::FriendHillRecord{100, 131.5f, "f1"};
    // Long enough for at least one more question, which now finds the record; the line must stay
    // empty all the same.
    Seconds(0.15);
    EXPECT_EQ(TextOf(panel, "FriendRecordDistance"), "");  // the friends list is not there yet
    services->friendsList = true;
    Seconds(1.05);
    // Only the first word of the friend's full name is shown.
    EXPECT_EQ(TextOf(panel, "FriendRecordDistance"), "Kari - 131.5 m");
    EXPECT_TRUE(DotsEnded(panel, "FriendsRecord"));
    EXPECT_EQ(engine::GetComponentFromNamedChild<engine::Image>(panel->gameObject(), "PhotoBackground")->sprite->name, "red_frame");
    EXPECT_EQ(panel->GetComponentInChildren<HillInfo>()->gameObject()->GetComponent<engine::Animator>() != nullptr, true);

    // The player's own record with everything at hand: no red frame, dots gone at once, " m" in Russian too.
    device.language = engine::SystemLanguage::Russian;
    // The id equals the one GetUserId returns, which is how the panel knows the record as the
    // player's own.
    services->record = MenuServices::FriendHillRecord{100, 140, "me"};
    HillInfo* own = Open("100");
    EXPECT_EQ(TextOf(own, "FriendRecordDistance"), "Ola - 140 m");
    EXPECT_EQ(engine::GetComponentFromNamedChild<engine::Image>(own->gameObject(), "PhotoBackground")->sprite->name, "circle");
    EXPECT_FALSE(own->friendsRecordDots->activeSelf());
    EXPECT_FALSE(engine::GetComponentFromNamedChild<engine::Animator>(own->gameObject(), "FriendsRecord")->enabled());
}

TEST_F(HillInfoTest, PlayStartsTheCompetitionOrWarnsOnceWhenEverySlotIsFull) {
    // The scenes are replaced by functions that only note their name here. They refer to this
    // local vector, so they may be loaded only while the test runs.
    std::vector<std::string> loaded;
    for (const char* scene : {"GameRoom", "TrainingScene"})
        engine::Engine::RegisterScene(scene, [&loaded, scene] { loaded.push_back(scene); });
    // With an empty saved name the competition must use the localized default, which is checked at
    // the end of this part.
    Holder().playerData.playerName = "";
    HillInfo* panel = Open("108", MEDAL_TYPE::NONE, true);
    Tap(engine::FindDeepChildObject(panel->gameObject(), "PlayButton"));
    Frames(2);
    ASSERT_EQ(loaded, std::vector<std::string>{"GameRoom"});
    auto game = CompetitionServices::Current().CurrentGameInfo();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gameType, GameType::SINGLEPLAYER);
    EXPECT_EQ(game->hillsId, std::vector<std::string>{"108"});
    EXPECT_TRUE(game->isBossGame);
    EXPECT_EQ(game->tourID, 0);
    ASSERT_EQ(game->playersData.size(), 1u);
    EXPECT_EQ(game->playersData[0]->playerName, CompetitionServices::Current().GetLocalizedString("PlayerName"));

    // Every slot full, the first time: only the warning; its play starts the competition.
    loaded.clear();
    services->freeSlot = false;
    Holder().playerData.playerName = "Ola";
    panel = Open("100");
    panel->OnPlayButtonClick();
    Frames(2);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(services->warnings, 1);
    EXPECT_TRUE(Holder().playerData.noFreeLootBoxMessageShown);
    // Calling the callback handed to the warning stands for pressing play in it.
    services->warningPlay();
    Frames(2);
    EXPECT_EQ(loaded, std::vector<std::string>{"GameRoom"});
    EXPECT_EQ(CompetitionServices::Current().CurrentGameInfo()->playersData[0]->playerName, "Ola");

    // The next press, also after a restart, starts at once.
    loaded.clear();
    // Destroying the holder and creating a new one forces the saved data to be read again, so the
    // flag survives only if it was really saved. The frame in between lets the old holder go,
    // since Holder() would otherwise find and return it.
    engine::Destroy(Holder().gameObject());
    Frames(1);
    Holder().EnsureLoaded();
    ASSERT_TRUE(Holder().playerData.noFreeLootBoxMessageShown);
    panel = Open("100");
    panel->OnPlayButtonClick();
    Frames(2);
    EXPECT_EQ(loaded, std::vector<std::string>{"GameRoom"});
    EXPECT_EQ(services->warnings, 1);

    loaded.clear();
    panel = Open("100");
    // Training loads its own scene at once, although the slots are still full.
    Tap(engine::FindDeepChildObject(panel->gameObject(), "TrainingButton"));
    Frames(2);
    EXPECT_EQ(loaded, std::vector<std::string>{"TrainingScene"});
}

TEST_F(HillInfoTest, EscapeAndTheCloseButtonRemoveThePanel) {
    HillInfo* panel = Open("100");
    // This reference turns false once the object is destroyed, while the plain panel pointer could
    // no longer be used for the check.
    engine::Ref<engine::GameObject> root = panel->gameObject();
    // Game time has to pass on both sides of the key press, so that the panel can finish opening
    // first and closing afterwards.
    Seconds(0.3);
    PressBack();
    Seconds(0.4);
    EXPECT_FALSE(root);
    panel = Open("100");
    root = panel->gameObject();
    Seconds(0.3);
    Tap(engine::FindDeepChildObject(panel->gameObject(), "HillCloseButton"));
    Seconds(0.4);
    EXPECT_FALSE(root);
}

TEST(HillInfoMedal, PlacesGiveMedals) {
    EXPECT_EQ(MedalForPlace(1), MEDAL_TYPE::GOLD);
    EXPECT_EQ(MedalForPlace(2), MEDAL_TYPE::SILVER);
    EXPECT_EQ(MedalForPlace(3), MEDAL_TYPE::BRONZE);
    // The second argument is used only when there is no place yet: place 4 gives no medal even
    // with gold passed in, while place 0 returns the silver it was given.
    EXPECT_EQ(MedalForPlace(4, MEDAL_TYPE::GOLD), MEDAL_TYPE::NONE);
    EXPECT_EQ(MedalForPlace(2147483647), MEDAL_TYPE::NONE);
    EXPECT_EQ(MedalForPlace(0, MEDAL_TYPE::SILVER), MEDAL_TYPE::SILVER);
    // Whole metres are written without a decimal, others with one.
    EXPECT_EQ(HillInfo::DistanceText(120), "120");
    EXPECT_EQ(HillInfo::DistanceText(123.5f), "123.5");
}

}  // namespace

TEST(HillInfo, SetGameDataStartsASinglePlayerCompetitionOnItsHill) {
    engine::Engine engine;
    InstalledFake fake;
    // The component is created directly, without HillInfo::Open, so the fields that setGameData
    // reads are filled in by hand.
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
        // The panel was given only the hill's id; this value has to come from looking up hill 149.
        EXPECT_EQ(game->kPoint, 103);
        EXPECT_TRUE(game->isBossGame);
        EXPECT_EQ(game->tourID, 0);
        ASSERT_EQ(game->playersData.size(), 1u);
        EXPECT_EQ(game->playersData[0]->playerName, c.shown);
    }
}

namespace {

// The game's own binding: the economy's slots and warning.
class HillInfoWarningTest : public MenuTest {
public:
    std::vector<std::string> loaded;
    HillInfoWarningTest() {
        // A local address with no fake server behind it: these tests need no reply.
        engine::Settings::Get().Set("server.baseAddress", "http://127.0.0.1:9/");
        Holder();
        engine::Engine::RegisterScene("GameRoom", [this] { loaded.push_back("GameRoom"); });
    }
};

TEST_F(HillInfoWarningTest, FullSlotsOpenTheWarningOnceWhosePlayStartsTheCompetition) {
    // The real chest store is filled until it takes no more. The assertion inside the loop ends
    // the test if a chest cannot be added, as the loop would otherwise never finish.
    LootBoxesManager* chests = LootBoxesManager::instance();
    ASSERT_NE(chests, nullptr);
    while (chests->CanAddLootBoxToInventory()) ASSERT_TRUE(chests->AddLootBoxToInventory(LootBoxType::COMMON));
    Camera();
    HillInfo* panel = HillInfo::Open("100", false, MEDAL_TYPE::GOLD, false);
    Seconds(0.5);
    Tap(engine::FindDeepChildObject(panel->gameObject(), "PlayButton"));
    Seconds(0.5);
    Picture("hill-panel-warning");
    EXPECT_TRUE(loaded.empty());
    engine::GameObject* warning = engine::GameObject::Find(NoFreeLootBoxSlotsMessage::kObjectName);
    ASSERT_NE(warning, nullptr);
    Tap(engine::FindDeepChildObject(warning, "NoFreeSlotsPlayButton"));
    Seconds(0.5);
    EXPECT_EQ(loaded, std::vector<std::string>{"GameRoom"});
    // Play has to do both: start the competition and take the warning away.
    EXPECT_EQ(engine::GameObject::Find(NoFreeLootBoxSlotsMessage::kObjectName), nullptr);

    // Closed instead: it only fades; the next press starts at once.
    loaded.clear();
    // The data is loaded first, so the flag cleared below belongs to the loaded record. The first
    // half has set it, and the warning would not open again otherwise.
    Holder().EnsureLoaded();
    Holder().playerData.noFreeLootBoxMessageShown = false;
    panel = HillInfo::Open("100", false, MEDAL_TYPE::NONE, false);
    Seconds(0.3);
    panel->OnPlayButtonClick();
    Seconds(0.4);
    EXPECT_TRUE(loaded.empty()) << "can add " << chests->CanAddLootBoxToInventory() << " shown " << Holder().playerData.noFreeLootBoxMessageShown;
    warning = engine::GameObject::Find(NoFreeLootBoxSlotsMessage::kObjectName);
    ASSERT_NE(warning, nullptr);
    Tap(engine::FindDeepChildObject(warning, "NoFreeSlotsCloseButton"));
    Seconds(0.5);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(engine::GameObject::Find(NoFreeLootBoxSlotsMessage::kObjectName), nullptr);
    // The panel outlives the closed warning, so the same one can be pressed again.
    panel->OnPlayButtonClick();
    Frames(2);
    EXPECT_EQ(loaded, std::vector<std::string>{"GameRoom"});
}

}  // namespace
