/*
 * Runs the same placement set-up against two ad back ends, one that has no ads to give and one
 * where the test decides what is filled. Requests are made first, then frames are run, and the
 * Recorder keeps each event as a line of text so that order can be compared as well as content.
 */
#include <gtest/gtest.h>

#include "TempDataFolder.h"
#include "engine/platform/desktop/DesktopAdvertMediation.h"
#include "engine/platform/scripted/ScriptedAdvertMediation.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {
struct Recorder {
    std::vector<std::string> lines;
    explicit Recorder(AdvertMediation& adverts) {
        // The handler holds this, so the Recorder must stay where it is while the service can
        // still raise events. A line reads like "OnNoAd RewardedVideo".
        adverts.events.Add([this](AdvertEvent e, const std::string& p) { lines.push_back(std::string(AdvertEventName(e)) + " " + p); });
    }
};

void SetUpPlacements(AdvertMediation& adverts) {
    adverts.Initialize({true, true});
    adverts.CreatePlacement("FullscreenPlacement", AdPlacementKind::FullScreen, true);
    adverts.CreatePlacement("RewardedVideo", AdPlacementKind::Rewarded, true);
}
}  // namespace

TEST(DesktopAdvertMediation, NeverFillsSoNothingIsEverShown) {
    TempDataFolder folder;
    Engine engine;
    auto& adverts = Platform::adverts();
    Recorder events(adverts);
    SetUpPlacements(adverts);
    // Asked for before any frame has run, so its event queues behind the two OnNoAd from creating
    // the placements.
    adverts.Show("RewardedVideo");
    EXPECT_TRUE(events.lines.empty()) << "callbacks come on a later frame";
    engine.RunFrames(5);
    EXPECT_FALSE(adverts.IsLoaded("FullscreenPlacement"));
    EXPECT_FALSE(adverts.IsLoaded("RewardedVideo"));
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"OnNoAd FullscreenPlacement", "OnNoAd RewardedVideo", "OnShowingEmpty RewardedVideo"}));
}

TEST(ScriptedAdvertMediation, FilledPlacementShowsAndReloads) {
    TempDataFolder folder;
    Engine engine;
    auto& adverts = Platform::Install<ScriptedAdvertMediation>();
    Recorder events(adverts);
    SetUpPlacements(adverts);
    // The second flag is the one read back as given at the end of the test.
    adverts.Reconfigure({true, false});
    adverts.Fill("RewardedVideo");
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(adverts.IsLoaded("RewardedVideo"));
    // Drops the events of loading, so the list below holds only what the two Show calls cause.
    events.lines.clear();
    adverts.Show("RewardedVideo");
    adverts.Show("FullscreenPlacement");
    engine.RunFrame(1.0 / 60);
    // The reward arrives between pause and resume. One Fill serves one showing, so the reload
    // afterwards ends in OnNoAd.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"OnPauseForAd RewardedVideo", "OnUserEarnedIncentive RewardedVideo",
                                                      "OnResumeAfterAd RewardedVideo", "OnNoAd RewardedVideo",
                                                      "OnShowingEmpty FullscreenPlacement"}));
    EXPECT_EQ(adverts.shown, (std::vector<std::string>{"RewardedVideo"}));
    ASSERT_EQ(adverts.initializations.size(), 1u);
    EXPECT_TRUE(adverts.initializations[0].given);
    ASSERT_EQ(adverts.reconfigurations.size(), 1u);
    EXPECT_FALSE(adverts.reconfigurations[0].given);
}
