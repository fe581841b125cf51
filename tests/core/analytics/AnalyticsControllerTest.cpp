/*
 * These tests call the analytics controller and its listeners as the game would, then read what
 * reached the scripted analytics, the scripted social network and the loopback server. The fixture
 * puts the factory's listener in place before each test, and the events then show up as names with
 * parameters. Game state is part of the input: the jump count in the player's save decides whether
 * a take-off is reported.
 */
#include "core/analytics/AnalyticsController.h"

#include "tests/core/LaunchFixture.h"
#include "core/analytics/AnalyticsListeners.h"
#include "core/texts/LanguageController.h"
#include "core/analytics/NearEndOfGameAnalytics.h"

class AnalyticsControllerTest : public LaunchTest {
protected:
    // The listener is static state that outlives a test, so the destructor clears it; that happens
    // while the engine and scripted services of the base class still exist.
    AnalyticsControllerTest() { AnalyticsController::SetListener(AnalyticsListenerFactory::Create()); }
    ~AnalyticsControllerTest() override { AnalyticsController::SetListener(nullptr); }
};

TEST_F(AnalyticsControllerTest, OnlyTheFirstTwentyTakeOffsAreReported) {
    // From 19, the first call brings the count to 20 and is reported; the second sends nothing and
    // leaves it at 20.
    Holder()->playerData.jumpsCompleted = 19;
    analytics.events.clear();
    AnalyticsController::PlayerJumpedEvent(AnalyticsController::JumpType::TwoFingers);
    AnalyticsController::PlayerJumpedEvent(AnalyticsController::JumpType::TwoFingers);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "Wybicie");
    EXPECT_EQ(analytics.events[0].parameters.at("Typ"), engine::EventValue("TwoFingers"));
    EXPECT_EQ(Holder()->playerData.jumpsCompleted, 20);
}

TEST_F(AnalyticsControllerTest, EventsReachTheEngineThenTheSocialNetworkOnceItIsInitialised) {
    AnalyticsController::OnChestBought(LootBoxType::EPIC);
    EXPECT_TRUE(social.appEvents.empty());  // the SDK is not set up yet
    social.Init(nullptr);
    engine.RunFrame(0);
    AnalyticsController::OnChestBought(LootBoxType::EPIC);
    AnalyticsController::OnLevelUp(7);
    // The engine gets both chests and the level; the social network gets two, since the chest
    // bought before Init is not sent later.
    ASSERT_EQ(analytics.events.size(), 3u);
    EXPECT_EQ(analytics.events[1].name, "Kupno Skrzyni");
    EXPECT_EQ(analytics.events[1].parameters.at("Typ"), engine::EventValue("Skrzynia_EPIC"));
    EXPECT_EQ(analytics.events[2].name, "Awans poziomu");
    ASSERT_EQ(social.appEvents.size(), 2u);
    EXPECT_EQ(social.appEvents[0].name, "chest_bought");
    EXPECT_EQ(social.appEvents[1].name, "player_level_up");
    EXPECT_EQ(social.appEvents[1].valueToSum, 7.0);
}

TEST_F(AnalyticsControllerTest, TheLastWorldsMilestonesArePostedToTheEventLogger) {
    engine::Settings::Get().Set("analytics.eventLogger", server.Url("EventsLogger/EventsLogger.php"));
    // The language name becomes part of the event text, so it is set before the controller
    // initialises.
    device.language = engine::SystemLanguage::Polish;
    LanguageController::instance()->Initialize();
    NearEndOfGameAnalytics near;
    near.OnLevelFinished(133);
    near.OnLevelFinished(129);
    ASSERT_TRUE(RunUntil([&] { return server.requestCount() == 1; }));
    engine.RunFrames(3, 0);
    auto sent = server.RequestsTo("EventsLogger/EventsLogger.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"event":"vellmora_Polish-first_level_last_world-129"})");
}
