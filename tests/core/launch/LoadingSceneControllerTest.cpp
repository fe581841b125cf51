/*
 * These tests run the whole start-up from the loading scene and check which scene it ends in, what
 * the save holds and what the server was asked. The sign-in result and the server's replies are
 * scripted before the launch, since the launch uses them as it runs. The player's save and the
 * log-in state outlive scene changes, so a test can launch twice and see what the first run left
 * for the second. Requests are told apart by their t number: 2 logs in, 1 registers a name, 5
 * renames and 19 asks for the time.
 */
#include "core/launch/LoadingSceneController.h"
#include "core/launch/PickAvatarAndNicknameSceneController.h"
#include "core/save/RecordsManagerNew.h"
#include "core/server/DeviceClock.h"
#include "core/server/GlobalTimer.h"
#include "core/texts/LanguageController.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/core/LaunchFixture.h"

class LoadingSceneControllerTest : public LaunchTest {
protected:
    // Waits until the active scene is neither the loading scene nor the empty start scene, then
    // returns its name. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value; on a time-out the test fails but still gets the name of the scene it is stuck in.
    std::string Launch() {
        engine.LoadScene("LoadingScene");
        EXPECT_TRUE(RunUntil([&] { return engine.activeScene().name != "LoadingScene" && engine.activeScene().name != "LaunchTestEmpty"; }));
        return engine.activeScene().name;
    }
};

TEST_F(LoadingSceneControllerTest, AnUnknownPlayerGoesToTheNicknameSceneWithTheServicesNameInUpperCase) {
    // The id "g09876" must come out as "9876" in both the save and the log-in body, and the
    // upper-casing must keep the Polish letter.
    signIn.result = {true, "g09876", "Ola Żak"};
    // The result -2 is the reply for a player the server does not know.
    server.Script("UserRequests.php?t=2", Reply{200, R"({"result":-2})"});
    EXPECT_EQ(Launch(), "SelectAvatarAndNicknameScene");
    PlayerDataNew& p = UserPreferences::FindHolder()->playerData;
    EXPECT_EQ(p.playerName, "OLA ŻAK");
    EXPECT_EQ(p.userId, "9876");
    EXPECT_EQ(p.gameRuns, 1);
    EXPECT_EQ(engine::Json::Read<NetworkJson>(server.RequestsTo("UserRequests.php?t=2").at(0).body).user_id, "9876");
}

TEST_F(LoadingSceneControllerTest, OfflineTheFirstRunOwesTheNicknameSceneOnceThenTheMainMenu) {
    GoOffline();
    EXPECT_EQ(Launch(), "SelectAvatarAndNicknameScene");
    EXPECT_FALSE(UserPreferences::FindHolder()->playerData.isNewValidateMethodRequired);
    // The first launch cleared isNewValidateMethodRequired, so the second one, still offline,
    // passes the nickname scene by.
    EXPECT_EQ(Launch(), "MainMenu");
    EXPECT_FALSE(Globals::instance()->ServerLoggedIn());
}

