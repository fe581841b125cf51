/*
 * Runs the panel shown after a jump inside a small object tree: SummarizeJump turns a distance and
 * a landing into texts, points and a place, and the tests read those back. The round type on the
 * shared GameInfo steers the result, so it is set before a jump is summarized. The displayed
 * numbers also feed the later score entry, which makes rounding, unit and decimal separator matter
 * beyond appearance. Delayed effects, such as the emotion and the hiding of the body, need engine
 * frames to pass.
 */
#include <gtest/gtest.h>

#include "tests/jump/CompetitionFake.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "jump/competition/BotScore.h"
#include "jump/competition/CalculateKPoints.h"
#include "jump/competition/CalculateNotes.h"
#include "jump/competition/GameInfo.h"
#include "jump/competition/JumpSummary.h"

namespace {

// Records each emotion as "animation/idle" in call order, so a test can check both that one was
// played and that none was. The language can be changed before the panel is built.
struct SummaryFake : CompetitionFake {
    std::shared_ptr<GameInfo> game;
    std::string language = "English";
    std::vector<std::string> emotions;
    std::string GetLanguage() override { return language; }
    void PlayJumperAnimationWithIdle(const std::string& animation, const std::string& idle) override {
        emotions.push_back(animation + "/" + idle);
    }
};

struct JumpSummaryFixture : ::testing::Test {
    engine::Engine engine;
    std::shared_ptr<SummaryFake> fake = std::make_shared<SummaryFake>();
    JumpSummary* summary = nullptr;
    CalculateNotes* notes = nullptr;
    engine::GameObject* body = nullptr;

    JumpSummaryFixture() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        CompetitionServices::Install(fake);
        engine::Random::InitState(5);
        fake->AddHill("7");
        fake->game = std::make_shared<GameInfo>(GameType::SINGLEPLAYER, std::vector<std::string>{"7"},
                                                std::vector<std::string>{"Ola"}, false, 0);
    }

    // Kept apart from the constructor so that a test can choose the language first; the panel's
    // unit follows from it.
    void Build(const std::string& language = "English") {
        fake->language = language;
        engine::GameObject* root = engine::GameObject::Create("UI_JumpSummary(Clone)");
        body = engine::GameObject::Create("Panel", root->transform());
        for (const char* group : {"Common", "Unused", "Series2"})
            engine::GameObject::Create(group, body->transform())->AddComponent<engine::CanvasGroup>();
        engine::GameObject* texts = engine::GameObject::Create("PlayerInfo", body->transform());
        for (const char* text : {"Name", "Distance1", "Distance2", "Points", "Place"})
            engine::GameObject::Create(text, texts->transform())->AddComponent<engine::Text>();
        notes = engine::GameObject::Create("UI_Notes_Group", body->transform())->AddComponent<CalculateNotes>();
        // The child objects exist before this component is added, and the game is handed over
        // before the first frame runs. After that frame the body is hidden until something shows
        // it.
        summary = root->AddComponent<JumpSummary>();
        summary->game = fake->game;  // as the jump scene hands it over
        engine.RunFrame(1.0 / 60);
    }
    GameInfo& game() { return *fake->game; }
};

}  // namespace

