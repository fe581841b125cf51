/*
 * Plays the quick-game room scene through the bench countdown, a jump, time away from the app and
 * a start without a room model, and checks what the player sees and what the server is asked.
 * Enter boots the engine, puts one running room state on the timeline and loads the scene with
 * that state as its model. The tests then move time with Frames and Seconds, which answer the
 * queued requests after each frame, so request counts can be compared exactly. Badge and panel are
 * looked up by name at each check, so no pointer to them outlives a scene.
 */
#include "core/ui/CenterPanelManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Engine.h"
#include "jump/jumper/JumperController.h"
#include "jump/jumper/JumperState.h"
#include "jump/room/PausePanelController.h"
#include "online/OnlineRoomFixture.h"

using fakes::RoomState;
using fakes::RoomUser;
using NS = NetworkGameState;

namespace {
constexpr int kRoom = 9;
const std::vector<int> kHills{1};

std::string StateOf(const char* object) {
    auto* o = engine::GameObject::Find(object);
    auto* animator = o ? o->GetComponent<engine::Animator>() : nullptr;
    return animator ? animator->GetCurrentStateName() : "<none>";
}
std::string BadgeText() {
    auto* badge = engine::GameObject::Find(NetworkGameRoomController::kCountdownBadge);
    auto* text = badge ? engine::GetComponentFromNamedChild<engine::Text>(badge, "Seconds") : nullptr;
    return text ? text->text : "<none>";
}
}  // namespace

class NetworkGameRoomTest : public OnlineRoomTest {
protected:
    // The timeline needs its state before EnterRoom, because loading the scene runs a frame and
    // answers its first room request there.
    void Enter(bool render = false) {
        Boot("Ola", render);
        timeline.Add(RoomState(kRoom, kHills, {RoomUser("Ola"), RoomUser("Kasia")}, NS::InGame, 0, 45));
        EnterRoom(RoomState(kRoom, kHills, {RoomUser("Ola"), RoomUser("Kasia")}, NS::InGame, 0, 45));
    }
    // Leaves the bench with one tap.
    void LeaveBench() {
        // The press spans one full frame, so down and up fall in different frames. Only the last
        // two frames, from the fixture, also settle requests.
        driver->Frames(2);
        driver->Press(0);
        driver->Frame();
        driver->Release(0);
        Frames(2);
    }
};

TEST_F(NetworkGameRoomTest, SevenSecondsOnTheBenchDisqualify) {
    Enter();
    EXPECT_EQ(Requests(fakes::kRoomStatePath), 1u);
    EXPECT_EQ(StateOf(NetworkGameRoomController::kCountdownBadge), "FadeIn");
    EXPECT_EQ(BadgeText(), "7s");
    Seconds(3);
    EXPECT_EQ(BadgeText(), "4s");
    // Counted just before the time runs out, so the +1 below belongs to the disqualification
    // alone.
    size_t ranks = Requests(kRankPointsPath);
    // 3 + 4.2 = 7.2 s, just past the seven allowed.
    Seconds(4.2f);
    EXPECT_EQ(BadgeText(), "0s");
    EXPECT_EQ(StateOf(NetworkGameRoomController::kTimeUpPanel), "FadeIn");
    EXPECT_FALSE(driver->jumper()->enabled());
    EXPECT_FALSE(Controller()->Polling());
    EXPECT_EQ(Requests(kRankPointsPath), ranks + 1);
    EXPECT_EQ(Requests(fakes::kNewMovePath), 0u);
    // Four seconds would hold two polls at the two-second pace, so an unchanged count means
    // polling has stopped.
    Seconds(4);
    EXPECT_EQ(Requests(fakes::kRoomStatePath), 1u);

    // The panel's button is the way out.
    auto* panel = Find(NetworkGameRoomController::kTimeUpPanel);
    auto* button = engine::GetComponentFromNamedChild<engine::Button>(panel, "MainMenuButton");
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    Frames(60);
    EXPECT_EQ(driver->engine().activeScene().name, "MainMenu");
}

TEST_F(NetworkGameRoomTest, LeavingTheBenchStopsAndHidesTheCountdown) {
    Enter();
    Seconds(3);
    LeaveBench();
    EXPECT_NE(driver->jumper()->jumperState, JumperState::OnStartBeam);
    Seconds(0.5f);
    EXPECT_EQ(StateOf(NetworkGameRoomController::kCountdownBadge), "FadeOut");
    std::string shown = BadgeText();
    // 3 + 0.5 + 6 = 9.5 s in all: a countdown still running would have disqualified the player by
    // now.
    Seconds(6);
    EXPECT_EQ(BadgeText(), shown);
    EXPECT_EQ(StateOf(NetworkGameRoomController::kTimeUpPanel), "Hidden");
    EXPECT_TRUE(driver->jumper()->enabled());
}