TEST_F(LoadingSceneControllerTest, ANameTypedOfflineIsRegisteredAtTheNextLogInOrBroughtBackWhenRefused) {
    // The 2030 date is later than the one Holder gives a new save, so this copy would win by date;
    // the typed name must still survive it.
    const std::string known = LoginReply(R"({"playerName":"ON SERVER","saveDate":"2030-01-01 00:00:00"})");
    struct Case {
        const char* what;
        Reply login;
        const char* namePath;  // t=1 registers, t=5 renames
        Reply answer;
        const char* scene;
        bool stillOwed, loggedIn;
        const char* refusal;  // the message the nickname scene comes back with
    } cases[] = {
        {"unknown, registered",
         {200, R"({"result":-2})"},
         "UserRequests.php?t=1",
         {200, R"({"result":1})"},
         "MainMenu",
         false,
         true,
         nullptr},
        {"unknown, name taken",
         {200, R"({"result":-2})"},
         "UserRequests.php?t=1",
         {200, R"({"is_taken":true})"},
         "SelectAvatarAndNicknameScene",
         true,
         false,
         "NicknameRegistration_NicknameTaken"},
        {"unknown, bad words",
         {200, R"({"result":-2})"},
         "UserRequests.php?t=1",
         {200, R"({"is_bad":true})"},
         "SelectAvatarAndNicknameScene",
         true,
         false,
         "NicknameRegistration_BadWords"},
        {"unknown, server down",
         {200, R"({"result":-2})"},
         "UserRequests.php?t=1",
         {500, ""},
         "MainMenu",
         true,
         false,
         nullptr},
        {"known, renamed",
         {200, known},
         "UserRequests.php?t=5",
         {200, R"({"result":1})"},
         "MainMenu",
         false,
         true,
         nullptr},
        {"known, name taken",
         {200, known},
         "UserRequests.php?t=5",
         {200, R"({"is_taken":true})"},
         "SelectAvatarAndNicknameScene",
         true,
         true,
         "NicknameRegistration_NicknameTaken"},
    };
    // Each case logs in, then sends the owed name by the path that fits the account. In the second
    // one, -2 means unknown, so the name goes out with t=1; is_taken refuses it, and the launch
    // ends in the nickname scene with the name still owed and the refusal shown.
    for (const Case& c : cases) {
        // The log-in state and the save carry over from the case before, so both are put back to
        // the same start here.
        Globals::instance()->SetServerLoggedIn(false);
        PlayerDataNew& p = Holder()->playerData;
        p.playerName = "TYPED";
        p.nicknameRegistrationOwed = true;
        p.isNewValidateMethodRequired = false;
        p.tutorialShown = true;
        // The server keeps the requests of earlier cases, so a new one is recognised by the count
        // growing.
        size_t sentBefore = server.RequestsTo(c.namePath).size();
        server.Script("UserRequests.php?t=2", c.login);
        server.Script(c.namePath, c.answer);
        ASSERT_EQ(Launch(), c.scene) << c.what;
        auto sent = server.RequestsTo(c.namePath);
        ASSERT_GT(sent.size(), sentBefore) << c.what;  // a server problem is tried twice
        // The last request is read because the earlier ones may belong to another case or to a
        // first try.
        EXPECT_EQ(engine::Json::Read<NetworkRegister>(sent.back().body).name, "TYPED") << c.what;
        const PlayerDataNew& after = UserPreferences::FindHolder()->playerData;
        EXPECT_EQ(after.playerName, "TYPED") << c.what;
        EXPECT_EQ(after.nicknameRegistrationOwed, c.stillOwed) << c.what;
        // A known player is logged in by the log-in reply and stays so when the rename is refused;
        // an unknown one is logged in only once the registration succeeds.
        EXPECT_EQ(Globals::instance()->ServerLoggedIn(), c.loggedIn) << c.what;
        if (c.refusal) {
            // The nickname scene gets two frames to set itself up before its field and message are
            // read.
            engine.RunFrames(2, 1.0 / 60);
            auto* nickname = engine::FindObjectOfType<PickAvatarAndNicknameSceneController>();
            ASSERT_TRUE(nickname) << c.what;
            auto widget = [&](const char* name) {
                return engine::FindDeepChildObject(nickname->gameObject(), name);
            };
            EXPECT_EQ(widget("NicknameInputField")->GetComponent<engine::InputField>()->text(), "TYPED")
                << c.what;
            EXPECT_EQ(widget("NicknameMessageBoxText")->GetComponent<engine::Text>()->text,
                      LanguageController::instance()->GetLocalizedString(c.refusal))
                << c.what;
        }
        // Leaves the scene this case ended in, so that the next launch starts from the empty one.
        engine.LoadScene("LaunchTestEmpty");
        engine.RunFrame(0);
    }
}

TEST_F(LoadingSceneControllerTest, AnOwedNameWaitsThroughALaunchWithoutTheServer) {
    Holder()->playerData.playerName = "TYPED";
    Holder()->playerData.nicknameRegistrationOwed = true;
    // With this flag left on, an offline launch would go to the nickname scene instead of the main
    // menu.
    Holder()->playerData.isNewValidateMethodRequired = false;
    GoOffline();
    EXPECT_EQ(Launch(), "MainMenu");
    EXPECT_EQ(UserPreferences::FindHolder()->playerData.playerName, "TYPED");
    EXPECT_TRUE(UserPreferences::FindHolder()->playerData.nicknameRegistrationOwed);
}

TEST_F(LoadingSceneControllerTest, AFailedSignInPlaysOfflineWithoutALogIn) {
    signIn.result = {false, "", ""};
    EXPECT_EQ(Launch(), "SelectAvatarAndNicknameScene");
    EXPECT_EQ(Launch(), "MainMenu");
    // The server can be reached here, so the lack of a log-in request comes from the failed
    // sign-in alone.
    EXPECT_TRUE(server.RequestsTo("UserRequests.php?t=2").empty());
}

