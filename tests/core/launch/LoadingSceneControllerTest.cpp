#include "core/launch/LoadingSceneController.h"

#include "tests/core/LaunchFixture.h"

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
