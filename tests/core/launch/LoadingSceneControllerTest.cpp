#include "core/launch/LoadingSceneController.h"

#include "tests/core/LaunchFixture.h"
#include "core/save/RecordsManagerNew.h"
#include "core/server/DeviceClock.h"
#include "core/server/GlobalTimer.h"
#include "engine/io/DataFolder.h"

class LoadingSceneControllerTest : public LaunchTest {
protected:
    std::string Launch() {
        engine.LoadScene("LoadingScene");
        EXPECT_TRUE(RunUntil([&] { return engine.activeScene().name != "LoadingScene" && engine.activeScene().name != "LaunchTestEmpty"; }));
        return engine.activeScene().name;
    }
};

TEST_F(LoadingSceneControllerTest, AnUnknownPlayerGoesToTheNicknameSceneWithTheServicesNameInUpperCase) {
    signIn.result = {true, "g09876", "Ola Żak"};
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
    EXPECT_EQ(Launch(), "MainMenu");
    EXPECT_FALSE(Globals::instance()->ServerLoggedIn());
}

TEST_F(LoadingSceneControllerTest, AFailedSignInPlaysOfflineWithoutALogIn) {
    signIn.result = {false, "", ""};
    EXPECT_EQ(Launch(), "SelectAvatarAndNicknameScene");
    EXPECT_EQ(Launch(), "MainMenu");
    EXPECT_TRUE(server.RequestsTo("UserRequests.php?t=2").empty());
}

TEST_F(LoadingSceneControllerTest, ASuccessfulLogInSetsTheStateAndGoesToTheMainMenu) {
    Holder()->playerData.playerName = "KEEPER";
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
    server.Script("UserRequests.php?t=2", Reply{200, "<!DOCTYPE html><html><body>Accept the terms to go online</body></html>", "text/html"});
    EXPECT_EQ(Launch(), "MainMenu");
    EXPECT_FALSE(Globals::instance()->ServerLoggedIn());
    EXPECT_EQ(server.RequestsTo("UserRequests.php?t=2").size(), 1u);
    // The local save as it was, written locally only.
    UserPreferences* holder = UserPreferences::FindHolder();
    EXPECT_EQ(holder->playerData.playerName, "KEEPER");
    EXPECT_EQ(holder->playerData.jumperData.characterLevel, 4);
    EXPECT_FLOAT_EQ(RecordsManagerNew::instance()->findRecord("9").localRecord, 77.5f);
    auto saved = engine::Json::Read<PlayerDataNew>(
        DES::DecryptFromBase64(engine::DataFolder::ReadText(UserPreferences::kFileName).value_or(""), SaveKeys::UserPreferences()));
    EXPECT_EQ(saved.playerName, "KEEPER");
    EXPECT_TRUE(server.RequestsTo("UserRequests.php?t=4").empty());
}

TEST_F(LoadingSceneControllerTest, TheServerClockIsSetAtTheLaunchAndAgainOnEveryReturn) {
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
    ASSERT_TRUE(RunUntil([&] { return timer->updateTimers; }));
    ASSERT_EQ(server.RequestsTo("UserRequests.php?t=19").size(), 1u);
    EXPECT_EQ(timer->GetTimeZone(), std::chrono::seconds(5));
    EXPECT_EQ(timer->ConvertServerTimeToLocalTime("2024-05-01 13:30:40"), DeviceClock::Parse("2024-05-01 13:31:00"));
    // The clock of the whole run: a scene change keeps it.
    engine.LoadScene("LaunchTestEmpty");
    engine.RunFrame(0);
    EXPECT_EQ(GlobalTimer::instance(), timer);

    for (size_t queries : {2u, 3u}) {
        engine.SetApplicationPaused(true);
        engine.SetApplicationPaused(false);
        ASSERT_TRUE(RunUntil([&] { return !timer->sendWebRequest; }));
        EXPECT_EQ(server.RequestsTo("UserRequests.php?t=19").size(), queries);
    }
}
