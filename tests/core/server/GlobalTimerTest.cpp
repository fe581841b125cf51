#include "core/server/GlobalTimer.h"

#include <mutex>
#include <vector>

#include "tests/core/ServerFixture.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/WallClock.h"

namespace {
using Reply = fakes::FakeGameServer::Reply;
constexpr const char* kTimePath = "UserRequests.php?t=19";

struct Countdown : ITimeElapsed {
    std::vector<double> calls;
    void TimeElapsed(double seconds) override { calls.push_back(seconds); }
    double total() const {
        double sum = 0;
        for (double c : calls) sum += c;
        return sum;
    }
};

LocalDateTime At(const char* text) { return *DeviceClock::Parse(text); }
}  // namespace

class GlobalTimerTest : public ServerTest {
protected:
    GlobalTimerTest() {
        DeviceClock::Set([this] { return deviceNow; });
        // The machine's clock keeps pace with the frames here; one test holds it still.
        engine::WallClock::Set([this] { return wallStill ? wallSeconds : engine.time().realtimeSinceStartup; });
        server.Script(kTimePath, [this](const fakes::FakeGameServer::Received&) {
            std::lock_guard guard(lock);
            return reply;
        });
    }
    ~GlobalTimerTest() override {
        DeviceClock::Set(nullptr);
        engine::WallClock::Set(nullptr);
    }
    void Answer(Reply r) {
        std::lock_guard guard(lock);
        reply = std::move(r);
    }
    static Reply Time(const std::string& text) { return {200, R"({"server_time":")" + text + R"("})"}; }
    // The timer's object starts (and asks) in the first frame.
    GlobalTimer* StartTimer() {
        GlobalTimer* timer = GlobalTimer::instance();
        engine.RunFrame(0);
        return timer;
    }
    bool WaitForReply(GlobalTimer* t) {
        return RunUntil([t] { return !t->sendWebRequest; });
    }

    std::mutex lock;
    Reply reply;
    bool wallStill = false;
    double wallSeconds = 0;
    LocalDateTime deviceNow = At("2024-05-01 12:00:05");
};

TEST_F(GlobalTimerTest, OffsetFromTheFirstReplyAndTimesRoundedToTheMinute) {
    Answer(Time("2024-05-01 12:00:00"));
    GlobalTimer* timer = StartTimer();
    ASSERT_TRUE(WaitForReply(timer));
    EXPECT_EQ(timer->GetTimeZone(), std::chrono::seconds(5));
    EXPECT_TRUE(timer->updateTimers);
    EXPECT_EQ(timer->lastKnowServerTime, "2024-05-01 12:00:00");
    EXPECT_EQ(timer->lastKnowClientTime, "2024-05-01 12:00:05");
    EXPECT_EQ(server.RequestsTo(kTimePath).at(0).body, std::string(1, '\0'));

    struct Case {
        const char* server;
        const char* local;
    } cases[] = {
        {"2024-05-01 13:30:40", "2024-05-01 13:31:00"},  // 13:30:45 rounds up
        {"2024-05-01 13:30:20", "2024-05-01 13:30:00"},  // 13:30:25 rounds down
        {"2024-05-01 13:30:25", "2024-05-01 13:31:00"},  // exactly half a minute goes up
        {"2024-12-31 23:59:50", "2025-01-01 00:00:00"},  // across the year
    };
    for (const Case& c : cases) {
        auto local = timer->ConvertServerTimeToLocalTime(c.server);
        ASSERT_TRUE(local) << c.server;
        EXPECT_EQ(DeviceClock::Format(*local), c.local) << c.server;
    }
    for (const char* bad : {"", "2024-05-01", "2024-02-30 10:00:00", "2024-05-01T13:30:40", "2024-05-01 25:00:00"})
        EXPECT_FALSE(timer->ConvertServerTimeToLocalTime(bad)) << bad;
}