TEST_F(JumpSummaryFixture, FirstSeriesJumpShowsItsTextsAndHandsTheSameNumbersOn) {
    Build();
    EXPECT_FALSE(body->activeSelf());
    game().roundType = RoundType::SERIES1;
    summary->SummarizeJump(0.9f, 10, LandType::Telemark, 140, 120, 126.5f);
    EXPECT_TRUE(body->activeSelf());
    // The notes are not fixed by the test, so their sum is read back after the call and added to
    // the distance points, here 60 + 6.5 x 1.8 = 71.7.
    float expected = CalculateKPoints::getKPoints(140, 120, 126.5f) + notes->finalPoints;
    EXPECT_EQ(summary->InfoText(JumpSummary::NAME), "Ola");
    EXPECT_EQ(summary->InfoText(JumpSummary::DISTANCE1), "126.5 m");
    EXPECT_EQ(summary->InfoText(JumpSummary::POINTS), engine::Culture::FloatToString(expected, 1));
    EXPECT_TRUE(summary->GroupShown(0));
    EXPECT_FALSE(summary->GroupShown(1));
    EXPECT_FALSE(summary->GroupShown(2));
    EXPECT_EQ(summary->InfoText(JumpSummary::PLACE), "1");
    EXPECT_EQ(fake->travelled, 126.5f);

    // The decision after the jump reads the texts back and enters exactly those numbers.
    ASSERT_TRUE(summary->ShownDistance() && summary->ShownPoints());
    // Both values are optional and are dereferenced here, which is why the assertion above must
    // stop the test if a text could not be read. The score entered is the rounded one from the
    // text.
    game().setHumanScore(*summary->ShownDistance(), *summary->ShownPoints());
    EXPECT_EQ(game().playersData[0]->dist1, 126.5f);
    EXPECT_FLOAT_EQ(game().playersData[0]->score, float(engine::Mathf::RoundAwayFromZero(expected, 1)));

    // The worked example: 71.7 distance points and 52.5 from the notes read 124.2.
    EXPECT_EQ(JumpSummary::PointsText(CalculateKPoints::getKPoints(140, 120, 126.5f) + 52.5f), "124.2");
}

TEST_F(JumpSummaryFixture, SecondSeriesShowsBothDistancesAndAddsTheFirstSeriesPoints) {
    Build();
    game().roundType = RoundType::SERIES2;
    auto human = game().playersData[0];
    // The row already holds the first series. The new jump is worth 60 + 5 x 1.8 = 69 distance
    // points plus notes, shown on top of 118.7, while the row itself must stay unchanged so that
    // the later entry does not add the jump twice.
    human->dist1 = 120;
    human->score = 118.7f;
    summary->SummarizeJump(0.9f, 10, LandType::Telemark, 140, 120, 125);
    float jump = CalculateKPoints::getKPoints(140, 120, 125) + notes->finalPoints;
    EXPECT_EQ(summary->InfoText(JumpSummary::DISTANCE1), "120 m");
    EXPECT_EQ(summary->InfoText(JumpSummary::DISTANCE2), "125 m");
    EXPECT_TRUE(summary->GroupShown(0));
    EXPECT_FALSE(summary->GroupShown(1));
    EXPECT_TRUE(summary->GroupShown(2));
    EXPECT_EQ(summary->InfoText(JumpSummary::POINTS), engine::Culture::FloatToString(118.7 + jump, 1));
    // With two distances on show, the one read back is that of the current jump, 125 and not 120.
    EXPECT_EQ(summary->ShownDistance(), 125.0f);
    EXPECT_FLOAT_EQ(*summary->ShownPoints(), float(engine::Mathf::RoundAwayFromZero(118.7 + jump, 1)));
    EXPECT_EQ(human->score, 118.7f) << "the prediction leaves the row as it was";
}

TEST_F(JumpSummaryFixture, FallsAndHopelessJumpsScoreZeroAndAreNotTravelled) {
    Build();
    game().roundType = RoundType::ELIMINATIONS;
    // At 40 m the distance alone would give 60 - 80 x 1.8 = -84 points, yet the shown total is 0.
    // The fall also adds nothing to the distance travelled.
    summary->SummarizeJump(0.5f, 50, LandType::FallDown, 140, 120, 40);
    EXPECT_EQ(summary->InfoText(JumpSummary::DISTANCE1), "40 m");
    EXPECT_EQ(summary->InfoText(JumpSummary::POINTS), "0.0");
    EXPECT_EQ(summary->totalPoints, 0);
    EXPECT_EQ(fake->travelled, 0);
    summary->SummarizeJump(0.5f, 50, LandType::FallDown, 140, 120, -3);
    EXPECT_EQ(summary->InfoText(JumpSummary::DISTANCE1), "0 m");
}

