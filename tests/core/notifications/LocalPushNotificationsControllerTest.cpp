/*
 * Checks how reminders pass from the controller, which names the topic and works out the delay, to
 * the manager, which lists what is still due, and on to a scripted device that records scheduling
 * and cancelling. The controller and the manager keep separate lists in separate files, and
 * several tests depend on the two differing. Time comes from a clock the fixture controls, so fire
 * dates are exact and a restart can happen "later" without waiting.
 */
#include "core/notifications/LocalPushNotificationsController.h"

#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/notifications/NotificationsManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/platform/scripted/ScriptedLocalNotifications.h"
#include "tests/core/CoreFixture.h"

using Notifications::LocalPushNotificationsController;
using Notifications::NotificationsManager;

namespace {
const LocalDateTime kNow = *DeviceClock::Parse("2024-03-10 12:00:00");
}

// The scripted device belongs to the fixture and not to the Globals object, so what it recorded is
// still there after Restart.
class NotificationsTest : public CoreTest {
protected:
    NotificationsTest() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        // The clock reads the member at each call, so assigning to now moves the time for the code
        // under test. The lambda holds this, which is why the destructor must take it out again.
        DeviceClock::Set([this] { return now; });
    }
    ~NotificationsTest() override { DeviceClock::Set(nullptr); }

    // A run of the game: Globals makes the manager and the controller.
    LocalPushNotificationsController* Start() {
        globals = engine::GameObject::Create("Globals")->AddComponent<Globals>();
        return globals->localPushNotificationsController.get();
    }
    NotificationsManager& Manager() { return static_cast<NotificationsManager&>(*globals->notificationsManager); }
    // The frame between Destroy and Start lets the old Globals go before a new one is made. The
    // new one gets its lists only from the files.
    void Restart() {
        engine::Destroy(globals->gameObject());
        engine.RunFrame(1.0 / 60);
        Start();
    }

    LocalDateTime now = kNow;
    engine::ScriptedLocalNotifications& device = engine::Platform::Install<engine::ScriptedLocalNotifications>();
    Globals* globals = nullptr;
};

// The second identical call must add nothing, since slot 2 is already listed. Removing the
// reminder cancels it on the device by the device's own id and frees the topic, so the third call
// schedules again.
TEST_F(NotificationsTest, AChestReminderIsScheduledOnceUntilItIsRemoved) {
    LocalPushNotificationsController* reminders = Start();
    EXPECT_EQ(device.registeredKinds, (std::vector<int>{5}));
    reminders->SetChestReadyToOpenNotification(3600, 2);
    reminders->SetChestReadyToOpenNotification(3600, 2);
    ASSERT_EQ(device.scheduled.size(), 1u);
    const engine::LocalNotification& n = device.scheduled[0].notification;
    EXPECT_EQ(n.title, LanguageController::instance()->GetLocalizedString("LocalPushNotification_ChestReadyToOpen_Title"));
    EXPECT_FALSE(n.title.empty());
    // 3600 seconds after 12:00:00 is 13:00:00; the chest reminder comes one minute later than
    // that.
    EXPECT_EQ(Manager().activeNotifications[0].FireDate, "2024-03-10 13:01:00");
    EXPECT_TRUE(Manager().IsTopicActive("chest_ready_to_open_slot_2"));

    reminders->RemoveChestReadyToOpenNotification(2);
    EXPECT_EQ(device.cancelled, (std::vector<std::string>{device.scheduled[0].id}));
    EXPECT_FALSE(Manager().IsTopicActive("chest_ready_to_open_slot_2"));
    reminders->SetChestReadyToOpenNotification(3600, 2);
    // The device's scheduled list is a record of calls that cancelling does not shorten, hence 2
    // and not 1.
    EXPECT_EQ(device.scheduled.size(), 2u);
}

