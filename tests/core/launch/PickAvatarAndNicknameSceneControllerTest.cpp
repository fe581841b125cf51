/*
 * These tests drive the nickname scene through its controller: they open it, type a name, press
 * the ready button and follow the reply to the next scene. A typed name takes three steps in
 * order, the click on the field, the text and the end of input, and only then the button. The
 * log-in state decides whether the name is sent as a registration (t=1) or as a rename (t=5). What
 * the scene decides is read back from the player's save, which outlives the scene.
 */
#include "core/launch/PickAvatarAndNicknameSceneController.h"

#include "tests/core/LaunchFixture.h"
#include "core/texts/LanguageController.h"
#include "core/ui/NoInternetPanelManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class PickAvatarAndNicknameSceneControllerTest : public LaunchTest {
protected:
    // Expects the save and the log-in state to be set beforehand, since the scene takes its name
    // and character from them while it starts. The two frames let it finish that; the result is
    // null if no controller was found.
    PickAvatarAndNicknameSceneController* Open() {
        engine.LoadScene("SelectAvatarAndNicknameScene");
        engine.RunFrames(2, 1.0 / 60);
        return engine::FindObjectOfType<PickAvatarAndNicknameSceneController>();
    }
    engine::InputField* Field() { return engine::GameObject::Find("NicknameInputField")->GetComponent<engine::InputField>(); }
    // Searches below the controller's object, so the nickname scene must be open when this is
    // called.
    engine::GameObject* Widget(const char* name) {
        return engine::FindDeepChildObject(engine::FindObjectOfType<PickAvatarAndNicknameSceneController>()->gameObject(), name);
    }
    std::string Message() { return Widget("NicknameMessageBoxText")->GetComponent<engine::Text>()->text; }
};

TEST_F(PickAvatarAndNicknameSceneControllerTest, ANameIsCheckedSentInUpperCaseAndARefusalLetsThePlayerRetry) {
    // A first run leads on to the tutorial at the end; the tests with 3 or 4 runs end in the main
    // menu.
    Holder()->playerData.gameRuns = 1;
    auto* scene = Open();
    ASSERT_TRUE(scene);
    EXPECT_EQ(Field()->text(), LanguageController::instance()->GetLocalizedString("defaultName"));
    // The proposed name is only checked by the first press.
    scene->OnReadyButtonClick();
    EXPECT_TRUE(server.RequestsTo("UserRequests.php?t=1").empty());

    scene->OnInputFieldPointerClick();
    // Two characters are below the minimum length, so the end of input already sets the message,
    // without asking the server.
    Field()->setText("ab");
    scene->OnInputEnd();
    EXPECT_EQ(Message(), LanguageController::instance()->GetLocalizedString("NicknameValidation_MinLength"));
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(Widget("NicknameMessageBox")->activeSelf());

    server.Script("UserRequests.php?t=1", Reply{200, R"({"is_taken":true})"});
    Field()->setText("ola żak");
    scene->OnInputEnd();
    // The end of input rewrites the field in upper case, the Polish letter included, and this is
    // the text that is sent.
    EXPECT_EQ(Field()->text(), "OLA ŻAK");
    scene->OnReadyButtonClick();
    EXPECT_TRUE(scene->IsInputBlocked());
    // RunUntilIdle uses the base fixture's RunUntil, so the game clock stands still while the
    // reply is on its way.
    ASSERT_TRUE(RunUntilIdle());
    engine.RunFrame(0);
    EXPECT_FALSE(scene->IsInputBlocked());
    EXPECT_EQ(Message(), LanguageController::instance()->GetLocalizedString("NicknameRegistration_NicknameTaken"));
    // This is the first registration sent at all, which also shows that the name that was too
    // short never left the device.
    auto sent = engine::Json::Read<NetworkRegister>(server.RequestsTo("UserRequests.php?t=1").at(0).body);
    EXPECT_EQ(sent.name, "OLA ŻAK");

    server.Script("UserRequests.php?t=1", Reply{200, R"({"result":1})"});
    // The refused name is still in the field; ending the input and pressing again sends it once
    // more, now to a reply that accepts it.
    scene->OnInputEnd();
    scene->OnReadyButtonClick();
    ASSERT_TRUE(RunUntilScene("TutorialScene"));
    EXPECT_EQ(Holder()->playerData.playerName, "OLA ŻAK");
    EXPECT_TRUE(Holder()->playerData.tutorialShown);
    EXPECT_TRUE(Globals::instance()->ServerLoggedIn());
}

