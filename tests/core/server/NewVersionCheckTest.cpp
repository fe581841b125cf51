/*
 * Checks the question asked at launch and on each return to the foreground: is the published
 * version newer than the running one? A pure comparison gives yes, no or no verdict, and the scene
 * tests follow what comes of it. Yes opens a prompt and holds the launch in the Start scene; no,
 * or a check that fails, lets it go on to the loading scene. Replies must be scripted before the
 * scene is loaded, because loading it starts the check.
 */
#include "core/server/NewVersionCheck.h"

#include "tests/core/LaunchFixture.h"
#include "core/server/NewVersionCanvasController.h"
#include "engine/scene/GameObject.h"

// Parts are compared as numbers from left to right, so 1.10.0 is ahead of 1.9.5, and 2.0.0 ahead
// of 1.5.0 because the first difference decides. Missing parts count as zero: 1.4 equals 1.4.0. A
// reply with a missing platform, a fourth part, an empty part or a letter gives no verdict, even
// if the other platform's entry is fine.
TEST(NewVersionCheck, ComparesMajorMinorAndPatchInOrder) {
    engine::Engine engine;
    auto& device = engine::Platform::Install<engine::ScriptedDevice>();
    device.runtimePlatform = engine::RuntimePlatform::Android;
    struct Case {
        const char* running;
        const char* reply;
        std::optional<bool> due;
    } cases[] = {
        {"1.4.2", R"({"android":"1.4.2","ios":"1.3.0"})", false},
        {"1.4.2", R"({"android":"1.4.3","ios":"1.4.3"})", true},
        {"1.10.0", R"({"android":"1.9.5","ios":"1.9.5"})", false},
        {"2.0.0", R"({"android":"1.5.0","ios":"1.5.0"})", false},
        {"1.9.5", R"({"android":"1.10.0","ios":"1.0"})", true},
        {"1.4", R"({"android":"1.4.0","ios":"1.4.0"})", false},
        {"1.4.2", R"({"android":"2","ios":"2"})", true},
        {"1.4.2", "not json", std::nullopt},
        {"1.4.2", R"({"android":"9.9.9"})", std::nullopt},
        {"1.4.2", R"({"android":"1.x.0","ios":"1.0.0"})", std::nullopt},
        {"1.4.2", R"({"android":"1.2.3.4","ios":"1.0.0"})", std::nullopt},
        {"1.4.2", R"({"android":"1..3","ios":"1.0.0"})", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NewVersionCheck::IsUpdateDue(c.running, c.reply), c.due) << c.running << " " << c.reply;
    // Android's entry equals the running version and only the ios entry is newer, so true shows
    // that the entry is picked by platform.
    device.runtimePlatform = engine::RuntimePlatform::IPhone;
    EXPECT_EQ(NewVersionCheck::IsUpdateDue("1.4.2", R"({"android":"1.4.2","ios":"1.5.0"})"), true);
    // The scripted device is installed globally and would otherwise remain for later tests.
    engine::Platform::Reset();
}

class NewVersionCheckTest : public LaunchTest {
protected:
    void StartGame(const std::string& published) {
        server.Script("VersionTest.php", Reply{200, published});
        engine.LoadScene("Start");
    }
};

TEST_F(NewVersionCheckTest, AnEqualVersionGoesOnToTheLoadingSceneOnce) {
    device.versionText = "1.4.2";
    StartGame(R"({"android":"1.4.2","ios":"1.3.0"})");
    int loads = 0;
    // Added before any frame runs, so the first change to the loading scene is counted too.
    engine.activeSceneChanged.Add([&](const std::string&, const std::string& to) { loads += to == "LoadingScene"; });
    ASSERT_TRUE(RunUntilScene("LoadingScene"));
    // A second reply (a return to the foreground during the first check) loads nothing more.
    auto* check = engine::FindObjectOfType<NewVersionCheckBeforeLogin>();
    ASSERT_TRUE(check);
    // Hands the checker a second good reply directly, which is simpler than timing a real one. The
    // frames after it give a second load the chance to happen and be counted.
    check->OnMessageReceived({"", R"({"android":"1.4.2","ios":"1.3.0"})", nullptr, true});
    engine.RunFrames(3, 0);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(NewVersionCheck::UpdatePromptExists());
    ASSERT_EQ(server.RequestsTo("VersionTest.php").size(), 1u);
    EXPECT_EQ(server.RequestsTo("VersionTest.php")[0].body, std::string(1, '\0'));
}

TEST_F(NewVersionCheckTest, ANewerPublishedVersionOpensThePromptAndTheLaunchStops) {
    device.versionText = "1.4.2";
    StartGame(R"({"android":"1.4.3","ios":"1.4.3"})");
    ASSERT_TRUE(RunUntil([] { return NewVersionCheck::UpdatePromptExists(); }));
    // Thirty frames of a sixtieth are half a second of game time, in which a launch that had not
    // stopped could move on to the next scene.
    engine.RunFrames(30, 1.0f / 60);
    EXPECT_EQ(engine.activeScene().name, "Start");
    auto* prompt = engine::FindObjectOfType<NewVersionCanvasController>();
    prompt->OnUpdateButtonPressed();
    EXPECT_EQ(device.openedAddresses, (std::vector<std::string>{prompt->editorURL}));
    // The update button only opens the address; quitting is left to the close button, as the count
    // after it shows.
    EXPECT_EQ(device.quitRequests, 0);
    prompt->OnCloseButtonPressed();
    EXPECT_EQ(device.quitRequests, 1);
}

TEST_F(NewVersionCheckTest, ARunningVersionAheadOfThePublishedOneIsNotForcedToUpdate) {
    device.versionText = "1.10.0";
    StartGame(R"({"android":"1.9.5","ios":"1.9.5"})");
    EXPECT_TRUE(RunUntilScene("LoadingScene"));
    EXPECT_FALSE(NewVersionCheck::UpdatePromptExists());
}

TEST_F(NewVersionCheckTest, WithoutAServerOrWithABadReplyTheLaunchGoesOn) {
    GoOffline();
    engine.LoadScene("Start");
    // Six seconds at most: an unreachable server may delay the launch but must not hold it up.
    EXPECT_TRUE(RunUntilScene("LoadingScene", 6));
}

TEST_F(NewVersionCheckTest, EachReturnToTheForegroundChecksOnce) {
    device.versionText = "1.4.2";
    // A scripted login lets the launch run through to the main menu, where the checks below are
    // made.
    server.Script("UserRequests.php?t=2", Reply{200, LoginReply(R"({"saveDate":"1999-01-01 00:00:00"})")});
    StartGame(R"({"android":"1.4.2","ios":"1.4.2"})");
    // Settled in the next scene: a change of scene would end a check in flight.
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    // One return can raise both a focus and a resume event, here nested in each other. Together
    // they must cause a single check: one request from the launch plus one from here makes two.
    engine.SetApplicationPaused(true);
    engine.SetApplicationFocus(false);
    engine.SetApplicationFocus(true);
    engine.SetApplicationPaused(false);
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo("VersionTest.php").size() == 2; }));
    // Newer now: the prompt opens over whatever scene is shown.
    server.Script("VersionTest.php", Reply{200, R"({"android":"1.5.0","ios":"1.5.0"})"});
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_TRUE(RunUntil([] { return NewVersionCheck::UpdatePromptExists(); }));
    // The exact count also covers the earlier return: had that one sent two checks, there would be
    // four requests by now.
    EXPECT_EQ(server.RequestsTo("VersionTest.php").size(), 3u);
}
