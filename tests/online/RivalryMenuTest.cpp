// The rivalry tab of the main menu against the loopback fake: the one-time full-slots warning, the
// platform sign-in and the server login on the way to the quick-game lobby or the social log-in,
// the login's failures, the friends' games rule for Polish devices and the ranked lock.
#include <gtest/gtest.h>

#include "core/state/Globals.h"
#include "engine/platform/scripted/ScriptedDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/GameMenuServices.h"
#include "online/rivalry/RivalryController.h"
#include "economy/NoFreeLootBoxSlotsMessage.h"
#include "online/FastGameController.h"
#include "tests/core/LaunchFixture.h"

namespace {
// Requests to the first address show that a login was tried; the second receives the player's
// social id before the friends' game screen opens.
constexpr const char* kLogin = "UserRequests.php?t=2";
constexpr const char* kSetFacebookId = "UserRequests.php?t=3";

// Every chest slot taken, the warning opened through the game's own pop-up.
struct FullSlots : GameMenuServices {
    // Refusing every chest is enough to bring up the warning in place of the lobby.
    bool CanAddLootBoxToInventory() override { return false; }
};
}  // namespace

class RivalryMenuTest : public LaunchTest {
protected:
    // Device, language, level and player are set before the scene loads, since the menu is built
    // from them. A test may call this again: each call installs a new device and looks up the new
    // controller, so changes to the device belong after it.
    void Open(int level = 1, engine::SystemLanguage language = engine::SystemLanguage::Polish) {
        device = &engine::Platform::Install<engine::ScriptedDevice>();
        device->language = language;
        Holder()->playerData.jumperData.characterLevel = level;
        Holder()->playerData.userId = "123";
        Holder()->playerData.playerName = "OLA";
        engine.LoadScene("MainMenu");
        Frames(2);
        rivalry = engine::FindObjectOfType<RivalryController>();
        // An ASSERT can only stand in a function that returns void, so the controller is handed
        // over through a field.
        ASSERT_NE(rivalry, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::HttpClient::Get().Poll(2);
            engine.RunFrame(1.0 / 60);
        }
    }
    static bool Has(const char* name) { return engine::GameObject::Find(name) != nullptr; }
    // The lobby can need several frames and a login reply, so this waits for it up to a limit.
    bool Lobby() { return RunUntil([] { return Has(RivalryController::kQuickGameObject); }, 3); }
    // Both flags are needed: the platform sign-in and the server login are separate steps, and
    // with both set a press goes past them.
    void LoggedIn() {
        Globals::instance()->googlePlayLoggedIn = true;
        Globals::instance()->SetServerLoggedIn(true);
    }
    // The block works by catching taps, so what counts is whether its image is a raycast target. A
    // missing image counts as not blocked.
    bool Blocked() {
        auto* block = engine::GetComponentFromNamedChild<engine::Image>(rivalry->gameObject(), "Rivalry_BlockInputPanel");
        return block && block->raycastTarget;
    }
    // Neither pointer is owned here, and both hold only until the next Open or change of scene.
    RivalryController* rivalry = nullptr;
    engine::ScriptedDevice* device = nullptr;
};

