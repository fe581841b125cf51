/*
 * Checks a list of scheduled notifications that is kept in a file of the data folder and read back
 * by a newly built object. The tests hand the object a clock they move themselves, so a date
 * passes without waiting, and they play a restart by destroying one object and building another
 * over the same folder. The folder therefore has to be made before the objects of a test. The last
 * three tests put something unusable under the list's file name first and check that the list then
 * starts empty.
 */
#include "engine/platform/desktop/DesktopLocalNotifications.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "TempDataFolder.h"
#include "engine/runtime/Log.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {
// The function handed out captures this and reads now at each call, so moving now also changes the
// time for an object already built. The clock has to outlive that object. It starts on a whole
// second and moves in whole seconds, so a date written to the file to the second can still compare
// equal when read back.
struct ManualClock {
    std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1'700'000'000);
    DesktopLocalNotifications::Clock Function() {
        return [this] { return now; };
    }
};

LocalNotification Reminder(std::chrono::system_clock::time_point when, std::string title = "Chest ready") {
    return {std::move(title), "Zażółć gęślą jaźń", when, "reward_push_icon.png", "Notification.mp3"};
}
}  // namespace

TEST(DesktopLocalNotifications, SurvivesARestartAndIsDroppedOnceItsDateHasPassed) {
    TempDataFolder folder;
    ManualClock clock;
    std::string id;
    {
        DesktopLocalNotifications first(clock.Function());
        id = first.Schedule(Reminder(clock.now + 60s));
        ASSERT_FALSE(id.empty());
    }
    {
        DesktopLocalNotifications restarted(clock.Function());
        auto pending = restarted.Pending();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].id, id);
        EXPECT_EQ(pending[0].notification.title, "Chest ready");
        EXPECT_EQ(pending[0].notification.text, "Zażółć gęślą jaźń");
        EXPECT_EQ(pending[0].notification.fireDate, clock.now + 60s);
        EXPECT_EQ(pending[0].notification.icon, "reward_push_icon.png");
        EXPECT_EQ(pending[0].notification.sound, "Notification.mp3");
    }
    clock.now += 61s;
    { EXPECT_TRUE(DesktopLocalNotifications(clock.Function()).Pending().empty()); }
    // Dropped from the file too, not only from memory.
    clock.now -= 30s;
    // The clock now stands 31 s after the start and the date, at 60 s, lies ahead again. An entry
    // still in the file would be pending here.
    EXPECT_TRUE(DesktopLocalNotifications(clock.Function()).Pending().empty());
}

TEST(DesktopLocalNotifications, ShownOnceWhenItsDatePassesWhileTheGameRuns) {
    TempDataFolder folder;
    Engine engine;
    ManualClock clock;
    std::vector<std::string> shown;
    DesktopLocalNotifications notifications(clock.Function(),
                                            [&](const LocalNotification& n) { shown.push_back(n.title); });
    notifications.Schedule(Reminder(clock.now + 10s, "later"));
    // Scheduled after the later one, so the order shown has to follow the dates and not the order
    // of the calls.
    notifications.Schedule(Reminder(clock.now + 5s, "sooner"));
    engine.RunFrames(3);
    EXPECT_TRUE(shown.empty());
    // The clock lands exactly on the first date, which already counts as passed. The three frames
    // after it must show the notification once, not once a frame.
    clock.now += 5s;
    engine.RunFrames(3);
    EXPECT_EQ(shown, (std::vector<std::string>{"sooner"}));
    clock.now += 5s;
    engine.RunFrames(3);
    EXPECT_EQ(shown, (std::vector<std::string>{"sooner", "later"}));
    EXPECT_TRUE(notifications.Pending().empty());
    EXPECT_TRUE(DesktopLocalNotifications(clock.Function()).Pending().empty());
}

TEST(DesktopLocalNotifications, CancelledOnesAreGoneAndIdsStayUniqueAcrossRuns) {
    TempDataFolder folder;
    ManualClock clock;
    std::string a, b;
    {
        DesktopLocalNotifications n(clock.Function());
        a = n.Schedule(Reminder(clock.now + 100s, "a"));
        b = n.Schedule(Reminder(clock.now + 100s, "b"));
        n.Cancel(a);
        // An id that is not in the list must leave the other entries alone.
        n.Cancel("no such id");
    }
    DesktopLocalNotifications restarted(clock.Function());
    auto pending = restarted.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, b);
    // The cancelled id is no longer in the list, so comparing with the pending entries would not
    // be enough to avoid it. The file keeps a nextId beside its entries, as the text written in a
    // later test shows.
    std::string c = restarted.Schedule(Reminder(clock.now + 100s, "c"));
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST(DesktopLocalNotifications, UnreadableFileIsKeptAsideAndTheListStartsEmpty) {
    TempDataFolder folder;
    ManualClock clock;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // object is built. It breaks off inside the array and cannot be parsed.
    std::ofstream(folder.File(DesktopLocalNotifications::kFileName)) << "{\"notifications\": [";
    LogCapture log;
    DesktopLocalNotifications n(clock.Function());
    EXPECT_TRUE(n.Pending().empty());
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder.File(std::string(DesktopLocalNotifications::kFileName) + ".bad")));
    EXPECT_FALSE(n.Schedule(Reminder(clock.now + 1s)).empty());
}

TEST(DesktopLocalNotifications, ADateBeyondTheClocksRangeSkipsItsEntry) {
    TempDataFolder folder;
    ManualClock clock;
    // A system clock that counts nanoseconds in 64 bits reaches about 292 years past 1970, so the
    // year 4048 does not fit. The rest of the text is well formed.
    std::ofstream(folder.File(DesktopLocalNotifications::kFileName))
        << R"({"nextId": 3, "notifications": [{"id": "2", "title": "t", "text": "x", "fireDate": "4048-01-01 10:00:00"}]})";
    LogCapture log;
    DesktopLocalNotifications n(clock.Function());
    EXPECT_TRUE(n.Pending().empty());
    EXPECT_TRUE(log.Contains("skipped an entry"));
}

TEST(DesktopLocalNotifications, ADirectoryOrFifoOfItsNameIsKeptAsideNotWrittenOver) {
    // Opening a fifo to read waits for a writer, so an object that simply opened the name would
    // hang here. The kind of file has to be looked at first.
    for (bool fifo : {false, true}) {
        TempDataFolder folder;
        ManualClock clock;
        std::string file = folder.File(DesktopLocalNotifications::kFileName);
        if (fifo)
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        else
            std::filesystem::create_directory(file);
        LogCapture log;
        DesktopLocalNotifications n(clock.Function());
        EXPECT_TRUE(n.Pending().empty());
        EXPECT_GT(log.ErrorCount(), 0);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file + ".bad"))) << fifo;
        EXPECT_FALSE(n.Schedule(Reminder(clock.now + 1s)).empty());
        // Checked while the object still lives, so Schedule itself must have written the file and
        // not the destructor.
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << "the list is kept again";
    }
}
