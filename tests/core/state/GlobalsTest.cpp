/*
 * Runs Globals inside the core fixture and checks what it announces, which services it creates,
 * and which settings it takes at start. Login changes go through SetServerLoggedIn, which raises
 * the login action that other services and the counter here listen to. Contest dates and the
 * development user id are fed in by the tests, so the results do not depend on the clock or the
 * machine.
 */
#include <gtest/gtest.h>

#include "core/state/GlobalActionsObserver.h"
#include "core/state/Globals.h"
#include "economy/AdsController.h"
#include "engine/runtime/Log.h"
#include "online/RankedDataController.h"
#include "social/ActionMessagingManager.h"
#include "social/FriendsActionsMessages.h"
#include "team/CompetitionTeamFlags.h"
#include "tests/core/CoreFixture.h"

namespace {
// The bus also takes a plain function, which has no object to count in, so the count is a global
// that the test must reset.
int logins = 0;
void CountLogin() { ++logins; }
}  // namespace

using GlobalsTest = CoreTest;

TEST_F(GlobalsTest, ServerLoginIsAnnouncedOnceWhenTheStateTurnsTrue) {
    logins = 0;
    GlobalActionsObserver::AddSubject(GlobalActionsObserver::ActionType::OnServerLogin, &CountLogin);
    Globals* g = Globals::instance();
    g->SetServerLoggedIn(false);
    EXPECT_EQ(logins, 0);
    g->SetServerLoggedIn(true);
    // Setting true again finds the state unchanged and raises nothing, so the count goes 0, 1, 1.
    g->SetServerLoggedIn(true);
    EXPECT_EQ(logins, 1);
    g->SetServerLoggedIn(false);
    EXPECT_FALSE(g->ServerLoggedIn());
    EXPECT_EQ(logins, 1);
}

TEST_F(GlobalsTest, InitMakesTheServicesOnceOnItsOwnObject) {
    Globals* g = Globals::instance();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(engine.targetFrameRate, 60);
    EXPECT_TRUE(g->teamExpInfo && g->additionalPrizesInOnlineTournaments && g->friendsRecordsController &&
                g->onlineTournamentActiveNotifications && g->teamFlagsData);
    // Comparing pointers shows that the service is a component on the Globals object itself; a
    // null check would also accept one made elsewhere.
    EXPECT_EQ(g->rankedDataController.get(), g->gameObject()->GetComponent<RankedDataController>());
    EXPECT_NE(g->newItemTagManager.get(), nullptr);
    // The friends' messages registered with the action messaging, which had to exist first.
    ASSERT_TRUE(g->actionMessaging && g->friendsMessaging);
    EXPECT_EQ(g->actionMessaging->MessagesLoadedListeners(), 1u);

    // The action messaging fetches once, after the first log-in only.
    g->SetServerLoggedIn(true);
    EXPECT_EQ(g->actionMessaging->downloadRequests(), 1);

    g->OnRodoAccepted();
    auto* ads = g->gameObject()->GetComponent<AdsController>();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->initialized && ads->consentObtained);
    // Withholding consent acts on the controller found above, so the same pointer shows the flag
    // turning from true to false.
    g->OnRodoConsentWithhold();
    EXPECT_FALSE(ads->consentObtained);
}

TEST_F(GlobalsTest, DesktopRunUsesTheAndroidLinksAndNoFixedUserIdUnlessAskedFor) {
    UserPreferences* holder = StartHolder();
    Globals* g = Globals::instance();
    EXPECT_FALSE(g->ios);
    EXPECT_EQ(g->rateAppLink, g->rateAppLink_Android);
    EXPECT_FALSE(g->rateAppLink.empty());
    EXPECT_EQ(holder->playerData.userId, "");
}

TEST_F(GlobalsTest, DevelopmentUserIdComesOnlyFromItsSetting) {
    // The setting has to be written before StartHolder, because the user id is checked straight
    // afterwards with no later step that could pick it up.
    engine::Settings::Get().Set("development.userId", "1234567");
    UserPreferences* holder = StartHolder();
    EXPECT_EQ(holder->playerData.userId, "1234567");
    // Set returns false for a value with letters in it, so such an id is refused at the setting.
    EXPECT_FALSE(engine::Settings::Get().Set("development.userId", "12ab"));
}

TEST_F(GlobalsTest, ContestIsOnUntilTheEndOfItsLastDayInUtc) {
    using namespace std::chrono;
    Globals* g = Globals::instance();
    // The last moment that counts is 23:59:59 on 15 April 2018; midnight, one second later, is
    // already off. The 2024 row repeats that day and month, so a check that ignored the year would
    // fail on it.
    struct Case {
        sys_seconds when;
        bool enabled;
    } cases[] = {
        {sys_days{2018y / April / 15} + 23h + 59min + 59s, true},
        {sys_days{2018y / January / 1}, true},
        {sys_days{2018y / April / 16}, false},
        {sys_days{2024y / April / 15}, false},
    };
    for (const Case& c : cases) {
        g->CheckIfContestEnabled(c.when);
        EXPECT_EQ(g->contestEnabled, c.enabled);
    }
}