TEST_F(PickAvatarAndNicknameSceneControllerTest, ALoggedInFemalePlayerWhoChangesNothingStaysFemaleAndGoesOn) {
    Holder()->playerData.playerGender = int(Globals::GENDER::FEMALE);
    Holder()->playerData.playerName = "ANNA";
    Holder()->playerData.gameRuns = 4;
    // Being logged in, a changed name would go out as a rename; an unchanged one must cause no
    // request of either kind.
    Globals::instance()->SetServerLoggedIn(true);
    auto* scene = Open();
    EXPECT_EQ(scene->choosenCharacter, 1);
    EXPECT_EQ(Field()->text(), "ANNA");
    scene->OnReadyButtonClick();
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_EQ(Holder()->playerData.playerGender, int(Globals::GENDER::FEMALE));
    EXPECT_TRUE(Holder()->playerData.tutorialShown);
    EXPECT_TRUE(server.RequestsTo("UserRequests.php?t=5").empty());  // no rename
    EXPECT_TRUE(server.RequestsTo("UserRequests.php?t=1").empty());
}

TEST_F(PickAvatarAndNicknameSceneControllerTest,
       AServerProblemGoesOnWithTheTypedNameKeptAndItsRegistrationOwed) {
    Holder()->playerData.playerName = "OLD NAME";
    Holder()->playerData.gameRuns = 3;
    auto* scene = Open();
    // A 500 is a server problem and not a refusal, so the player is let through and the name stays
    // owed.
    server.Script("UserRequests.php?t=1", Reply{500, ""});
    scene->OnInputFieldPointerClick();
    Field()->setText("NEW NAME");
    scene->OnInputEnd();
    scene->OnReadyButtonClick();
    // The no-internet pop-up's OK goes on.
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<NoInternetPanelManager>() != nullptr; }));
    // Half a second of game time lets the pop-up open before its button is pressed.
    engine.RunFrames(30, 1.0 / 60);
    auto* panel = engine::FindObjectOfType<NoInternetPanelManager>();
    engine::GetComponentFromNamedChild<engine::Button>(panel->gameObject(), "AcceptButton")->onClick.Invoke();
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_EQ(Holder()->playerData.playerName, "NEW NAME");
    EXPECT_TRUE(Holder()->playerData.nicknameRegistrationOwed);
    EXPECT_FALSE(Globals::instance()->ServerLoggedIn());
}

TEST_F(PickAvatarAndNicknameSceneControllerTest, ANameTheServerTakesIsOwedNoLonger) {
    Holder()->playerData.playerName = "TYPED";
    Holder()->playerData.nicknameRegistrationOwed = true;
    Holder()->playerData.tutorialShown = true;
    // The player is logged in, so the owed name goes out with t=5 and not with t=1.
    Globals::instance()->SetServerLoggedIn(true);
    auto* scene = Open();
    server.Script("UserRequests.php?t=5", Reply{200, R"({"result":1})"});
    scene->OnInputFieldPointerClick();
    Field()->setText("FINAL");
    scene->OnInputEnd();
    scene->OnReadyButtonClick();
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_EQ(Holder()->playerData.playerName, "FINAL");
    // The accepted rename settles the debt, so the next launch has no name left to send.
    EXPECT_FALSE(Holder()->playerData.nicknameRegistrationOwed);
}
