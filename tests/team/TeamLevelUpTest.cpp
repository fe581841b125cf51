/*
 * Opens the level-up pop-up through the queue that shows it in the menu: the fixture awards a win,
 * a small scene holds only the loading canvas and the queue, and the queue opens the panel for the
 * levels gained. The first test compares the texts with the award and times the shine; the second
 * follows closing, which hands over to the next entry in the queue.
 */
#include "team/TeamLevelUp.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/sound/AudioController.h"
#include "core/ui/LoadingCanvasController.h"
#include "engine/anim/Animator.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MenuServices.h"
#include "menu/popups/PlayerProgressPopUpsController.h"
#include "team/CompetitionTeamFlags.h"
#include "team/TeamExp.h"
#include "tests/menu/MenuFixture.h"

namespace {

using engine::GameObject;
constexpr const char* kPopUp = "UI_TeamLevelUp(Clone)";
constexpr const char* kQueueScene = "TeamLevelUpQueueMenu";

class TeamLevelUpTest : public MenuTest {
public:
    TeamLevelUpTest() {
        engine::Engine::RegisterScene(kQueueScene, [] {
            LoadingCanvasController::AddToScene();
            GameObject::Create(PlayerProgressPopUpsController::kObjectName)->AddComponent<PlayerProgressPopUpsController>();
        });
        Holder().EnsureLoaded();
        CompetitionTeamData& team = Holder().playerData.teamData;
        team.teamName = "EAGLES";
        team.teamFlag = CompetitionTeamFlags::Current().GetFlagData(TeamFlag::Japan);
        // A win that takes the team from level 3 to 5 (1250 and 1820 experience): both level-ups'
        // coins (140 and 160) and two skill points each, granted by the award.
        team.teamLevel = 3;
        // The win must bring at least 300 to close the gap: 1250 + 1820 = 3070 less 300 is 2770,
        // so level 5 is only reached together with the place's experience.
        team.currentExp = 1250 + 1820 - 300;
        Globals& g = *Globals::instance();
        if (!g.teamExpInfo) g.teamExpInfo = std::make_shared<TeamExp>();
        g.teamExpInfo->AddExp(1, false);
    }
    GameObject* OpenFromTheQueue() {
        engine.LoadScene(kQueueScene);
        // Waits up to 240 frames; if the pop-up does not come, the lookup below returns null.
        for (int i = 0; i < 240 && !GameObject::Find(kPopUp); ++i) Frames(1);
        return GameObject::Find(kPopUp);
    }
    static std::string TextOf(GameObject* root, const char* name) {
        auto* text = engine::GetComponentFromNamedChild<engine::Text>(root, name);
        // A missing text gives a question mark, which none of the expected values equals.
        return text ? text->text : "?";
    }
};

TEST_F(TeamLevelUpTest, TwoLevelsAtOnceShowTheNewLevelBothPrizesAndClearTheAward) {
    GameObject* root = OpenFromTheQueue();
    ASSERT_NE(root, nullptr) << "the queue's team row opened it";
    Frames(1);
    EXPECT_EQ(TextOf(root, "BigLevelText"), "5");
    EXPECT_EQ(TextOf(root, "SmallLevelText"), "5!");
    EXPECT_EQ(Holder().playerData.teamData.teamLevel, 5);
    // 140 + 160 coins and 2 x 2 skill points: the gains of both levels are summed. The coins for
    // the place itself are not part of it.
    EXPECT_EQ(TextOf(root, "CoinsPrizeText"), "+300");
    EXPECT_EQ(TextOf(root, "GemsPrizeText"), "+4");
    EXPECT_EQ(TextOf(root, "TeamNameText"), "EAGLES");
    auto* flag = engine::GetComponentFromNamedChild<engine::Image>(root, "TeamFlag");
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->sprite);
    const TeamExp& exp = *Globals::instance()->teamExpInfo;
    EXPECT_EQ(exp.levelGained + exp.moneyGainedFromLevel + exp.moneyGainedFromPosition + exp.expGained, 0);
    Seconds(0.8);
    EXPECT_TRUE(AudioController::instance()->IsPlaying("new_level"));

    // The shine plays once, and again every 4 s.
    auto* shine = root->GetComponent<TeamLevelUp>()->skeletonGraphic.get();
    ASSERT_NE(shine, nullptr);
    // Asked anew each time, as the track entry can end or give way to a new one.
    auto track = [&] { return shine->state()->GetCurrent(0); };
    ASSERT_NE(track(), nullptr);
    EXPECT_EQ(track()->animation().name(), "animation");
    // About 3.8 s after opening, the first run is over or past 3.5 s; at 4.2 s the second has been
    // going for some 0.2 s, hence the limit of 0.5.
    Seconds(3.0);
    EXPECT_TRUE(!track() || track()->trackTime() > 3.5f);
    Seconds(0.4);
    ASSERT_NE(track(), nullptr);
    EXPECT_LT(track()->trackTime(), 0.5f);
}

// Escape while appearing only sounds; from "Idle2" it closes like the button, raising the queue's
// event once before the pop-up goes, and the queue opens what waits behind it.
TEST_F(TeamLevelUpTest, ClosesOnlyFromItsWaitingStateAndTellsTheQueueOnce) {
    GameObject* root = OpenFromTheQueue();
    ASSERT_NE(root, nullptr);
    auto* popUp = root->GetComponent<TeamLevelUp>();
    int destroyed = 0, nextOpened = 0;
    popUp->OnPanelDestroy.Add([&] { ++destroyed; });
    auto* queue = engine::FindObjectOfType<PlayerProgressPopUpsController>();
    ASSERT_NE(queue, nullptr);
    // Queued behind the open pop-up, this entry may run only once that one has closed.
    queue->popUpsInitialization.push_back([&] { ++nextOpened; });
    PressBack();
    Frames(1);
    EXPECT_TRUE(AudioController::instance()->IsPlaying("snd_button"));
    Seconds(0.8);
    ASSERT_NE(GameObject::Find(kPopUp), nullptr);
    EXPECT_EQ(root->GetComponent<engine::Animator>()->GetCurrentStateName(), "Idle2");
    PressBack();
    Frames(2);
    // The button is pressed again while the panel is already closing; both counters staying at 1
    // shows that the second request is ignored.
    popUp->OnButtonClick();
    Seconds(0.6);
    EXPECT_EQ(GameObject::Find(kPopUp), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(nextOpened, 1);
}

}  // namespace