TEST_F(NetworkGameRoomTest, ALandingSendsTheMoveAndPollsEveryTwoSeconds) {
    Enter();
    ASSERT_TRUE(driver->PlayJump());
    // Stops at the first sent move, so the clock does not run on into later polls; 600 frames are
    // ten seconds at most.
    for (int i = 0; i < 600 && Requests(fakes::kNewMovePath) == 0; ++i) Frames(1);
    ASSERT_EQ(Requests(fakes::kNewMovePath), 1u);
    // The move's reply may come inside the jump's frames or after them, on a busy machine.
    for (int i = 0; i < 120 && Requests(fakes::kRoomStatePath) < 2; ++i) Frames(1);
    size_t polls = Requests(fakes::kRoomStatePath);
    EXPECT_EQ(polls, 2u);  // the scene's first look, then one at the landing
    // 243 frames: two intervals of two seconds and three frames to spare, well short of a third.
    Seconds(4.05f);
    EXPECT_EQ(Requests(fakes::kRoomStatePath), polls + 2);
    EXPECT_EQ(Requests(fakes::kNewMovePath), 1u);
}

TEST_F(NetworkGameRoomTest, TimeAwayFromTheGameDisqualifiesFromFiveSeconds) {
    LocalDateTime now{std::chrono::milliseconds(1'000'000)};
    // 4900 and 5000 ms sit on both sides of the limit, which itself disqualifies. A long absence
    // after the game's end does not.
    struct {
        int awayMs;
        bool ended;  // the game's end stopped polling for good
        bool disqualified;
    } cases[] = {{4900, false, false}, {5000, false, true}, {60000, true, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.awayMs);
        Enter();
        DeviceClock::Set([&now] { return now; });  // after the engine, whose start resets the clock
        if (c.ended) Controller()->StopCheckRoomState();
        driver->engine().SetApplicationPaused(true);
        now += std::chrono::milliseconds(c.awayMs);
        driver->engine().SetApplicationPaused(false);
        Frames(30);
        EXPECT_EQ(StateOf(NetworkGameRoomController::kTimeUpPanel), c.disqualified ? "FadeIn" : "Hidden");
        EXPECT_EQ(driver->jumper()->enabled(), !c.disqualified);
        // Without this, the next Boot would build its driver before the old one is destroyed.
        driver.reset();
    }
}

TEST_F(NetworkGameRoomTest, TheBackKeyAndPauseAreOffInAQuickGame) {
    Enter();
    driver->BackKey();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    auto* pause = engine::FindObjectOfType<PausePanelController>(true);
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->gameObject()->activeInHierarchy() && Find("PausePanel"));
    auto* pauseButton = engine::FindDeepChildObject(Find("UI_GameCanvas"), "PauseButton");
    ASSERT_NE(pauseButton, nullptr);
    EXPECT_FALSE(pauseButton->activeSelf());
    EXPECT_FALSE(engine::FindDeepChildObject(Find("UI_GameCanvas"), "Retry")->activeSelf());  // no second jump in a series
    // The fraction is cut, not rounded (0.9 gives 0), and the unit is appended as given, space
    // included.
    EXPECT_EQ(Controller()->formatTime(6.4f, "s"), "6s");
    EXPECT_EQ(Controller()->formatTime(0.9f, " sec"), "0 sec");
}

TEST_F(NetworkGameRoomTest, WithoutARoomModelTheSceneGoesToTheMainMenu) {
    Boot();
    // A plain GameInfo carries no room, so the scene has to leave without sending a room request.
    Globals::instance()->gameInfo = std::make_shared<GameInfo>(
        GameType::SINGLEPLAYER, std::vector<std::string>{"1"}, std::vector<std::string>{"Ola"}, false, 0);
    driver->engine().LoadScene(NetworkGameRoomController::kSceneName);
    Frames(60);
    EXPECT_EQ(driver->engine().activeScene().name, "MainMenu");
    EXPECT_EQ(Requests(fakes::kRoomStatePath), 0u);
}

// The pictures of the docs: the jump countdown on the bench, and the end-of-time panel.
TEST_F(NetworkGameRoomTest, Pictures) {
    Enter(true);
    Seconds(1.5f);
    Picture("online-room-countdown");
    // 1.5 + 6.5 = 8 s, one second past the limit, so the panel is up for the picture.
    Seconds(6.5f);
    EXPECT_EQ(StateOf(NetworkGameRoomController::kTimeUpPanel), "FadeIn");
    Picture("online-room-time-up");
}