TEST_F(GlobalTimerTest, FailedQueriesBackOffAndTimersWaitForTheFirstGoodReply) {
    Countdown countdown;
    GlobalTimer* timer = GlobalTimer::instance();
    EXPECT_TRUE(timer->RegisterTimer(&countdown));
    EXPECT_FALSE(timer->RegisterTimer(&countdown));
    // Refusals, transport failures and unreadable times all count as failures.
    Reply failures[] = {Time("not a time"), {500, ""}, {200, R"({"result":-1})"}, Time(""), {200, "{}"},
                        Time("2024-05-01 12:00")};
    double expected[] = {1, 2, 3, 4, 5, 5};
    engine::LogCapture quiet;
    Answer(failures[0]);
    engine.RunFrame(0);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(WaitForReply(timer));
        if (i + 1 < 6) Answer(failures[i + 1]);
        else Answer(Time("2024-05-01 12:00:00"));
        double waited = 0;
        while (!timer->sendWebRequest && waited < 10) {
            engine.RunFrame(0.05);
            waited += 0.05;
        }
        EXPECT_NEAR(waited, expected[i], 0.051) << "retry " << i + 1;
    }
    EXPECT_TRUE(countdown.calls.empty());  // nothing before the clock is known
    ASSERT_TRUE(WaitForReply(timer));
    EXPECT_EQ(timer->currentSecondsRequestDelay, 1);
    engine.RunFrame(0.5);
    engine.RunFrame(0.25);
    EXPECT_EQ(countdown.calls, (std::vector<double>{0.5, 0.25}));  // real seconds, once per frame
    engine.RunFrames(200, 0.05);
    // Seven queries, the 500 tried twice by the client; none once the reply was good.
    EXPECT_EQ(server.RequestsTo(kTimePath).size(), 8u);
}

TEST_F(GlobalTimerTest, RetriesWaitForRealSecondsHoweverFastTheFramesRun) {
    // A headless run's fixed clock: game seconds fly by while the machine's clock hardly moves.
    wallStill = true;
    engine::LogCapture quiet;
    Answer({200, "{}"});  // a reply without a time
    GlobalTimer* timer = StartTimer();
    ASSERT_TRUE(WaitForReply(timer));
    struct Step {
        double wallAdvance;
        size_t queriesAfter;
    } steps[] = {{0, 1}, {0.5, 1}, {0.5, 2}};  // the first retry waits one real second
    for (const Step& step : steps) {
        wallSeconds += step.wallAdvance;
        engine.RunFrames(300, 1.0 / 60.0);  // five game seconds each
        if (timer->sendWebRequest) {
            ASSERT_TRUE(WaitForReply(timer));
        }
        EXPECT_EQ(server.RequestsTo(kTimePath).size(), step.queriesAfter) << "wall clock at " << wallSeconds;
    }
}

TEST_F(GlobalTimerTest, ReturnFromTheBackgroundFeedsTheSecondsThatPassed) {
    Answer(Time("2024-05-01 12:00:00"));
    GlobalTimer* timer = StartTimer();
    engine.SetApplicationPaused(false);  // the notice at start is not a return
    ASSERT_TRUE(WaitForReply(timer));
    EXPECT_EQ(server.RequestsTo(kTimePath).size(), 1u);
    Countdown countdown;
    timer->RegisterTimer(&countdown);
    engine.RunFrames(400, 0.25);  // 100 s fed
    EXPECT_DOUBLE_EQ(countdown.total(), 100);

    engine.SetApplicationPaused(true);
    engine.RunFrames(10, 1);
    EXPECT_DOUBLE_EQ(countdown.total(), 100);  // not fed in the background
    deviceNow = At("2024-05-01 12:11:45");
    Answer(Time("2024-05-01 12:11:40"));  // 700 s after the last synchronisation
    engine.SetApplicationPaused(false);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);  // a query is in flight: no second one
    ASSERT_TRUE(WaitForReply(timer));
    EXPECT_EQ(server.RequestsTo(kTimePath).size(), 2u);
    ASSERT_EQ(countdown.calls.size(), 401u);
    EXPECT_NEAR(countdown.calls.back(), 600, 1e-9);  // the server's advance less what was fed, in one call
    EXPECT_EQ(timer->secondsElapsedInGame, 0);
    EXPECT_EQ(timer->lastKnowServerTime, "2024-05-01 12:11:40");
    EXPECT_EQ(timer->GetTimeZone(), std::chrono::seconds(5));
    engine.RunFrame(0.5);
    EXPECT_EQ(countdown.calls.back(), 0.5);  // fed per frame again
}

TEST_F(GlobalTimerTest, GoneTimersAreSkippedAndDroppedOnUnregister) {
    Answer(Time("2024-05-01 12:00:00"));
    GlobalTimer* timer = StartTimer();
    ASSERT_TRUE(WaitForReply(timer));
    Countdown kept, other;
    auto gone = std::make_unique<Countdown>();
    timer->RegisterTimer(&kept);
    timer->RegisterTimer(gone.get());
    timer->RegisterTimer(&other);
    gone.reset();
    engine.RunFrame(0.5);
    EXPECT_EQ(kept.calls.size(), 1u);
    EXPECT_EQ(other.calls.size(), 1u);
    EXPECT_TRUE(timer->UnregisterTimer(&kept));
    EXPECT_FALSE(timer->UnregisterTimer(&kept));
    engine.RunFrame(0.5);
    EXPECT_EQ(kept.calls.size(), 1u);
    EXPECT_EQ(other.calls.size(), 2u);
}
