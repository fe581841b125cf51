// A whole single-player competition, from the career panel's start to the prize scene, with
// scripted jumps, and the awards it writes at its end.
#include "engine/ui/Button.h"
#include "ModesFixture.h"
#include "core/state/Globals.h"
#include "core/progress/PlayerExp.h"
#include "core/save/RecordsManagerNew.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "jump/competition/BotScore.h"
#include "game/GameModesServices.h"
#include "menu/HillInfo.h"
#include "modes/SummaryScreenInGameFactory.h"
#include "modes/PrizeDataDTO.h"
#include "modes/SummaryScreenInGameControllerSinglePlayer.h"
#include "modes/SummaryScreenInGameGUI.h"

namespace {

// Built on GameModesServices and not on the plain ModesServices of the hot-seat tests, because
// money, experience and chests are read here. RecordingModes still replaces the readying of the
// next jump, and notes each requested scene before passing it on.
struct Economy : RecordingModes<GameModesServices> {};

class SinglePlayerCompetition : public ModesTest {
protected:
    std::shared_ptr<Economy> modes = InstallModes<Economy>();

    void StartOnHill(const std::string& hill) {
        // The global state seeds the generator from the clock when it is made; the bots' jumps
        // must be the same in every run.
        Globals::instance();
        // The fixture's constructor has seeded with 11 already, but the first call to instance()
        // would undo that.
        engine::Random::InitState(11);
        auto* panel = engine::GameObject::Create("HillPanel")->AddComponent<HillInfo>();
        panel->hill = hill;
        // Leaves the new game in Globals. StartRoom is given no game and works with this one, so
        // the order of the two calls matters.
        panel->setGameData();
        StartRoom();
    }
    void Proceed() { ScreenButton("Proceed")->onClick.Invoke(); }
    // Valid only while the human is in the field: after a missed cut getHumanData returns null,
    // and ShownHumanPlace has to be used instead.
    int HumanPosition() { return game().getHumanData()->position; }
    // The human's place in the standings shown (the cut may have taken the row out of the field).
    int ShownHumanPlace() {
        for (auto& row : screen()->summaryScreenInGameGUI->GetAllPlayerScore())
            if (!IsBot(*row)) return row->position;
        // Zero is not a place, so it tells that the standings hold no human row.
        return 0;
    }
};

}  // namespace