TEST_F(LoadingSceneControllerTest, ASuccessfulLogInSetsTheStateAndGoesToTheMainMenu) {
    Holder()->playerData.playerName = "KEEPER";
    // The 1999 copy is older than the 2024 date of the local save, so the local name is kept.
    server.Script("UserRequests.php?t=2", Reply{200, LoginReply(R"({"saveDate":"1999-01-01 00:00:00"})")});
    EXPECT_EQ(Launch(), "MainMenu");
    EXPECT_TRUE(Globals::instance()->ServerLoggedIn());
    EXPECT_EQ(UserPreferences::FindHolder()->playerData.playerName, "KEEPER");
    EXPECT_TRUE(UserPreferences::FindHolder()->playerData.isNewValidateMethodRequired);
}

TEST_F(LoadingSceneControllerTest, ALogInAnsweredByAPortalPagePlaysOfflineWithTheSaveAsItWas) {
    Holder()->playerData.playerName = "KEEPER";
    Holder()->playerData.jumperData.characterLevel = 4;
    Holder()->playerData.isNewValidateMethodRequired = false;
    RecordsManagerNew::instance()->findRecord("9").localRecord = 77.5f;
    // The status is 200, so only the body shows that this is not a log-in reply; it must count as
    // offline and must not touch the save.
    server.Script("UserRequests.php?t=2", Reply{200, "<!DOCTYPE html><html><body>Accept the terms to go online</body></html>", "text/html"});
    EXPECT_EQ(Launch(), "MainMenu");
    EXPECT_FALSE(Globals::instance()->ServerLoggedIn());
    // One request means that the unreadable answer is not tried again.
    EXPECT_EQ(server.RequestsTo("UserRequests.php?t=2").size(), 1u);
    // The local save as it was, written locally only.
    UserPreferences* holder = UserPreferences::FindHolder();
    EXPECT_EQ(holder->playerData.playerName, "KEEPER");
    EXPECT_EQ(holder->playerData.jumperData.characterLevel, 4);
    EXPECT_FLOAT_EQ(RecordsManagerNew::instance()->findRecord("9").localRecord, 77.5f);
    // Reads the file back from the data folder, so the check covers what was written and not just
    // the holder in memory.
    auto saved = engine::Json::Read<PlayerDataNew>(
        DES::DecryptFromBase64(engine::DataFolder::ReadText(UserPreferences::kFileName).value_or(""), SaveKeys::UserPreferences()));
    EXPECT_EQ(saved.playerName, "KEEPER");
    EXPECT_TRUE(server.RequestsTo("UserRequests.php?t=4").empty());
}

TEST_F(LoadingSceneControllerTest, TheServerClockIsSetAtTheLaunchAndAgainOnEveryReturn) {
    // The device clock is global, so the destructor restores it even when an ASSERT leaves the
    // test early.
    struct FixedDevice {
        FixedDevice() { DeviceClock::Set([] { return *DeviceClock::Parse("2024-05-01 12:00:05"); }); }
        ~FixedDevice() { DeviceClock::Set(nullptr); }
    } fixedDevice;
    server.Script("UserRequests.php?t=19", Reply{200, R"({"server_time":"2024-05-01 12:00:00"})"});
    server.Script("UserRequests.php?t=2", Reply{200, LoginReply(R"({"saveDate":"1999-01-01 00:00:00"})")});
    EXPECT_EQ(Launch(), "MainMenu");
    // The launch itself made the clock, which asked.
    GlobalTimer* timer = engine::FindObjectOfType<GlobalTimer>();
    ASSERT_TRUE(timer);
    // The answer arrives some frames after the launch; updateTimers turning true marks that it has
    // been taken in.
    ASSERT_TRUE(RunUntil([&] { return timer->updateTimers; }));
    ASSERT_EQ(server.RequestsTo("UserRequests.php?t=19").size(), 1u);
    // Device time less server time: 12:00:05 - 12:00:00 = 5 s.
    EXPECT_EQ(timer->GetTimeZone(), std::chrono::seconds(5));
    // Adding the 5 s to 13:30:40 gives 13:30:45, and the result is brought to a whole minute,
    // 13:31:00.
    EXPECT_EQ(timer->ConvertServerTimeToLocalTime("2024-05-01 13:30:40"), DeviceClock::Parse("2024-05-01 13:31:00"));
    // The clock of the whole run: a scene change keeps it.
    engine.LoadScene("LaunchTestEmpty");
    engine.RunFrame(0);
    EXPECT_EQ(GlobalTimer::instance(), timer);

    // The launch made the first query, so the two returns bring the total to 2 and then 3.
    for (size_t queries : {2u, 3u}) {
        engine.SetApplicationPaused(true);
        engine.SetApplicationPaused(false);
        // RunUntil tests its condition before running a frame, so this wait relies on the return
        // having raised sendWebRequest already.
        ASSERT_TRUE(RunUntil([&] { return !timer->sendWebRequest; }));
        EXPECT_EQ(server.RequestsTo("UserRequests.php?t=19").size(), queries);
    }
}
