/*
 * Tests when the rate-app prompt is raised and how the advert service follows the player's
 * consent. The schedule tests drive the controller's static calls and read the result from
 * Globals::showRateAppPanel, while the game count and the rating live in the player's record. The
 * advert test swaps in a scripted mediation, drives AdsController on the Globals object and reads
 * back what the mediation and the log recorded.
 */
#include "economy/AdsAndRateAppController.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/state/Globals.h"
#include "economy/AdsController.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/scripted/ScriptedAdvertMediation.h"
#include "engine/runtime/Log.h"
#include "tests/economy/EconomyFixture.h"

namespace {
// The games (1-based) after which the prompt is flagged.
std::vector<int> FlaggedGames(int games) {
    std::vector<int> flagged;
    for (int game = 1; game <= games; ++game) {
        // The flag is lowered before each game, so a game is listed only if its own call raised
        // it; left up, it would list the later games too.
        Globals::instance()->showRateAppPanel = false;
        AdsAndRateAppController::WhatNext();
        if (Globals::instance()->showRateAppPanel) flagged.push_back(game);
    }
    return flagged;
}
}  // namespace

class AdsAndRateAppControllerTest : public EconomyTest {
protected:
    // The holder is started on first use and then reused, so changes to the record carry over
    // between calls, and the advert test, which needs no player, starts none.
    UserPreferences& Player() {
        if (!holder_) holder_ = &StartHolder();
        return *holder_;
    }
    UserPreferences* holder_ = nullptr;
};

TEST_F(AdsAndRateAppControllerTest, ThePromptComesAfterTheSeventhGameThenEveryFifthUntilRated) {
    Globals& g = *Globals::instance();
    g.contestEnabled = false;
    Player().playerData.completedGamesNumber = 0;
    // The count starts at 0, so the game number equals the count: 7, then 7 + 5 = 12, then 12 + 5
    // = 17.
    EXPECT_EQ(FlaggedGames(17), (std::vector<int>{7, 12, 17}));
    EXPECT_EQ(Player().playerData.completedGamesNumber, 17);
    // The count is saved with every game.
    std::optional<std::string> saved = engine::DataFolder::ReadText(UserPreferences::kFileName);
    EXPECT_TRUE(saved && !saved->empty());

    // Rated, or the prompt switched off: never, while the contest is off; the contest asks anyway.
    struct Case {
        bool rated, enabled, contest;
        std::vector<int> flagged;
    } cases[] = {{true, true, false, {}}, {false, false, false, {}}, {true, true, true, {7, 12}}, {false, true, false, {7, 12}}};
    for (const Case& c : cases) {
        // Each row begins again at 0 on the same record, so 12 games pass both prompt points, 7
        // and 12.
        Player().playerData.completedGamesNumber = 0;
        Player().playerData.gameRated = c.rated;
        g.rateAppPanelEnabled = c.enabled;
        g.contestEnabled = c.contest;
        EXPECT_EQ(FlaggedGames(12), c.flagged) << c.rated << c.enabled << c.contest;
    }
}

TEST_F(AdsAndRateAppControllerTest, TheScheduleReadsTheCountAsASignedNumber) {
    Globals& g = *Globals::instance();
    g.contestEnabled = false;
    UserPreferences& holder = Player();
    // A remainder alone is not enough: -3 - 7 = -10 and -8 - 7 = -15 both divide by 5, yet neither
    // may flag. 22 is 7 + 3 * 5, and 2147483647 - 7 = 2147483640 divides by 5 as well.
    struct Case {
        int count;
        bool flagged;
    } cases[] = {{-3, false}, {-8, false}, {6, false}, {7, true}, {8, false}, {22, true}, {2147483646, false}, {2147483647, true}};
    for (const Case& c : cases) {
        g.showRateAppPanel = false;
        EXPECT_EQ(AdsAndRateAppController::TestForRateAppPanel(holder, g, c.count), c.flagged) << c.count;
        EXPECT_EQ(g.showRateAppPanel, c.flagged) << c.count;
    }
    // The saved count stops at its ceiling instead of turning negative.
    holder.playerData.completedGamesNumber = 2147483647;
    EXPECT_EQ(AdsAndRateAppController::IncrementAndSetNumberOfCompletedJumps(holder), 2147483647);
}

TEST_F(AdsAndRateAppControllerTest, TheConsentSetsTheServiceUpOnceAndReconfiguresItAfterAWithdrawal) {
    // The scripted service goes in before the controller initializes, so the set-up calls land in
    // its records.
    auto& adverts = engine::Platform::Install<engine::ScriptedAdvertMediation>();
    log.Clear();
    Globals& g = *Globals::instance();
    auto* ads = g.gameObject()->GetOrAddComponent<AdsController>();
    ads->InitializeAds();
    // Repeating the call with consent already given must send nothing: still one initialization
    // and no reconfiguration.
    ads->InitializeAds();
    EXPECT_EQ(adverts.initializations.size(), 1u);
    EXPECT_TRUE(adverts.reconfigurations.empty());
    EXPECT_EQ(log.Count("Initialize ADS"), 1);
    EXPECT_TRUE(log.Contains("scripted"));  // the SDK's version
    EXPECT_EQ(ads->version, "scripted");
    ASSERT_EQ(adverts.placements.size(), 2u);
    for (const char* name : {AdsController::kFullscreenPlacement, AdsController::kRewardedPlacement})
        EXPECT_TRUE(adverts.placements.at(name).automaticReload) << name;
    EXPECT_EQ(adverts.placements.at(AdsController::kRewardedPlacement).kind, engine::AdPlacementKind::Rewarded);

    // The withdrawal is the first reconfiguration. The InitializeAds after it finds the service
    // already set up, so the renewed consent goes out as a second reconfiguration and the
    // initialization count stays at 1.
    ads->Reconfigure(false);
    ads->InitializeAds();
    ASSERT_EQ(adverts.reconfigurations.size(), 2u);
    EXPECT_FALSE(adverts.reconfigurations[0].given);
    EXPECT_TRUE(adverts.reconfigurations[1].given);
    EXPECT_TRUE(ads->consentObtained);
    EXPECT_EQ(adverts.initializations.size(), 1u);

    // Shows only what is loaded; every callback is one log line.
    ads->ShowInterstitialAd();
    EXPECT_TRUE(adverts.shown.empty());
    adverts.Fill(AdsController::kFullscreenPlacement);
    engine.RunFrame(0);
    EXPECT_TRUE(ads->IsInterstitialAdLoaded());
    EXPECT_FALSE(ads->IsRewardedAdLoaded());
    ads->ShowInterstitialAd();
    EXPECT_EQ(adverts.shown, (std::vector<std::string>{AdsController::kFullscreenPlacement}));
    engine.RunFrame(0);
    EXPECT_EQ(log.Count("OnHaveAd FullscreenPlacement"), 1);
    // The event is raised by hand, and its text must follow the callback's name on the log line.
    adverts.events.Invoke(engine::AdvertEvent::ObtainedAdRules, "rules text");
    EXPECT_EQ(log.Count("OnObtainedAdRules rules text"), 1);
}