TEST_F(RivalryMenuTest, FullSlotsWarnOnceAndThePopUpsPlayOpensTheLobby) {
    // The full slots must be in place before the press that asks about them; the last line takes
    // them out again for the tests that follow.
    MenuServices::Install(std::make_shared<FullSlots>());
    Open();
    LoggedIn();
    rivalry->OnClickQuickGame();
    Frames(2);
    ASSERT_TRUE(Has("NoFreeLootBoxSlotsMessage(Clone)"));
    EXPECT_FALSE(Has(RivalryController::kQuickGameObject));
    // The mark is kept in the player's data and not in the pop-up, so later presses go past the
    // warning although the slots are still full.
    EXPECT_TRUE(Holder()->playerData.noFreeLootBoxMessageShown);
    auto* popUp = engine::GameObject::Find("NoFreeLootBoxSlotsMessage(Clone)");
    auto* play = engine::GetComponentFromNamedChild<engine::Button>(popUp, "NoFreeSlotsPlayButton");
    ASSERT_NE(play, nullptr);
    play->onClick.Invoke();
    EXPECT_TRUE(Lobby());
    // A press while the lobby is open opens no second one.
    rivalry->OnClickQuickGame();
    Frames(2);
    EXPECT_EQ(engine::FindObjectsOfType<FastGameController>().size(), 1u);
    // The warning was shown: with the lobby gone the next press opens it at once.
    engine::Destroy(engine::GameObject::Find(RivalryController::kQuickGameObject));
    Frames(1);
    rivalry->OnClickQuickGame();
    Frames(1);
    EXPECT_TRUE(Has(RivalryController::kQuickGameObject));
    EXPECT_EQ(engine::FindObjectsOfType<NoFreeLootBoxSlotsMessage>().size(), 0u);
    MenuServices::Install(nullptr);
}

TEST_F(RivalryMenuTest, NotSignedInTheSignInAndLoginLeadToTheLobbyOrTheSocialLogIn) {
    server.Script(kLogin, Reply{200, LoginReply(R"({"saveDate":"1999-01-01 00:00:00"})")});
    Open();
    // The sign-in succeeds but brings no name. The stored name is emptied after Open, which had
    // set one, so the default name has to step in.
    signIn.result = {true, "g77", ""};
    Holder()->playerData.playerName = "";
    rivalry->OnClickQuickGame();
    EXPECT_TRUE(Lobby());
    EXPECT_EQ(signIn.authenticateCalls, 1);
    EXPECT_EQ(Holder()->playerData.userId, "77");
    EXPECT_EQ(Holder()->playerData.playerName, "Player");  // a sign-in without a name
    EXPECT_FALSE(Blocked());

    // Both flags are lowered and the lobby removed, so the second half starts signed out and the
    // final check cannot find the first half's lobby.
    Globals::instance()->googlePlayLoggedIn = false;
    Globals::instance()->SetServerLoggedIn(false);
    engine::Destroy(engine::GameObject::Find(RivalryController::kQuickGameObject));
    rivalry->OnClickFbGame();
    ASSERT_TRUE(RunUntil([&] { return !server.RequestsTo(kSetFacebookId).empty(); }, 3));
    auto body = server.RequestsTo(kSetFacebookId)[0].body;
    // The user id comes from the login in this same test, so the social id is sent only once the
    // server has answered.
    EXPECT_EQ(body, R"({"user_id":"77","ios":false,"facebook_id":")" + social.me.id + R"("})");
    EXPECT_TRUE(RunUntil([] { return Has("UI_FbGame(Clone)"); }, 3));
    EXPECT_FALSE(Has(RivalryController::kQuickGameObject));
}

TEST_F(RivalryMenuTest, LoginFailuresOpenTheirScreensAndLiftTheBlock) {
    struct Case {
        Reply reply;
        const char* expected;
        bool offline;
    } cases[] = {{Reply{200, R"({"result":-2})"}, nullptr, false},
                 {Reply{200, "", "application/json", 0, true}, "UI_NoInternetPanel(Clone)", true},
                 {Reply{500, "down"}, "UI_ServerProblemPanel(Clone)", false}};
    for (const Case& c : cases) {
        server.Script(kLogin, c.reply);
        // Opened anew for each case, so the device starts fresh and the reachability set below
        // does not carry over.
        Open();
        // A dropped call counts as no internet when the device has no network.
        if (c.offline) device->reachability = engine::NetworkReachability::NotReachable;
        // Only the platform flag is raised, so the press goes on to the server login, the step
        // that fails here.
        Globals::instance()->googlePlayLoggedIn = true;
        rivalry->OnClickQuickGame();
        // Checked before any frame runs: the press itself must raise the block, so a second tap
        // cannot get in.
        EXPECT_TRUE(Blocked());
        if (c.expected) {
            EXPECT_TRUE(RunUntil([&] { return Has(c.expected); }, 3)) << c.expected;
        } else {
            EXPECT_TRUE(RunUntilScene("SelectAvatarAndNicknameScene"));
        }
        EXPECT_FALSE(Has(RivalryController::kQuickGameObject));
        // The -2 case has left the menu scene, so its block is no longer there to be asked about.
        if (c.expected) {
            EXPECT_FALSE(Blocked());
        }
    }
}