// Each kind shifts its delay differently. From 12:00:00, 900 seconds for the jump reminder gives
// 12:05:00, ten minutes before the time is up; the series start uses its 30 seconds unchanged; the
// tournament start turns 50 into 60; the reward turns 100 into 160. The repeated reward call
// leaves four entries, in the order of the calls.
TEST_F(NotificationsTest, TopicsAndFireTimesOfTheReminders) {
    LocalPushNotificationsController* reminders = Start();
    reminders->SetJumpReminderNotificationOnTournament(900, 12, 3);
    reminders->SetSeriesStartedReminerNotificationOnTournament(30, 12, 3);
    reminders->SetTournamentStartedNotification(50, 7);
    reminders->SetTournamentRewardWhenFinished(100, 7);
    reminders->SetTournamentRewardWhenFinished(100, 7);
    struct Case {
        const char* topic;
        const char* fires;
    } cases[] = {{"jump_reminder_tournament_id_12series_3", "2024-03-10 12:05:00"},
                 {"series_started_reminder_id_12series_3", "2024-03-10 12:00:30"},
                 {"TournamentStarted_7", "2024-03-10 12:01:00"},
                 {"TournamentRewardWhenFinished_7", "2024-03-10 12:02:40"}};
    ASSERT_EQ(Manager().activeNotifications.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Manager().activeNotifications[i].Topic, cases[i].topic);
        EXPECT_EQ(Manager().activeNotifications[i].FireDate, cases[i].fires) << cases[i].topic;
    }

    reminders->RemoveTournamentRewardWhenFinished(8);  // never set: nothing happens
    EXPECT_TRUE(device.cancelled.empty());
    reminders->RemoveTournamentRewardWhenFinished(7);
    EXPECT_EQ(device.cancelled, (std::vector<std::string>{device.scheduled[3].id}));
    EXPECT_FALSE(reminders->IsListed("TournamentRewardWhenFinished_7"));
}

TEST_F(NotificationsTest, ListsSurviveARestartWithoutWhatFiredOrWasCancelled) {
    LocalPushNotificationsController* reminders = Start();
    reminders->SetChestReadyToOpenNotification(0, 1);   // fires at 12:01
    reminders->SetChestReadyToOpenNotification(7200, 2);
    reminders->SetTournamentStartedNotification(600, 3);
    std::string cancelled = Manager().activeNotifications[2].NotificationId;
    Manager().RemoveNotification(cancelled);

    // At 12:05 chest 1 has fired. Chest 2 is due at 14:01 and the tournament would still be ahead
    // at 12:10:10, so the tournament's absence after the restart comes from its removal and not
    // from the clock.
    now = kNow + std::chrono::minutes(5);
    Restart();
    ASSERT_EQ(Manager().activeNotifications.size(), 1u);
    EXPECT_EQ(Manager().activeNotifications[0].Topic, "chest_ready_to_open_slot_2");
    // A reminder that fired stays listed by the controller, so it is not set again.
    EXPECT_TRUE(globals->localPushNotificationsController->IsListed("chest_ready_to_open_slot_1"));
    // A second restart shows that the shortened list itself can be loaded again.
    Restart();
    EXPECT_EQ(Manager().activeNotifications.size(), 1u);
}

TEST_F(NotificationsTest, UnreadableFilesGiveEmptyLists) {
    // Both files must be in place before Start, because the lists are read while Globals comes up.
    engine::DataFolder::WriteText("/nots.dat", "not a cipher text");
    engine::DataFolder::WriteText(LocalPushNotificationsController::fileName, "junk");
    engine::LogCapture log;
    LocalPushNotificationsController* reminders = Start();
    // The damaged list is logged and kept for a later look, never written over.
    EXPECT_TRUE(log.Contains("nots.dat"));
    EXPECT_EQ(engine::DataFolder::ReadText("/nots.dat.bad").value_or(""), "not a cipher text");
    EXPECT_TRUE(Manager().activeNotifications.empty());
    EXPECT_TRUE(reminders->data.notifications.empty());
    reminders->SetChestReadyToOpenNotification(10, 1);
    EXPECT_EQ(device.scheduled.size(), 1u);
}

// The controller lists the topic even though the device refused it, while the manager lists
// nothing. That entry blocks the second call, so nothing is scheduled even after the device works
// again.
TEST_F(NotificationsTest, AFailedSchedulingIsListedWithAnEmptyIdAndNotTriedAgain) {
    LocalPushNotificationsController* reminders = Start();
    device.failScheduling = true;
    reminders->SetChestReadyToOpenNotification(10, 4);
    ASSERT_EQ(reminders->data.notifications.size(), 1u);
    EXPECT_EQ(reminders->data.notifications[0].notificationId, "");
    EXPECT_TRUE(Manager().activeNotifications.empty());
    device.failScheduling = false;
    reminders->SetChestReadyToOpenNotification(10, 4);
    EXPECT_TRUE(device.scheduled.empty());
}