TEST_F(SinglePlayerCompetition, RunsFromTheCareerPanelToThePrizeSceneAndKeepsTheAwards) {
    StartOnHill("1");
    ASSERT_EQ(game().gameType, GameType::SINGLEPLAYER);
    auto* shown = dynamic_cast<SummaryScreenInGameControllerSinglePlayer*>(screen());
    ASSERT_NE(shown, nullptr);
    // Once the single-player screen is in place, the factory component must be gone from the
    // object.
    EXPECT_EQ(engine::GameObject::Find("UI_SeriesSummary(Clone)")->GetComponent<SummaryScreenInGameFactory>(), nullptr);
    int moneyBefore = holder().playerData.money;

    // Qualification: the waiting screen first, the bots only after it.
    Jump(65);
    EXPECT_NE(engine::GameObject::Find("UI_Waiting_For_Others(Clone)"), nullptr);
    // Half a second at 60 frames a second, so the waiting screen is still up. The bots' round
    // still has its starting value, which shows that they have not jumped.
    Frame(30);
    EXPECT_EQ(game().botsJumpedInRound(), RoundType::SHOW_GLOBAL_DATA);
    WaitForStandings();
    EXPECT_EQ(engine::GameObject::Find("UI_Waiting_For_Others(Clone)"), nullptr);
    EXPECT_TRUE(shown->Shown());
    EXPECT_EQ(game().roundType, RoundType::SERIES1);
    // All 75 jumpers of the qualification are listed. The best 50 go on to the first series, and
    // 30 are left for the second.
    EXPECT_EQ(shown->summaryScreenInGameGUI->GetAllPlayerScore().size(), 75u);
    EXPECT_EQ(ButtonText("Proceed"), "First series");
    int qualificationPlace = HumanPosition();
    EXPECT_LE(qualificationPlace, 50);

    // First series: the bots jump as the next jump is readied.
    Proceed();
    // One proceed readies exactly one jump. The round is SERIES1 by now, so ResetGamePlay also
    // makes the bots jump, before the human does.
    EXPECT_EQ(modes->resets, 1);
    EXPECT_EQ(game().botsJumpedInRound(), RoundType::SERIES1);
    Frame(30);
    EXPECT_FALSE(shown->Shown());
    Jump(65);
    WaitForStandings();
    EXPECT_EQ(game().roundType, RoundType::SERIES2);
    EXPECT_EQ(ButtonText("Proceed"), "Second series");
    EXPECT_EQ(game().PlayersCount(), 30);

    // Second series: the awards are written as the final standings appear.
    Proceed();
    Frame(30);
    Jump(65);
    WaitForStandings();
    EXPECT_EQ(game().roundType, RoundType::END_GAME);
    int place = HumanPosition();
    // An ASSERT, since the chest, the prize record and the stored ranking checked below all depend
    // on first place.
    ASSERT_EQ(place, 1) << "a long jump on the small hill wins";
    EXPECT_EQ(ButtonText("Proceed"), "Next");
    auto exp = Globals::instance()->playerExpInfo;
    int expGained = exp->expGained;
    EXPECT_GT(expGained, 0);
    EXPECT_GT(exp->moneyGainedFromPosition, 0);
    // Both sums go to the purse: the one for the place and the one for any level gained.
    EXPECT_EQ(holder().playerData.money, moneyBefore + exp->moneyGainedFromPosition + exp->moneyGainedFromLevel);
    ASSERT_NE(shown->prizeDataDTO, nullptr);
    EXPECT_EQ(shown->prizeDataDTO->localPlayerPosition, 1);
    ASSERT_EQ(shown->prizeDataDTO->prizesLootBoxes.size(), 1u);
    EXPECT_TRUE(shown->prizeDataDTO->prizesLootBoxes[0].granted);

    EXPECT_EQ(shown->prizeDataDTO->prizesItems[1].itemType, ItemType::XP);
    // Index 1 holds the experience; the money is at index 0, as the twelfth-place test shows.
    EXPECT_EQ(shown->prizeDataDTO->prizesItems[1].value, expGained);

    std::vector<std::string> loaded;
    // Subscribed only now, so that the load of the room is not counted. The list is captured by
    // reference and fills up while frames run.
    engine.activeSceneChanged.Add([&](const std::string&, const std::string& scene) { loaded.push_back(scene); });
    Proceed();
    // This is the request as the services recorded it; the loaded list shows that the scene really
    // became active.
    EXPECT_EQ(modes->scenes, std::vector<std::string>{"PrizeScene"});
    Frame(3);
    // The prize scene shows the record once; its Next leads to the main menu.
    EXPECT_EQ(loaded, std::vector<std::string>{"PrizeScene"});
    EXPECT_EQ(Globals::instance()->prizeDataDTO, nullptr);
    engine::GameObject* next = engine::GameObject::Find("Next_Button");
    ASSERT_NE(next, nullptr);
    next->GetComponent<engine::Button>()->onClick.Invoke();
    // Stops after 120 frames, two seconds, so that a menu that never loads fails the check below
    // instead of hanging the test.
    for (int i = 0; i < 120 && loaded.size() < 2; ++i) Frame();
    EXPECT_EQ(loaded, (std::vector<std::string>{"PrizeScene", "MainMenu"}));

    // The save record as the next run reads it.
    int money = holder().playerData.money;
    // Removing the holder and making a new one forces the record to be read back from storage, so
    // the checks below cover what was written and not what was still in memory.
    engine::Destroy(UserPreferences::FindHolder()->gameObject());
    Frame();
    auto* reread = engine::GameObject::Create("Utilities")->AddComponent<UserPreferences>();
    Frame();
    const PlayerDataNew& saved = reread->playerData;
    EXPECT_EQ(saved.money, money);
    // Experience may be used up by a level gained, so either some is left or the level has risen
    // above 1.
    EXPECT_TRUE(saved.jumperData.currentExp > 0 || saved.jumperData.characterLevel > 1);
    EXPECT_EQ(saved.unlockedLevels.GetBestRankingPosition("1"), 1);
    ASSERT_EQ(saved.lootBoxesInInventory.lootBoxes.size(), 1u);
    EXPECT_EQ(saved.lootBoxesInInventory.lootBoxes[0].lootBoxType, static_cast<int>(LootBoxType::COMMON));
    EXPECT_EQ(saved.lootBoxesInInventory.lootBoxes[0].slotId, 0);  // the VIP slot fills first
    EXPECT_EQ(saved.completedGamesNumber, 1);
}

