/*
 * Runs the multiplayer countdowns on simulated frames and checks what they write into their
 * labels. addTextToUpdate starts a countdown and returns data shared with the caller, whose
 * actualTime falls as frames pass and may be corrected from outside. One timer runs one countdown
 * at a time, and the last test compares how the plain and the friends timer turn seconds into
 * text.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "online/TimerMultiplayer.h"
#include "online/TimerMultiplayerFriends.h"

namespace {

class TimerMultiplayerTest : public ::testing::Test {
  protected:
    TimerMultiplayerTest() {
        timer = engine::GameObject::Create("Timers")->AddComponent<TimerMultiplayer>();
        status = Label("MultiPlayerText");
        count = Label("MultiPlayerTimer");
    }
    static engine::Text* Label(const std::string& name) {
        return engine::GameObject::CreateUI(name)->AddComponent<engine::Text>();
    }
    // Game time in quarter-second frames.
    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame count. A quarter second is exact in binary, so
        // repeated frames add no error.
        for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) engine.RunFrame(0.25);
    }

    // The member may share its name with the namespace, because a name before :: is looked up
    // among namespaces and types only. It is constructed before the constructor body creates
    // objects.
    engine::Engine engine;
    TimerMultiplayer* timer = nullptr;
    engine::Text* status = nullptr;
    engine::Text* count = nullptr;
};

}  // namespace

TEST_F(TimerMultiplayerTest, CountsWholeSecondsDownToTheFloorAndKeepsShowingIt) {
    auto data = timer->addTextToUpdate(status, count, "MultiPlayerWaitForOthers", 5.5f, "", 1);
    EXPECT_EQ(status->text, "MultiPlayerWaitForOthers");
    std::vector<std::string> shown{count->text};
    for (int i = 0; i < 4; ++i) {
        Seconds(1);
        shown.push_back(count->text);
    }
    // Fractions are cut off: 5.5 shows 5, and after four seconds 1.5 shows 1. The next second
    // would reach 0.5 but stops at the floor of 1.
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_FLOAT_EQ(data->actualTime, 1.5f);
    Seconds(1);
    EXPECT_FLOAT_EQ(data->actualTime, 1);
    EXPECT_EQ(count->text, "1");
    Seconds(3);
    EXPECT_EQ(count->text, "1");
}

TEST_F(TimerMultiplayerTest, AStartAtOrBelowTheFloorShowsTheFloorAtOnce) {
    auto data = timer->addTextToUpdate(status, count, "MultiPlayerGeneralClassification", 0, " s", 1);
    // No frame has run yet; the starting call itself raises 0 to the floor and writes it with the
    // suffix.
    EXPECT_EQ(count->text, "1 s");
    EXPECT_FLOAT_EQ(data->actualTime, 1);
}

TEST_F(TimerMultiplayerTest, TheOwnerCorrectsTheTimeWhileItRuns) {
    // The status label may be null; the countdown then writes only the number.
    auto data = timer->addTextToUpdate(nullptr, count, "", 10, "", 1);
    Seconds(1);
    EXPECT_EQ(count->text, "9");
    data->actualTime = 4;  // the server says 4 left
    Seconds(1);
    EXPECT_EQ(count->text, "3");
}

TEST_F(TimerMultiplayerTest, ANewCountdownStopsTheOldOneAndWritesItsPrefix) {
    auto first = timer->addTextToUpdate(status, count, "MultiPlayerNextRound ", 10, "", 1);
    Seconds(2);
    ASSERT_EQ(count->text, "8");
    engine::Text* otherStatus = Label("Other");
    engine::Text* otherCount = Label("OtherTimer");
    auto second = timer->addTextToUpdate(otherStatus, otherCount, "MultiPlayerNextHill", 20, "", 1);
    EXPECT_EQ(otherStatus->text, "MultiPlayerNextHill");
    EXPECT_EQ(otherCount->text, "20");
    Seconds(3);
    // The replaced countdown stops at 10 - 2 = 8 in both its label and its data, and stopTimer
    // likewise leaves the last text standing.
    EXPECT_EQ(count->text, "8");
    EXPECT_FLOAT_EQ(first->actualTime, 8);
    EXPECT_EQ(otherCount->text, "17");
    timer->stopTimer();
    Seconds(2);
    EXPECT_EQ(otherCount->text, "17");
    EXPECT_FLOAT_EQ(second->actualTime, 17);
}

TEST_F(TimerMultiplayerTest, TimeTextsOfBothCountdowns) {
    // The clock form starts at 60 seconds and drops the suffix; below that both forms agree. 3725
    // is 3600 + 2 * 60 + 5, with minutes padded only behind hours. 59.99 is cut to 59, not rounded
    // up to a minute.
    struct Case {
        float time;
        const char* plain;
        const char* clock;
    } cases[] = {
        {3725, "3725 s", "1:02:05"},    {125, "125 s", "2:05"},
        {42, "42 s", "42 s"},           {42.9f, "42 s", "42 s"},
        {3600, "3600 s", "1:00:00"},    {60, "60 s", "1:00"},
        {59.99f, "59 s", "59 s"},       {0.5f, "0 s", "0 s"},
        {90000, "90000 s", "25:00:00"},  // a day and more: total hours
    };
    auto* friends = engine::GameObject::Create("FriendsTimer")->AddComponent<TimerMultiplayerFriends>();
    for (const Case& c : cases) {
        EXPECT_EQ(timer->formatTime(c.time, " s"), c.plain) << c.time;
        EXPECT_EQ(friends->formatTime(c.time, " s"), c.clock) << c.time;
    }
}
