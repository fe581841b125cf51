// What follows a jump: the waiting screen or the standings at once, and the next human in hot seat.
#include "ModesFixture.h"
#include "core/save/RecordsManagerNew.h"
#include "modes/SummaryScreenInGameControllerSinglePlayer.h"

namespace {

// A mode screen that only records what it was shown.
struct RecordingScreen : SummaryScreenInGameControllerSinglePlayer {
    std::string player = "unset";
    // Minus one means that Show has not run yet. The hot-seat test relies on it after two jumps,
    // and the later call passes 0, so the two cases stay distinct.
    int position = -1;
    RoundType round = RoundType::END_GAME;
    void Show(const std::vector<PlayerScoreRef>& list, const std::string& name, int cut, RoundType r, int p) override {
        player = name;
        position = p;
        round = r;
        // The call names the base class, so virtual dispatch is bypassed: the standings are still
        // shown, without any Show of the single-player class running.
        SummaryScreenInGameController::Show(list, name, cut, r, p);
    }
};

struct Scene : RecordingModes<ModesServices> {};

}  // namespace

TEST_F(ModesTest, FirstSeriesLeaderSeesTheStandingsAtOnceOthersWaitFirst) {
    auto modes = InstallModes<Scene>();
    // The game has to be in Globals before StartRoom, because building the room hands it to the
    // JumpSummary and generates its bots.
    Globals::instance()->gameInfo = std::make_shared<GameInfo>(GameType::SINGLEPLAYER, std::vector<std::string>{"1"},
                                                               std::vector<std::string>{"Ola"}, false, 0);
    StartRoom();
    // Set before ResetGamePlay, which lets the bots jump only when the round is not ELIMINATIONS.
    game().roundType = RoundType::SERIES1;
    modes->ResetGamePlay();  // the bots of the series jump first
    game().getHumanData()->position = 1;  // the leader of the standings before
    Jump(65);
    EXPECT_EQ(decide().moreJumpersAfterMe, 0);
    EXPECT_EQ(engine::GameObject::Find("UI_Waiting_For_Others(Clone)"), nullptr);
    EXPECT_EQ(game().roundType, RoundType::SERIES2);
    EXPECT_TRUE(screen()->Shown());

    // Not leading in the second series: the others first.
    modes->ResetGamePlay();
    game().getHumanData()->position = 2;
    Jump(10);
    // Place 1 gave a count of 0 and the standings at once; place 2 gives 1 and the waiting screen.
    // The round stays at SERIES2 until the standings come.
    EXPECT_EQ(decide().moreJumpersAfterMe, 1);
    EXPECT_NE(engine::GameObject::Find("UI_Waiting_For_Others(Clone)"), nullptr);
    EXPECT_EQ(game().roundType, RoundType::SERIES2);
    WaitForStandings();
    EXPECT_EQ(game().roundType, RoundType::END_GAME);
}

TEST_F(ModesTest, FallStoresNoRecordAndAnUnreadableSummaryEntersNoJump) {
    auto modes = InstallModes<Scene>();
    Globals::instance()->gameInfo = std::make_shared<GameInfo>(GameType::SINGLEPLAYER, std::vector<std::string>{"1"},
                                                               std::vector<std::string>{"Ola"}, false, 0);
    StartRoom();
    jumper->fall = true;
    Jump(30);
    WaitForStandings();
    EXPECT_EQ(RecordsManagerNew::instance()->getRecord("1").localRecord, 0);

    jumper->fall = false;
    game().roundType = RoundType::ELIMINATIONS;
    // With two commas the text is no single number, so showRanking is expected to enter no jump
    // and to ready another one.
    summary().info[JumpSummary::DISTANCE1]->text = "12,5,5 m";
    // Counted from here, so resets from the first half of the test do not matter.
    int resets = modes->resets;
    decide().showRanking();
    EXPECT_EQ(modes->resets, resets + 1);  // the same human jumps again
    EXPECT_EQ(game().roundType, RoundType::ELIMINATIONS);
}

TEST_F(ModesTest, HotSeatResetsForEachHumanAndShowsTheStandingsAfterTheLast) {
    auto modes = InstallModes<Scene>();
    Globals::instance()->gameInfo = std::make_shared<GameInfo>(
        GameType::HOTSEAT, std::vector<std::string>{"1"}, std::vector<std::string>{"Ann", "Ben", "Cid"}, false, 0);
    StartRoom();
    engine::GameObject* summaryScreen = engine::GameObject::Find("UI_SeriesSummary(Clone)");
    // The recording screen stands in for the hot-seat one the factory made.
    engine::Destroy(summaryScreen->GetComponent<SummaryScreenInGameController>());
    auto* recording = summaryScreen->AddComponent<RecordingScreen>();
    // Handed over by hand, since the factory did not make this screen.
    recording->gameInfo = Globals::instance()->gameInfo;
    // Ann and Ben jump 20 and 21 metres; each jump adds one reset and brings no waiting screen, as
    // another human follows.
    for (int human = 0; human < 2; ++human) {
        Jump(20.0f + human);
        EXPECT_EQ(modes->resets, human + 1);
        EXPECT_EQ(engine::GameObject::Find("UI_Waiting_For_Others(Clone)"), nullptr);
    }
    EXPECT_EQ(recording->position, -1);
    Jump(25);
    // Cid's jump is the last of the round, so it leads to the standings and readies no further
    // jump.
    EXPECT_EQ(modes->resets, 2);
    EXPECT_EQ(recording->player, "");
    EXPECT_EQ(recording->position, 0);
    // The screen is given the round just finished, while the game itself has already moved on to
    // SERIES2.
    EXPECT_EQ(recording->round, RoundType::SERIES1);
    EXPECT_FALSE(recording->retryButton->gameObject()->activeSelf());
    EXPECT_EQ(game().roundType, RoundType::SERIES2);
}