TEST_F(RivalryMenuTest, APlatformIdWithoutDigitsStartsNoLogin) {
    Open();
    // The sign-in itself succeeds, so it is the id without a digit that stops the way to the
    // server.
    signIn.result = {true, "abc", "Ola"};
    rivalry->OnClickQuickGame();
    // A few frames give a login request the chance to reach the fake, so its absence means
    // something.
    Frames(5);
    EXPECT_TRUE(server.RequestsTo(kLogin).empty());
    EXPECT_FALSE(Blocked());
}

TEST_F(RivalryMenuTest, FriendsGamesOutsidePolandShowTheInactiveLabel) {
    Open(1, engine::SystemLanguage::English);
    auto* button = engine::GameObject::Find("FbGameButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(engine::FindDeepChildObject(button, "Image")->activeSelf());
    // A tap does nothing: no sign-in, no pop-up.
    LoggedIn();
    // The tap enters through the button's pointer handler instead of invoking onClick, so the
    // interactable flag has its say.
    engine::PointerEventData click;
    button->GetComponent<engine::Button>()->OnPointerClick(click);
    Frames(3);
    EXPECT_EQ(signIn.authenticateCalls, 0);
    EXPECT_TRUE(server.RequestsTo(kSetFacebookId).empty());
    EXPECT_FALSE(Has("UI_ComingSoon(Clone)"));
}

TEST_F(RivalryMenuTest, TheRankedPartUnlocksAtLevelSixAndTheLabelsBreakAtHash) {
    // Level 5 is the last locked one and level 6 the first open one, so the pair pins the border.
    for (int level : {5, 6}) {
        Open(level);
        EXPECT_EQ(engine::FindDeepChildObject(rivalry->gameObject(), "ranked_locked")->activeSelf(), level < 6);
        EXPECT_EQ(engine::FindDeepChildObject(rivalry->gameObject(), "ranked_unlocked")->activeSelf(), level >= 6);
        if (level == 5) {
            auto* lock = engine::GetComponentFromNamedChild<engine::Text>(rivalry->gameObject(), "LockText");
            EXPECT_EQ(lock->text, "Gry rankingowe od poziomu 6");
        }
    }
    // The loop has ended, so these labels are read from the menu opened at level 6.
    auto* quick = engine::GameObject::Find("QuickGameButton");
    // The space after the line break belongs to the expected text; breaking the label does not
    // trim it.
    EXPECT_EQ(engine::GetComponentFromNamedChild<engine::Text>(quick, "Text")->text, "Szybka\n gra");
    EXPECT_TRUE(quick->GetComponent<RivarlyMidButtonController>()->largeTop);
    EXPECT_FALSE(engine::GameObject::Find("HotSeatButton")->GetComponent<RivarlyMidButtonController>()->largeTop);
}

TEST_F(RivalryMenuTest, TheSectionCountsAsShownAfterItsMotion) {
    Open();
    rivalry->FadeIn();
    EXPECT_FALSE(rivalry->IsAnimationEnded());
    // Twelve frames are 0.2 seconds and the motion still runs; thirteen more make about 0.42
    // seconds, by which time it must be over.
    Frames(12);
    EXPECT_FALSE(rivalry->IsAnimationEnded());
    Frames(13);
    EXPECT_TRUE(rivalry->IsAnimationEnded());
    rivalry->FadeOut();
    // Fading out does not reset the answer: the section reports its motion as ended at once.
    EXPECT_TRUE(rivalry->IsAnimationEnded());
}
