// Hot-seat games through the jump scene's result screens: turns, the hill winners on the
// classification row, the general classification between hills and the end in the main menu.
#include <map>

#include "ModesFixture.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Text.h"
#include "modes/SummaryScreenInGameGUI.h"
#include "modes/hotseat/SummaryScreenInGameControllerHotSeat.h"

namespace {

// Counts the WhatNext calls and does nothing else with them, as the override does not call its
// base. Resets and requested scenes are still recorded by RecordingModes.
struct Counting : RecordingModes<ModesServices> {
    int whatNext = 0;
    void WhatNext() override { ++whatNext; }
};

class HotSeatGame : public ModesTest {
protected:
    // Initialised after the ModesTest constructor and before the test body, so the services are in
    // place when Start builds the room.
    std::shared_ptr<Counting> modes = InstallModes<Counting>();

    void Start(std::vector<std::string> hills, std::vector<std::string> names) {
        StartRoom(std::make_shared<GameInfo>(GameType::HOTSEAT, std::move(hills), std::move(names), false, 0));
    }
    // Null when the factory chose another kind of screen, which the first test rules out with an
    // ASSERT.
    SummaryScreenInGameControllerHotSeat* hotSeat() { return dynamic_cast<SummaryScreenInGameControllerHotSeat*>(screen()); }
    std::string Jumping() { return game().getHumanData()->EntityName(); }
    // Every human of the round jumps the length given for their name.
    void Round(const std::map<std::string, float>& lengths) {
        // The name is looked up afresh before each jump because Jump passes the turn on. The
        // lengths therefore fit whatever the starting order is, and a name missing from the map
        // throws.
        for (int i = 0; i < game().countHumansPlayers; ++i) Jump(lengths.at(Jumping()));
    }
    // Runs whatever the button is bound to at that moment: the second series, the classification,
    // the next hill or the menu.
    void Proceed() { ScreenButton("Proceed")->onClick.Invoke(); }
    std::string Text(const char* name) {
        auto* text = engine::GetComponentFromNamedChild<engine::Text>(engine::GameObject::Find("UI_SeriesSummary(Clone)"), name);
        // A missing label reads as an empty string, so the comparison in the test fails instead of
        // following a null pointer.
        return text ? text->text : "";
    }
    // Both series of the current hill, up to its final standings.
    void PlayHill(const std::map<std::string, float>& lengths) {
        Round(lengths);
        EXPECT_EQ(ButtonText("Proceed"), "Second series");
        Proceed();
        Frame(2);
        Round(lengths);
        EXPECT_EQ(ButtonText("Proceed"), "Next");
    }
    // The classification's proceed button: on to the next hill in a reloaded scene.
    void NextHill() {
        Proceed();
        Frame(2);
        // Building the room does not set the jumper. StartRoom does so once after the first load,
        // so a reloaded scene needs it again.
        game().setJumperController(jumper);
    }
};

}  // namespace

TEST_F(HotSeatGame, AOneHillGameEndsOnTheClassificationThenTheMenuCountedOnce) {
    Start({"3"}, {"Ann", "Ben"});
    ASSERT_NE(hotSeat(), nullptr);
    // Ann outjumps Ben in both series, 24 metres to 20, which puts her in the first row below.
    PlayHill({{"Ann", 24}, {"Ben", 20}});
    EXPECT_EQ(game().roundType, RoundType::END_GAME);
    // The final standings alone record no hill winner, and WhatNext has not been called yet
    // either.
    EXPECT_TRUE(game().playersWinHill.empty());
    EXPECT_FALSE(ScreenButton("Retry_GoldButton")->gameObject()->activeSelf());
    EXPECT_EQ(Text("GameMode_Text"), "Hot seat");
    EXPECT_EQ(modes->whatNext, 0);

    Proceed();
    EXPECT_EQ(Text("Series"), "General classification");
    EXPECT_EQ(Text("HillName"), "Hot seat");
    EXPECT_EQ(ButtonText("Proceed"), "Play on");
    // The call comes with the step to the classification. The second proceed only requests the
    // menu, so the count is still 1 at the end.
    EXPECT_EQ(modes->whatNext, 1);
    auto& rows = screen()->summaryScreenInGameGUI->GetAllPlayerScore();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->EntityName(), "Ann");
    EXPECT_GT(rows[0]->score, rows[1]->score);
    EXPECT_EQ(screen()->summaryScreenInGameGUI->GetMaxWiningPosition(), 999);
    EXPECT_EQ(screen()->summaryScreenInGameGUI->GetPlayerName(), "");

    Proceed();
    EXPECT_EQ(modes->scenes, std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(modes->whatNext, 1);
}

