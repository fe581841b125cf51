/*
 * Checks that the loaded jump scenes, the saved player data and the current competition follow one
 * another. Each test builds a GameRoomDriver on the data roots the fixture has set, acts through
 * it or through a button's click event, and reads the outcome from live objects. Save data and
 * competition are reached through UserPreferences and CompetitionServices, which the running scene
 * shares, so the tests touch them only once the driver exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character/ItemsDataController.h"
#include "character/SkeletonAttachmentController.h"
#include "core/save/UserPreferences.h"
#include "core/texts/LanguageController.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "engine/ui/Button.h"
#include "game/GameServices.h"
#include "jump/competition/CompetitionServices.h"
#include "jump/competition/GameInfo.h"
#include "jump/competition/JumpSummary.h"
#include "jump/drivers/GameRoomDriver.h"
#include "jump/hill/SkiHillController.h"
#include "jump/hill/SkiHillEnd.h"
#include "jump/hill/WindController.h"
#include "jump/jumper/JumperController.h"
#include "jump/jumper/JumperLooks.h"
#include "jump/jumper/JumperSkisController.h"
#include "jump/jumper/JumperState.h"
#include "jump/practice/TrainingController.h"
#include "jump/room/GameController.h"
#include "jump/room/PausePanelController.h"
#include "menu/HillInfo.h"
#include "support/TempFolder.h"

// The jump scene through the game's own bindings (game::Register), not the competition fakes.
namespace {

struct JumpScene : ::testing::Test {
    testing_support::TempFolder saves;
    void SetUp() override {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
    }
    // Dereferences the holder unchecked, so call it only after a GameRoomDriver has booted the
    // game.
    static UserPreferences& Holder() { return *UserPreferences::FindHolder(); }
    // The attachment the jumper's first suit slot shows.
    static std::string SuitAttachment() {
        auto* dress = engine::FindObjectOfType<SkeletonAttachmentController>();
        auto* skeleton = engine::FindObjectOfType<JumperController>()->GetComponent<engine::SkeletonAnimation>();
        // A missing dresser, slot list or skeleton gives an empty name, which shows up as a failed
        // prefix check in the test. The jumper itself must exist.
        if (!dress || dress->torsoSlots.empty() || !skeleton || !skeleton->skeleton()) return "";
        const engine::Slot* slot = skeleton->skeleton()->FindSlot(dress->torsoSlots.front().SlotName());
        return slot && slot->attachment ? slot->attachment->name : "";
    }
    static std::string BodyAnimation() {
        auto* skeleton = engine::FindObjectOfType<JumperController>()->GetComponent<engine::SkeletonAnimation>();
        // Track 0 is the one read here; with nothing playing on it the result is an empty name.
        engine::TrackEntry* entry = skeleton && skeleton->state() ? skeleton->state()->GetCurrent(0) : nullptr;
        return entry ? entry->animation().name() : "";
    }
    // Reloads the jump scene with another competition.
    static void Play(GameRoomDriver& room, std::shared_ptr<GameInfo> game) {
        // The competition has to be in place before the scene loads, so that the new scene's
        // objects start from it; the frames afterwards let them do so.
        CompetitionServices::Current().SetCurrentGameInfo(std::move(game));
        room.engine().LoadScene(GameController::sceneName);
        room.Frames(3);
    }
};

TEST_F(JumpScene, HotSeatDressesEachHumanInItsOwnLookAndHidesTheRetry) {
    GameRoomDriver room({.boot = game::Register});
    // Saved look of the player: the first human is expected to wear torso 3, the second one a set
    // from the game's own table.
    Holder().playerData.jumperData.torso = 3;
    auto game = std::make_shared<GameInfo>(GameType::HOTSEAT, std::vector<std::string>{"7"},
                                           std::vector<std::string>{"Ola", "Ewa"}, false, 0);
    Play(room, game);
    // rfind with position 0 can match only at the start, so 0 means the attachment name begins
    // with the prefix and npos that it does not.
    EXPECT_EQ(SuitAttachment().rfind(SkeletonAttachmentController::SkinPrefix(3), 0), 0u) << SuitAttachment();
    EXPECT_EQ(engine::GameObject::Find("ResetButton"), nullptr);  // under the hidden "Retry"

    game->turnHumanId = 1;  // the second human's turn: the set of the skin table
    // No scene load and no frame comes between this call and the checks, so the reset itself must
    // change the clothes and the skis.
    room.controller()->ResetGamePlay();
    // Two lookups: the turn gives a player number through humanPlayersOrder, and that number picks
    // the set from maleSkins. The check therefore holds for whichever order the game has.
    int set = game->maleSkins[static_cast<size_t>(game->humanPlayersOrder[1])];
    EXPECT_EQ(SuitAttachment().rfind(SkeletonAttachmentController::SkinPrefix(set), 0), 0u) << SuitAttachment();
    EXPECT_EQ(room.jumper()->GetComponent<JumperSkisController>()->skinId, set);
}

TEST_F(JumpScene, ANewRecordMovesTheRecordLineAtOnceAndTheJumpIsCounted) {
    GameRoomDriver room({.boot = game::Register});
    int before = Holder().playerData.jumpsCompleted;
    engine::GameObject* line = engine::GameObject::Find("RecordObject");
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(room.PlayJump());
    EXPECT_EQ(Holder().playerData.jumpsCompleted, before + 1);  // the take-off's analytics
    float distance = room.jumper()->jumpDistance();
    ASSERT_GT(distance, 0);
    auto game = CompetitionServices::Current().CurrentGameInfo();
    // Scores the distance just jumped and runs no frame afterwards, so the line must already have
    // moved when this call returns.
    game->setHumanScore(distance, 100);
    auto* hill = engine::FindObjectOfType<SkiHillController>();
    // The line is expected on the slope's surface at that distance, so height is compared as well
    // as length.
    engine::Vector3 expected = hill->CalculatePositionOnSlopeDistance(distance);
    EXPECT_NEAR(line->transform()->position().x, expected.x, 1e-3);
    EXPECT_NEAR(line->transform()->position().y, expected.y, 1e-3);
}

TEST_F(JumpScene, TheJumperShowsItsPlaceAfterTheSummary) {
    GameRoomDriver room({.boot = game::Register});
    CompetitionServices::Current().CurrentGameInfo()->roundType = RoundType::SERIES1;  // no emotion in qualification
    ASSERT_TRUE(room.PlayJump());
    auto* summary = engine::FindObjectOfType<JumpSummary>(true);
    ASSERT_NE(summary, nullptr);
    room.Frames(90);  // 1.5 s
    // The test does not fix the result of the jump, so the expectation depends on the place: 1 to
    // 3 must be happy, 11 or worse sad, and 4 to 10 only not happy. The idle names are accepted
    // too, because the first animation may have ended by now.
    int place = summary->playerPosition;
    std::string body = BodyAnimation();
    if (place <= 3)
        EXPECT_TRUE(body == "happy" || body == "happy_idle") << body;
    else if (place > 10)
        EXPECT_TRUE(body == "sad" || body == "sad_idle") << body;
    else
        EXPECT_NE(body.rfind("happy", 0), 0u) << body;
}

TEST_F(JumpScene, RestartFromThePauseCountsAFinishedGame) {
    GameRoomDriver room({.boot = game::Register});
    int before = Holder().playerData.completedGamesNumber;
    room.BackKey();
    // The search includes inactive objects, so the null check is about the panel existing, not
    // about it being open.
    auto* pause = engine::FindObjectOfType<PausePanelController>(true);
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->restartButton, nullptr);
    pause->restartButton->onClick.Invoke();
    room.Frames(3);
    EXPECT_EQ(Holder().playerData.completedGamesNumber, before + 1);
}

TEST_F(JumpScene, TheLuckyWindSkillNarrowsTheStartingWind) {
    GameRoomDriver room({.boot = game::Register});
    auto* wind = engine::FindObjectOfType<WindController>();
    ASSERT_NE(wind, nullptr);
    // Only a lucky start blows up with y of 0.9 or more; the chance is 20 % + 2 % a level, up to level 15.
    auto luckyShare = [&](int level) {
        // Written straight into the save data, so the wind has to read the level on each draw for
        // the shares to differ.
        Holder().playerData.jumperData.luckyWindLevel = level;
        int lucky = 0;
        for (int i = 0; i < 500; ++i) {
            wind->SetRandomDirection();
            if (wind->windDirection.y >= 0.9f && wind->windDirection.x >= 0 && wind->windDirection.x <= 0.9f) ++lucky;
        }
        return lucky / 500.0;
    };
    // Expected share is 0.2 + 0.02 x level: 0.2 at level 0 and 0.5 at level 15. Level 40 would
    // give 1.0 without the cap, so 0.5 there proves the cap. With 500 draws the standard deviation
    // is about 0.018 at 0.2 and 0.022 at 0.5, so the tolerances leave a little over three
    // deviations for chance.
    EXPECT_NEAR(luckyShare(0), 0.2, 0.06);
    EXPECT_NEAR(luckyShare(15), 0.5, 0.07);
    EXPECT_NEAR(luckyShare(40), 0.5, 0.07);
}

TEST_F(JumpScene, ScenesWithoutACompetitionStandOnTheDefaultHill) {
    for (const char* scene : {"GameRoom", "TrainingScene"}) {
        GameRoomDriver room({.scene = scene, .competition = false, .boot = game::Register});
        auto hill = CompetitionServices::Current().GetHill(GameController::kDefaultHillId);
        ASSERT_TRUE(hill);
        // The hill is recognised by its prefab's name, which the object in the scene must carry.
        EXPECT_NE(engine::GameObject::Find(hill->prefab), nullptr) << scene;
        ASSERT_NE(engine::FindObjectOfType<SkiHillController>(), nullptr) << scene;
        ASSERT_TRUE(room.PlayJump()) << scene;
        // Half the construction point is a loose lower bound that rules out a jump ending at the
        // table: on a hill of 100 it asks for more than 50.
        EXPECT_GT(room.jumper()->jumpDistance(), hill->constructionPoint * 0.5f) << scene;
    }
}

// The hill panel's training stands on the panel's hill, not on the competition played before it,
// and leaves a practice model that no competition reads.
TEST_F(JumpScene, TrainingFromTheHillPanelStandsOnThePanelsHill) {
    // The competition runs on another hill than the panel's, so finding hill 60 later cannot be a
    // leftover of it.
    GameRoomDriver room({.hill = "7", .boot = game::Register});
    auto hill = CompetitionServices::Current().GetHill("60");
    ASSERT_TRUE(hill);
    HillInfo* panel = HillInfo::Open("60", false, MEDAL_TYPE::NONE, false);
    ASSERT_NE(panel, nullptr);
    engine::FindDeepChildObject(panel->gameObject(), "TrainingButton")
        ->GetComponent<engine::Button>()
        ->onClick.Invoke();
    // The training scene arrives some frames after the click. The loop stops as soon as its
    // controller exists and gives up after 600 frames, which the null check below then reports.
    for (int i = 0; i < 600 && !engine::FindObjectOfType<TrainingController>(); ++i) room.Frame();
    auto* training = engine::FindObjectOfType<TrainingController>();
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(training->hillName, hill->prefab);
    EXPECT_NE(engine::GameObject::Find(hill->prefab), nullptr);
    EXPECT_EQ(training->kPointDistance, static_cast<float>(hill->constructionPoint));
    auto game = CompetitionServices::Current().CurrentGameInfo();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gameType, GameType::PRACTICE_MODE);
    EXPECT_EQ(game->hillId, "60");
}

TEST_F(JumpScene, OnlyCompetitionsHaveACrowdToHear) {
    // Both runs differ only in the scene name, so the scene alone must decide about the crowd.
    for (auto [scene, cheers] : {std::pair{"GameRoom", true}, std::pair{"TrainingScene", false}}) {
        GameRoomDriver room({.scene = scene, .boot = game::Register});
        auto* looks = room.jumper()->GetComponent<JumperLooks>();
        ASSERT_NE(looks, nullptr);
        EXPECT_EQ(looks->crowdSounds, cheers) << scene;
    }
}

}  // namespace

namespace {

TEST_F(JumpScene, TheStandingsGoWithTheirScene) {
    GameRoomDriver room({.boot = game::Register});
    ASSERT_TRUE(room.PlayJump());
    // Two seconds at 60 frames a second for the summary and its button to appear; the waits of 240
    // below give each change of screen four.
    room.Frames(120);
    engine::GameObject* next = engine::GameObject::Find("NextButton");
    ASSERT_NE(next, nullptr);
    next->GetComponent<engine::Button>()->onClick.Invoke();
    room.Frames(240);
    engine::GameObject* standings = engine::GameObject::Find("UI_SeriesSummary(Clone)");
    ASSERT_NE(standings, nullptr);
    // Searched beneath the standings rather than by name in the whole scene, so a button of the
    // same name elsewhere cannot be clicked instead.
    engine::GameObject* menu = engine::FindDeepChildObject(standings, "BackToMenu");
    ASSERT_NE(menu, nullptr);
    menu->GetComponentInChildren<engine::Button>(true)->onClick.Invoke();
    room.Frames(240);
    // Looked up by name again, since the pointer kept above may be dangling once the scene has
    // changed. The missing GameController shows that the jump scene really went, not just the
    // panel.
    EXPECT_EQ(engine::GameObject::Find("UI_SeriesSummary(Clone)"), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<GameController>(), nullptr);
}

}  // namespace

namespace {

TEST_F(JumpScene, TheHelmetColoursTheJumpersEyes) {
    GameRoomDriver room({.boot = game::Register});
    auto* items = engine::FindObjectOfType<ItemsDataController>();
    auto* dress = engine::FindObjectOfType<SkeletonAttachmentController>();
    ASSERT_NE(items, nullptr);
    ASSERT_NE(dress, nullptr);
    ASSERT_FALSE(dress->eyesSlots.empty());
    // The saved head id selects the helmet, and its a_colour is the tint the first eye slot must
    // show.
    const HelmetData* helmet = items->GetHelmetData(Holder().playerData.jumperData.head);
    ASSERT_NE(helmet, nullptr);
    auto* skeleton = room.jumper()->GetComponent<engine::SkeletonAnimation>()->skeleton();
    const engine::Slot* eye = skeleton->FindSlot(dress->eyesSlots.front().SlotName());
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->color, helmet->a_colour);
}

}  // namespace

namespace {

// Past the table's edge without a take-off the read-out keeps the speed at the edge.
TEST_F(JumpScene, TheSpeedStopsCountingPastTheEdge) {
    GameRoomDriver room({.boot = game::Register});
    JumperController* jumper = room.jumper();
    auto* edge = engine::FindObjectOfType<SkiHillEnd>();
    ASSERT_NE(edge, nullptr);
    room.Frames(2);
    // One short press sets the jumper off. Nothing is pressed after it, so no take-off can follow.
    room.Press(0);
    room.Frame();
    room.Release(0);
    room.Frames(2);
    float edgeX = edge->transform()->position().x;
    int frames = 0;
    // Ends when the state changes, when the jumper passes the edge, or after 3600 frames, so a
    // jumper that never gets there cannot hang the test.
    while (jumper->jumperState == JumperState::OnInroad && jumper->getPosition().x <= edgeX && ++frames < 3600)
        room.Frame();
    ASSERT_EQ(jumper->jumperState, JumperState::OnInroad);
    float atEdge = jumper->onInroadSpeed();
    // Rules out a read-out stuck near zero, which would pass the comparison below without proving
    // anything.
    EXPECT_GT(atEdge, 1);
    // Half a second more, in which a speed that was still being counted would change.
    room.Frames(30);
    EXPECT_FLOAT_EQ(jumper->onInroadSpeed(), atEdge);
}

}  // namespace

namespace {

TEST_F(JumpScene, TheWindGaugeSpeaksTheGamesLanguage) {
    GameRoomDriver room({.boot = [] {
        game::Register();
        // Chosen inside the boot step, after the registration, so the language is set as part of
        // booting and not once the scene is already standing.
        LanguageController::instance()->userLanguageString = "Russian";
    }});
    auto* wind = engine::FindObjectOfType<WindController>();
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->windOffset, " м/с");
}

}  // namespace