TEST_F(JumpSummaryFixture, RussianUnitIsStrippedBeforeReading) {
    Build("Russian");
    EXPECT_EQ(summary->unit, " м");
    game().roundType = RoundType::SERIES1;
    summary->SummarizeJump(0.9f, 10, LandType::Telemark, 140, 120, 123.5f);
    EXPECT_EQ(summary->InfoText(JumpSummary::DISTANCE1), "123.5 м");
    EXPECT_EQ(summary->ShownDistance(), 123.5f);
    // A decimal comma makes the text unreadable, so the result is empty instead of a wrong number
    // such as 12. The Russian panel accordingly keeps the decimal point and changes just the unit.
    EXPECT_EQ(JumpSummary::ReadNumber("12,5 m", " m"), std::nullopt);
}

TEST_F(JumpSummaryFixture, EmotionFollowsThePlaceAfterASecondExceptInTheQualification) {
    Build();
    struct Case {
        RoundType round;
        int botsAhead;
        std::vector<std::string> emotions;
    } cases[] = {
        {RoundType::SERIES1, 0, {"happy/happy_idle"}},
        {RoundType::SERIES1, 5, {}},
        {RoundType::SERIES1, 10, {"sad/sad_idle"}},
        {RoundType::ELIMINATIONS, 10, {}},
    };
    for (const auto& c : cases) {
        // Keeps the human's row and drops the bots of the previous case. Each new bot has 500
        // points, far above what this jump can reach, so the place is the number of bots plus one:
        // 1, 6 or 11.
        game().playersData.resize(1);
        for (int i = 0; i < c.botsAhead; ++i) {
            auto bot = std::make_shared<BotScore>(-1 - i, "B", "", ZoneInfo{}, JudgesInfo{});
            bot->score = 500;
            game().playersData.push_back(bot);
        }
        game().roundType = c.round;
        fake->emotions.clear();
        summary->SummarizeJump(0.9f, 10, LandType::Telemark, 140, 120, 120);
        EXPECT_EQ(summary->playerPosition, c.botsAhead + 1);
        // At 60 frames a second the two checks fall at 0.5 and about 1.17 seconds, on either side
        // of the one second delay.
        engine.RunFrames(30);
        EXPECT_TRUE(fake->emotions.empty());
        engine.RunFrames(40);
        EXPECT_EQ(fake->emotions, c.emotions) << c.botsAhead;
    }
}

TEST_F(JumpSummaryFixture, BodyHidesWhenThePanelAnimationIsBackToIdle) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Trigger("Enter").Trigger("Exit");
    controller->layers.push_back({});
    controller->layers[0].states = {{"Idle", nullptr, 1}, {"Enter", nullptr, 1}};
    Build();
    auto* animator = summary->gameObject()->AddComponent<engine::Animator>(controller);
    // The panel has to be in a state other than Idle when hiding is requested, otherwise the wait
    // would end at once. Three frames in Enter show that the body is not hidden by elapsed time.
    animator->Play("Enter");
    summary->SetActiveElements(true, true);
    summary->SetActiveElements(false, false);
    engine.RunFrames(3);
    EXPECT_TRUE(body->activeSelf());
    animator->Play("Idle");
    engine.RunFrames(1);
    EXPECT_FALSE(body->activeSelf());
    // A later change at once cancels a pending one.
    animator->Play("Enter");
    summary->SetActiveElements(false, false);
    summary->SetActiveElements(true, true);
    // Reaching Idle hid the body within one frame above, so two frames are enough to reveal a
    // pending hide that was not cancelled.
    animator->Play("Idle");
    engine.RunFrames(2);
    EXPECT_TRUE(body->activeSelf());
}