TEST_F(HotSeatGame, OnHillThreeTheRowShowsTheFirstTwoWinnersAndTheLastPlacedStarts) {
    Start({"1", "2", "3", "4"}, {"Ann", "Ben", "Cid"});
    PlayHill({{"Ann", 18}, {"Ben", 20}, {"Cid", 26}});
    NextHill();  // the standings' proceed shows the classification first
    EXPECT_EQ(Text("Series"), "General classification");
    EXPECT_EQ(modes->whatNext, 0);
    NextHill();
    // The hills are counted from 0, so 1 is the second hill here and 2 the third one further down.
    EXPECT_EQ(game().currentHill, 1);
    // The next hill is played in the same scene, loaded again.
    EXPECT_EQ(modes->scenes, std::vector<std::string>{"ModesRoom"});
    PlayHill({{"Ann", 27}, {"Ben", 15}, {"Cid", 16}});
    NextHill();
    NextHill();
    ASSERT_EQ(game().currentHill, 2);
    ASSERT_EQ(game().playersWinHill.size(), 2u);

    // Hill 3 starts with the last of the general classification and ends its round with the leader.
    const auto& classification = game().getGlobalData();
    // Over two hills with two series each Ann has jumped 90 metres, Cid 84 and Ben 70. Points need
    // not follow metres, so the expected order is read from the classification itself.
    EXPECT_EQ(Jumping(), classification.back()->EntityName());
    EXPECT_EQ(game().humanPlayersOrder.back(), classification.front()->unique_id);

    Round({{"Ann", 20}, {"Ben", 21}, {"Cid", 22}});
    engine::GameObject* row = engine::FindDeepChildObject(engine::GameObject::Find("UI_SeriesSummary(Clone)"), "GeneralClassification");
    ASSERT_NE(row, nullptr);
    // Children already being destroyed can still be listed, so only the live ones are collected;
    // otherwise the count of four hills could be wrong.
    std::vector<engine::Transform*> miniatures;
    for (engine::Transform* t : engine::FindDeepChildObject(row, "Content")->transform()->children())
        if (!t->gameObject()->isDestroying()) miniatures.push_back(t);
    ASSERT_EQ(miniatures.size(), 4u);
    // Cid won the first hill with 26 metres against 20 and 18, Ann the second with 27 against 16
    // and 15.
    const char* winners[] = {"Cid", "Ann"};
    for (int hill = 0; hill < 2; ++hill) {
        engine::GameObject* completed = engine::FindDeepChildObject(miniatures[hill]->gameObject(), "Hill_Completed");
        ASSERT_TRUE(completed->activeSelf()) << hill;
        EXPECT_EQ(engine::GetComponentFromNamedChild<engine::Text>(completed, "Place_Text")->text, winners[hill]);
        EXPECT_TRUE(engine::FindDeepChildObject(completed, "1st_place")->activeSelf()) << hill;
    }
    // Index 2 is the third hill, whose first series has just been jumped.
    engine::GameObject* current = engine::FindDeepChildObject(miniatures[2]->gameObject(), "Hill_Current");
    EXPECT_TRUE(current->activeSelf());
    EXPECT_FALSE(engine::FindDeepChildObject(current, "Head")->activeSelf()) << "no heads in hot seat";
}

TEST_F(HotSeatGame, StandingsWithNoOnePlacedFirstAddNoWinner) {
    Start({"1", "2"}, {"Ann", "Ben"});
    // With no rows left nobody can hold first place, so the direct call below has to log the case
    // and leave the winners empty.
    game().playersData.clear();
    engine::LogCapture log;
    hotSeat()->AddPlayerWinHill();
    EXPECT_TRUE(game().playersWinHill.empty());
    EXPECT_TRUE(log.Contains("no one placed first"));
}