TEST_F(SinglePlayerCompetition, MissedCutOffersRetryWritesNothingAndTheBotsJumpOnceAfterIt) {
    StartOnHill("1");
    // Four metres at quality 0.1, where the other jumps use 0.9, is meant to land outside the best
    // 50.
    Jump(4, 0.1f);
    WaitForStandings();
    EXPECT_GT(ShownHumanPlace(), 50);
    // The cut has taken the human out of the field, though the row is still in the standings on
    // screen.
    EXPECT_EQ(game().getHumanData(), nullptr);
    auto* retry = ScreenButton("Retry_GoldButton");
    EXPECT_TRUE(retry->gameObject()->activeSelf());
    // Proceed is hidden and has no listener either, so retry is the way on in this competition.
    EXPECT_EQ(ScreenButton("Proceed")->onClick.listenerCount(), 0u);
    EXPECT_FALSE(ScreenButton("Proceed")->gameObject()->activeSelf());
    EXPECT_EQ(Globals::instance()->playerExpInfo->expGained, 0);
    // The largest 32-bit signed integer is what the getter gives while no place is stored, so a
    // real place is always better.
    EXPECT_EQ(holder().playerData.unlockedLevels.GetBestRankingPosition("1"), 2147483647);

    retry->onClick.Invoke();
    Frame(2);
    EXPECT_EQ(game().roundType, RoundType::ELIMINATIONS);
    // The retry starts the qualification over, and the bots wait again until the human has jumped.
    EXPECT_EQ(game().botsJumpedInRound(), RoundType::SHOW_GLOBAL_DATA);
    // StartRoom gave the jumper to the game as it was before the retry, so the current one gets it
    // here.
    game().setJumperController(jumper);
    Jump(65);
    WaitForStandings();
    EXPECT_EQ(game().botsJumpedInRound(), RoundType::ELIMINATIONS);
    EXPECT_EQ(game().roundType, RoundType::SERIES1);
}

namespace {

// The final standings of a field made by hand: the human's score and a few bots' given, the rest lower.
class SinglePlayerEnd : public SinglePlayerCompetition {
protected:
    // Bots beyond the given scores get 10 plus a hundredth for each bot before them: with eleven
    // scores given, the twelfth bot has 10.11. The human's 100 or 400 therefore beats them all,
    // and topBots alone decides the place.
    void FinalStandings(float humanScore, std::vector<float> topBots, int takenSlots = 0) {
        StartOnHill("1");
        ShowSecondSeriesEnd(humanScore, topBots, takenSlots);
    }
    // Call it after FinalStandings; the reference is to the record that the screen holds.
    PrizeDataDTO& Prize() { return *dynamic_cast<SummaryScreenInGameControllerSinglePlayer*>(screen())->prizeDataDTO; }
};

}  // namespace

TEST_F(SinglePlayerEnd, TwelfthPlaceListsThePodiumThenThePlayerAndNoChest) {
    // Eleven bots score from 300 down to 200, all above the human's 100, which makes place 12.
    FinalStandings(100, {300, 290, 280, 270, 260, 250, 240, 230, 220, 210, 200});
    EXPECT_EQ(HumanPosition(), 12);
    PrizeDataDTO& prize = Prize();
    // Three rows for the podium and one for the player, who comes last at index 3.
    ASSERT_EQ(prize.players.size(), 4u);
    EXPECT_EQ(prize.players[3]->position, 12);
    EXPECT_EQ(prize.localPlayerPosition, 12);
    EXPECT_TRUE(prize.prizesLootBoxes.empty());
    EXPECT_EQ(prize.prizesItems[0].itemType, ItemType::MONEY);
    EXPECT_EQ(prize.prizesItems[0].value, Globals::instance()->playerExpInfo->moneyGainedFromPosition);
    EXPECT_EQ(Globals::instance()->playerExpInfo->position, 12);
    // The place is stored as the best ranking even though it earns no chest.
    EXPECT_EQ(holder().playerData.unlockedLevels.GetBestRankingPosition("1"), 12);
    EXPECT_EQ(prize.backgroundImage, "MainMenuBackgrounds/ui_bg_2@0,5x");
    EXPECT_TRUE(holder().playerData.lootBoxesInInventory.lootBoxes.empty());
}

TEST_F(SinglePlayerEnd, TwoBotsTiedForThirdBothStandOnThePodium) {
    FinalStandings(100, {300, 290, 280, 280});
    std::vector<int> places;
    for (auto& row : Prize().players) places.push_back(row->position);
    // The two bots on 280 share place 3. Four rows are then ahead of the human, who gets place 5,
    // and place 4 stays empty.
    EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 3, 5}));
}

TEST_F(SinglePlayerEnd, AWinnerWithEveryChestSlotTakenIsToldTheChestWasNotGranted) {
    // No bot scores are given, so 400 wins easily; the five chest slots are filled before the
    // standings are shown.
    FinalStandings(400, {}, 5);
    ASSERT_EQ(Prize().prizesLootBoxes.size(), 1u);
    // The chest is still listed as a prize, but marked as not granted, and the inventory stays at
    // five.
    EXPECT_FALSE(Prize().prizesLootBoxes[0].granted);
    EXPECT_EQ(holder().playerData.lootBoxesInInventory.lootBoxes.size(), 5u);
    // The back-to-menu button keeps the awards and skips the prize scene.
    ScreenButton("BackToMenu")->onClick.Invoke();
    // The menu is the only scene requested, with no prize scene before it.
    EXPECT_EQ(modes->scenes, std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(holder().playerData.unlockedLevels.GetBestRankingPosition("1"), 1);
}
