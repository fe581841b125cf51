/*
 * Drives the main menu's queue of progress pop-ups through a small scene that holds the loading
 * curtain and the queue. A test sets flags on Globals, PlayerExp and the rank services, then opens
 * the scene so that the queue reads them at its start, waits for the curtain to go and closes what
 * is open, one pop-up after another. The flags must come first, because a queue that has started
 * does not look at them again. OnPanelDestroy is a pop-up's signal that it has closed. Some tests
 * skip the queue and make a pop-up from its template or through the menu services.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/progress/PlayerExp.h"
#include "core/sound/AudioController.h"
#include "core/state/LastActiveMenu.h"
#include "core/ui/LoadingCanvasController.h"
#include "core/ui/UiWidgets.h"
#include "economy/AdsAndRateAppController.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Platform.h"
#include "engine/platform/scripted/ScriptedDevice.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MenuServices.h"
#include "menu/popups/NewLevelPopUp.h"
#include "menu/popups/NewRankPopUp.h"
#include "menu/popups/NewSeasonController.h"
#include "menu/popups/PlayerProgressPopUpsController.h"
#include "menu/popups/RankedUnlockedPopUpController.h"
#include "menu/popups/RateAppController.h"
#include "tests/menu/MenuFixture.h"

namespace {

using engine::GameObject;

// Instantiating a template adds "(Clone)" to the object's name: TeamTemplate creates
// "UI_TeamLevelUp", and the tests find it as "UI_TeamLevelUp(Clone)". The lookups need these full
// names.
constexpr const char* kRate = "UI_RateApp(Clone)";
constexpr const char* kRank = "NewRankPopUp(Clone)";
constexpr const char* kLevel = "UI_PrizesLevelPanel(Clone)";
constexpr const char* kRanked = "RankedUnlockedCanvas(Clone)";
constexpr const char* kTeam = "UI_TeamLevelUp(Clone)";
constexpr const char* kQueueScene = "ProgressQueueTestMenu";

// The team-mode level-up pop-up comes with team mode; this one only closes.
class TeamPopUp : public engine::Component, public ProgressPopUp {
public:
    // The event goes out first, while the component is still alive, and the object is destroyed
    // after it.
    void Close() {
        RaisePanelDestroy();
        engine::Destroy(gameObject());
    }
};

// Rank data and team awards as a case needs them; icons are distinct sprites per rank index.
struct RankServices : MenuServices {
    int rank = 0;
    int teamLevels = 0;
    int GetCurrentRank() override { return rank; }
    std::shared_ptr<engine::Sprite> GetRankIconForRank(bool, int index) override {
        // There are eleven icons, 0 to 10. A rank of 11 therefore has no icon of its own, while
        // index 10, the rank below it, still has one.
        if (index < 0 || index > 10) return nullptr;
        static const char* files[] = {"rank_unranked", "rank_bronze_3", "rank_bronze_2", "rank_bronze_1",
                                      "rank_silver_3", "rank_silver_2", "rank_silver_1", "rank_gold_3",
                                      "rank_gold_2",   "rank_gold_1",   "rank_master"};
        // The tests compare sprites by pointer, so they rely on a second load of the same file
        // giving the same sprite.
        return engine::SpriteLibrary::Load(std::string("RanksImages/") + files[index]);
    }
    std::string GetCurrentRankName() override { return "Rank " + std::to_string(rank); }
    int TeamLevelGained() override { return teamLevels; }
};

}  // namespace

class ProgressPopUpsTest : public MenuTest {
public:
    std::shared_ptr<RankServices> services = std::make_shared<RankServices>();
    engine::ScriptedDevice* device = nullptr;

    ProgressPopUpsTest() {
        auto d = std::make_unique<engine::ScriptedDevice>();
        // The platform takes over ownership on the next line, which leaves d empty, so the plain
        // pointer is taken before the move. Tests use it to choose the platform and to read the
        // addresses that were opened.
        device = d.get();
        engine::Platform::Set(std::move(d));
        // Installed before a scene is loaded, so the pop-ups find their rank and team data here.
        // The fixture keeps its own share, which lets a test change the rank or the team levels
        // later.
        MenuServices::Install(services);
        LastActiveMenu::Set(LastActiveMenu::Menu::None);
        Holder();
        // The queue as the main menu holds it, under the curtain, without the menu's sections.
        engine::Engine::RegisterScene(kQueueScene, [] {
            LoadingCanvasController::AddToScene();
            GameObject::Create(PlayerProgressPopUpsController::kObjectName)->AddComponent<PlayerProgressPopUpsController>();
        });
    }
    ~ProgressPopUpsTest() override { engine::Platform::Reset(); }

    void TeamTemplate() {
        engine::Engine::RegisterTemplate(PlayerProgressPopUpsController::kTeamLevelUpTemplate, [](engine::Transform* parent) {
            GameObject* o = GameObject::CreateUI("UI_TeamLevelUp", parent);
            o->AddComponent<TeamPopUp>();
            return o;
        });
    }
    Globals& G() { return *Globals::instance(); }
    PlayerExp& Exp() { return *G().playerExpInfo; }
    void OpenQueue() {
        // Loading the scene again builds a new curtain and a new queue, so a test may call this
        // several times. The frame after it lets the queue start and read its flags.
        engine.LoadScene(kQueueScene);
        Frames(1);
    }
    // Long enough for the curtain to leave and the first pop-up to open. A test that needs the
    // moment of opening itself uses UntilOpen instead.
    void CurtainGone() { Seconds(1.5); }
    // Frames until the pop-up opens (the curtain has just gone).
    GameObject* UntilOpen(const char* name) {
        // Gives up after 180 frames and then returns null, so the caller has to check the result.
        for (int i = 0; i < 180 && !GameObject::Find(name); ++i) Frames(1);
        return GameObject::Find(name);
    }
    PlayerProgressPopUpsController& queue() { return *engine::FindObjectOfType<PlayerProgressPopUpsController>(); }
    // The queue's pop-ups now on screen, by object name.
    std::vector<std::string> Open() {
        // The result follows the order of the array below, not the order of opening. PlayAllInTurn
        // finds the real order by looking again after each closing.
        std::vector<std::string> out;
        for (const char* n : {kRate, kRank, kLevel, kRanked, kTeam})
            if (GameObject::Find(n)) out.push_back(n);
        return out;
    }
    void Press(const char* popUp, const char* button) {
        GameObject* root = GameObject::Find(popUp);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its next line. The same holds for the size check in CloseCurrent.
        ASSERT_NE(root, nullptr) << popUp;
        Tap(engine::FindDeepChildObject(root, button));
    }
    // Closes the one pop-up on screen the way a player does.
    void CloseCurrent() {
        std::vector<std::string> open = Open();
        ASSERT_EQ(open.size(), 1u);
        const std::string& n = open[0];
        Seconds(0.6);  // appeared
        if (n == kRate) Press(kRate, "RateAppLaterButton");
        if (n == kRank) Press(kRank, "NewRankOkButton");
        if (n == kLevel) Press(kLevel, "NewLevelOkButton");
        if (n == kRanked) Press(kRanked, "RankedUnlockedOkButton");
        if (n == kTeam) GameObject::Find(kTeam)->GetComponent<TeamPopUp>()->Close();
        // Covers the closing and the opening of the next pop-up, so Open() afterwards shows the
        // next one, or nothing at the end of the queue.
        Seconds(0.5);
    }
    std::vector<std::string> PlayAllInTurn() {
        std::vector<std::string> order;
        // The queue has five kinds of pop-up, so eight rounds are more than it can need. The limit
        // keeps a pop-up that does not close from looping forever; its name would then repeat in
        // the result and fail the comparison.
        for (int i = 0; i < 8; ++i) {
            std::vector<std::string> open = Open();
            if (open.empty()) break;
            EXPECT_EQ(open.size(), 1u) << "one pop-up of the queue at a time";
            order.push_back(open[0]);
            CloseCurrent();
        }
        return order;
    }
    // The level is the one reached, not the one left: level 7 with 2 gained means a player who
    // came from 5.
    void GainLevels(int level, int gained, int money = 0) {
        Holder().playerData.jumperData.characterLevel = level;
        Exp().levelGained = gained;
        Exp().moneyGainedFromLevel = money;
    }
};

TEST_F(ProgressPopUpsTest, NothingDueNeverListensToTheCurtainAndOpensNothing) {
    // Counted before the scene is loaded, so an equal count afterwards shows that the queue added
    // no listener of its own.
    size_t listeners = LoadingCanvasController::OnLoadingAnimationEnd().Count();
    G().RankDown = true;  // a lower rank opens nothing
    OpenQueue();
    EXPECT_FALSE(queue().ListensToCurtain());
    EXPECT_EQ(LoadingCanvasController::OnLoadingAnimationEnd().Count(), listeners);
    CurtainGone();
    EXPECT_TRUE(Open().empty());
}

TEST_F(ProgressPopUpsTest, AllFiveOpenInTheirOrderEachAfterThePreviousClosed) {
    TeamTemplate();
    // Four settings bring five pop-ups, because the single gain to level 6 is due both the
    // new-level pop-up and the ranked one.
    G().showRateAppPanel = true;
    G().RankUp = true;
    GainLevels(6, 1, 120);
    services->teamLevels = 1;
    OpenQueue();
    // Rows 1 and 2 clear their flags when queued; the curtain is still there, so nothing is open.
    EXPECT_FALSE(G().showRateAppPanel);
    EXPECT_FALSE(G().RankUp);
    EXPECT_TRUE(queue().ListensToCurtain());
    EXPECT_TRUE(Open().empty());
    CurtainGone();
    EXPECT_FALSE(queue().ListensToCurtain());
    EXPECT_EQ(PlayAllInTurn(), (std::vector<std::string>{kRate, kRank, kLevel, kRanked, kTeam}));
    // A later curtain end reaches the finished queue no more.
    LoadingCanvasController::OnLoadingAnimationEnd().Invoke();
    Frames(2);
    EXPECT_TRUE(Open().empty());
}

TEST_F(ProgressPopUpsTest, RankedPlayOpensOnlyWithTheNewLevelAtExactlySix) {
    struct Case {
        int level, gained;
        std::vector<std::string> order;
    } cases[] = {
        {7, 2, {kLevel}},           // 5 -> 7 passes 6 without stopping there
        {6, 1, {kLevel, kRanked}},  // right after the new level
        {6, 0, {}},                 // never without the new level
        {3, 1, {kLevel}},
    };
    for (const Case& c : cases) {
        GainLevels(c.level, c.gained);
        OpenQueue();
        CurtainGone();
        EXPECT_EQ(PlayAllInTurn(), c.order) << c.level << " " << c.gained;
    }
}

TEST_F(ProgressPopUpsTest, AMissingTemplateIsSkippedWithALogLineAndTheQueueGoesOn) {
    // Has to exist before the queue runs, or the line about the template would be logged unseen.
    engine::LogCapture log;
    services->teamLevels = 1;
    // Team mode's template replaced by one without its pop-up: as good as missing.
    engine::Engine::RegisterTemplate(PlayerProgressPopUpsController::kTeamLevelUpTemplate,
                                     [](engine::Transform* parent) { return GameObject::CreateUI("NoPopUp", parent); });
    G().RankUp = true;
    OpenQueue();
    CurtainGone();
    // The rank comes before the team in the queue, so the bad template is reached after the rank
    // pop-up has closed. PlayAllInTurn then finds nothing open and ends.
    EXPECT_EQ(PlayAllInTurn(), (std::vector<std::string>{kRank}));
    EXPECT_TRUE(log.Contains("UI/UI_TeamLevelUp"));
}

TEST_F(ProgressPopUpsTest, AFlagSetAfterStartWaitsForTheNextMainMenu) {
    OpenQueue();
    G().RankUp = true;  // as the rank-points reply the menu asks for when it opens
    CurtainGone();
    EXPECT_TRUE(Open().empty());
    // The first queue had read its flags before RankUp was set, so the flag is still up and this
    // second queue finds it.
    OpenQueue();
    CurtainGone();
    EXPECT_EQ(Open(), (std::vector<std::string>{kRank}));
}

TEST_F(ProgressPopUpsTest, NewLevelShowsBothLevelsAndClearsTheAward) {
    GainLevels(8, 2, 350);
    OpenQueue();
    CurtainGone();
    GameObject* root = GameObject::Find(kLevel);
    ASSERT_NE(root, nullptr);
    auto text = [root](const char* name) { return engine::GetComponentFromNamedChild<engine::Text>(root, name)->text; };
    EXPECT_EQ(text("BigLevelText"), "8");
    EXPECT_EQ(text("SmallLevelText"), "8!");
    EXPECT_EQ(text("CoinsPrizeText"), "+350");
    EXPECT_EQ(text("GemsPrizeText"), "+2");
    EXPECT_EQ(Exp().levelGained, 0);
    EXPECT_EQ(Exp().moneyGainedFromLevel, 0);
    // Cleared at start: leaving now does not bring it back.
    OpenQueue();
    CurtainGone();
    EXPECT_TRUE(Open().empty());
}

TEST_F(ProgressPopUpsTest, NewLevelClosesOnlyFromItsWaitingStateAndTellsTheQueueOnce) {
    GainLevels(4, 1);
    OpenQueue();
    // Stops at the frame in which the pop-up is first found, while it is still appearing.
    // CurtainGone could wait past that stage, and Escape would then close the pop-up instead of
    // just sounding.
    GameObject* root = UntilOpen(kLevel);
    ASSERT_NE(root, nullptr);
    auto* popUp = root->GetComponent<NewLevelPopUp>();
    // Counts the closing signal. With three presses after the pop-up is shown, one Escape and two
    // clicks, it still has to end at 1.
    int destroyed = 0;
    popUp->OnPanelDestroy.Add([&] { ++destroyed; });
    // Escape while appearing only sounds.
    PressBack();
    Frames(1);
    EXPECT_TRUE(AudioController::instance()->IsPlaying("snd_button"));
    Seconds(0.8);
    ASSERT_NE(GameObject::Find(kLevel), nullptr);
    EXPECT_EQ(root->GetComponent<engine::Animator>()->GetCurrentStateName(), "Idle2");
    // Shown: Escape closes it; a second press while closing sounds and changes nothing.
    PressBack();
    Frames(2);
    // Two frames into the closing the object still exists, so the pointer can be used; after the
    // wait below it is gone.
    popUp->OnButtonClick();
    popUp->OnButtonClick();
    Seconds(0.6);
    EXPECT_EQ(GameObject::Find(kLevel), nullptr);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ProgressPopUpsTest, TheStarAlwaysHopsToAnotherOfThePlacesThereAre) {
    GainLevels(6, 1);
    OpenQueue();
    CurtainGone();
    CloseCurrent();
    GameObject* root = GameObject::Find(kRanked);
    ASSERT_NE(root, nullptr);
    auto* popUp = root->GetComponent<RankedUnlockedPopUpController>();
    // A copy, because the loop cuts the pop-up's own list short and the whole set is put back for
    // the animated hop.
    auto origins = popUp->starOrigins;
    // With two places the star has to alternate: 0, 1, 0 and so on. With one or none there is no
    // other place to go, and a search for a different one would not end.
    for (size_t places : {size_t{5}, size_t{2}, size_t{1}, size_t{0}}) {
        popUp->starOrigins.assign(origins.begin(), origins.begin() + static_cast<long>(places));
        // The index may be as high as 4 after the round with five places, which would lie outside
        // the list of two.
        popUp->currentOrigin = 0;
        for (int hop = 0; hop < 12; ++hop) {
            int before = popUp->currentOrigin;
            popUp->OnStarDisappearCompleted();
            if (places >= 2) {
                EXPECT_NE(popUp->currentOrigin, before) << places;
                EXPECT_LT(popUp->currentOrigin, static_cast<int>(places));
                EXPECT_EQ(popUp->star->transform()->parent(), popUp->starOrigins[static_cast<size_t>(popUp->currentOrigin)]->transform());
            } else {
                EXPECT_EQ(popUp->currentOrigin, before) << places;  // stays put, and returns
            }
        }
    }
    // A hop through the animation: shrinks away, lands elsewhere, grows back to twice its size.
    popUp->starOrigins = origins;
    popUp->HaveFunWithStar();
    Seconds(0.6);
    EXPECT_NEAR(popUp->star->transform()->localScale().x, 2.0f, 1e-3f);
    // Escape does not close it: it is not on the back-key stack.
    PressBack();
    Seconds(0.6);
    EXPECT_NE(GameObject::Find(kRanked), nullptr);
}

TEST_F(ProgressPopUpsTest, NewRankTakesItsTierColoursAndStartsFromTheRankBelow) {
    const engine::Color bronze = UiWidgets::Hex(0xFF5D56), silver = UiWidgets::Hex(0x89C9FF),
                        master = UiWidgets::Hex(0x0FF97F);
    const engine::Color bronzeGlow = UiWidgets::Hex(0xDD1D31), silverGlow = UiWidgets::Hex(0x208FAC),
                        masterGlow = UiWidgets::Hex(0x00DD5D);
    // The old icon is rank - 1, held at 0: rank 4 gives 3, and rank 0 gives 0. Rank 4 is the first
    // silver one, so its name and glow are already silver while its old icon is still the last
    // bronze. Rank 11 lies past the tiers, so its two colours here are left empty and not
    // compared.
    struct Case {
        int rank;
        bool tierColours;
        engine::Color name, glow;
        int oldIcon;
    } cases[] = {{3, true, bronze, bronzeGlow, 2}, {4, true, silver, silverGlow, 3}, {10, true, master, masterGlow, 9},
                 {0, true, bronze, bronzeGlow, 0}, {11, false, {}, {}, 10}};
    for (const Case& c : cases) {
        services->rank = c.rank;
        // Made straight from the template, without queue or curtain, and read before a frame has
        // run, so the texts, colours and old icon must already be set when Instantiate returns.
        GameObject* root = engine::Instantiate(PlayerProgressPopUpsController::kNewRankTemplate);
        auto* popUp = root->GetComponent<NewRankPopUp>();
        if (c.tierColours) {
            EXPECT_EQ(popUp->rankNameText->color, c.name) << c.rank;
            EXPECT_EQ(popUp->glowImage->color, c.glow) << c.rank;
        } else {
            EXPECT_EQ(popUp->rankNameText->color, UiWidgets::kSnow) << c.rank;  // the template's
        }
        EXPECT_EQ(popUp->rankNameText->text, "Rank " + std::to_string(c.rank));
        // Rank 0 has no rank below: the old icon is the new one.
        EXPECT_EQ(popUp->oldRankSprite, services->GetRankIconForRank(false, c.oldIcon)) << c.rank;
        EXPECT_EQ(popUp->rankImage->sprite, popUp->oldRankSprite);
        EXPECT_EQ(popUp->rankImageShadow->sprite, popUp->oldRankSprite);
        engine::Destroy(root);
        // Gives the destruction a frame to finish before the next case makes its own pop-up.
        Frames(1);
    }
}

TEST_F(ProgressPopUpsTest, NewRankTurnsIntoTheNewIconWithItsBurstAndPulsingGlow) {
    services->rank = 5;  // a jump of two ranks still starts from the rank just below
    G().RankUp = true;
    OpenQueue();
    CurtainGone();
    auto* popUp = GameObject::Find(kRank)->GetComponent<NewRankPopUp>();
    EXPECT_EQ(popUp->rankImage->sprite, services->GetRankIconForRank(false, 4));
    Seconds(1.5);  // appeared, 0.5 s, burst, "ChangeRank"
    EXPECT_EQ(popUp->rankImage->sprite, popUp->newRankSprite);
    EXPECT_EQ(popUp->newRankSprite, services->GetRankIconForRank(false, 5));
    // The shadow is not switched along with the image: at rank 5 it keeps icon 4 while the image
    // already shows icon 5.
    EXPECT_EQ(popUp->rankImageShadow->sprite, services->GetRankIconForRank(false, 4));
    // The glow keeps pulsing within its range.
    float low = 2, high = -1;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        float s = popUp->glowTransform->localScale().x;
        low = std::min(low, s);
        high = std::max(high, s);
    }
    EXPECT_GE(low, 0.75f - 1e-4f);
    EXPECT_LE(high, 0.9f + 1e-4f);
    // A glow that stood still could also lie within the range; the spread shows that it moves.
    EXPECT_GT(high - low, 0.02f);
    CloseCurrent();
    EXPECT_TRUE(Open().empty());
}

TEST_F(ProgressPopUpsTest, NewSeasonGivesItsRewardAtOnceThenTwoPagesWithALockedSecondPress) {
    UserPreferences& holder = Holder();
    Frames(1);
    // Cleared first, so that finding it true later proves that the pop-up set it. The counts on
    // the next line are taken before the reward, and the later checks compare against them.
    holder.playerData.newSeasonInfoShown = false;
    int money = holder.playerData.money, points = holder.playerData.jumperData.unusedPoints, cards = holder.playerData.cardsSet;
    ASSERT_TRUE(MenuServices::Current().ShowNewSeasonPopUp());
    Frames(1);
    auto* season = engine::FindObjectOfType<NewSeasonController>();
    ASSERT_NE(season, nullptr);
    EXPECT_FALSE(MenuServices::Current().ShowNewSeasonPopUp()) << "one at a time";
    // The reward is saved before any press: a fresh read of the save has it.
    engine::Destroy(holder.gameObject());
    Frames(1);
    UserPreferences& again = Holder();
    // Makes the new holder read the save now. The old holder is destroyed, so the values checked
    // below can come from nowhere but storage.
    again.EnsureLoaded();
    EXPECT_EQ(again.playerData.money, money + 500);
    EXPECT_EQ(again.playerData.jumperData.unusedPoints, points + 1);
    EXPECT_EQ(again.playerData.cardsSet, cards + 4);
    EXPECT_TRUE(again.playerData.newSeasonInfoShown);
    GameObject* root = season->gameObject();
    EXPECT_EQ(engine::GetComponentFromNamedChild<engine::Text>(root, "CardsPrizeValueText")->text, "+4");
    // First press (the back key): the winner page; a second press within 1 s is ignored.
    Seconds(0.5);
    PressBack();
    Frames(1);
    EXPECT_EQ(season->activePanel, season->lastSeasonWinnerPanel);
    EXPECT_FALSE(season->okButtonEnabled);
    // The tap comes about 0.5 s after the first press, inside the lock. After 0.3 s more, at about
    // 0.8 s, the pop-up must still be there; another 0.4 s makes about 1.2 s, and the button works
    // again.
    Seconds(0.5);
    Tap(engine::FindDeepChildObject(root, "WinnerOkButton"));
    Seconds(0.3);
    EXPECT_NE(engine::FindObjectOfType<NewSeasonController>(), nullptr);
    Seconds(0.4);
    EXPECT_TRUE(season->okButtonEnabled);
    Tap(engine::FindDeepChildObject(root, "WinnerOkButton"));
    Seconds(1);
    EXPECT_EQ(engine::FindObjectOfType<NewSeasonController>(), nullptr);
}

TEST_F(ProgressPopUpsTest, TheNewSeasonRewardStopsAtTheLargestCounts) {
    UserPreferences& holder = Holder();
    Frames(1);
    holder.playerData.newSeasonInfoShown = false;
    // Plain sums would leave the range of int: INT_MAX - 100 plus 500 for the money, INT_MAX plus
    // 1 for the points, INT_MAX - 1 plus 4 for the cards. Signed overflow is undefined in C++, so
    // the reward has to stop at INT_MAX.
    holder.playerData.money = INT_MAX - 100;
    holder.playerData.jumperData.unusedPoints = INT_MAX;
    holder.playerData.cardsSet = INT_MAX - 1;
    ASSERT_TRUE(MenuServices::Current().ShowNewSeasonPopUp());
    Frames(1);
    EXPECT_EQ(holder.playerData.money, INT_MAX);
    EXPECT_EQ(holder.playerData.jumperData.unusedPoints, INT_MAX);
    EXPECT_EQ(holder.playerData.cardsSet, INT_MAX);
}

TEST_F(ProgressPopUpsTest, RateMarksTheGameRatedAndOpensTheStoreCloseWritesNothing) {
    G().rateAppLink_Android = "https://store.example/skijump";
    G().rateAppLink_iOS = "https://other.example/skijump";
    // The platform picks the link: Desktop opens the Android address and IPhone the iOS one. The
    // later button opens neither and leaves gameRated false.
    struct Case {
        const char* button;
        engine::RuntimePlatform platform;
        bool rated;
        std::vector<std::string> opened;
    } cases[] = {
        {"RateAppLaterButton", engine::RuntimePlatform::Desktop, false, {}},
        {"RateAppRateButton", engine::RuntimePlatform::Desktop, true, {"https://store.example/skijump"}},
        {"RateAppRateButton", engine::RuntimePlatform::IPhone, true, {"https://other.example/skijump"}},
    };
    for (const Case& c : cases) {
        // The case before may have left gameRated true and an address in the device's list, so
        // both are reset before the scene opens.
        Holder().playerData.gameRated = false;
        device->openedAddresses.clear();
        device->runtimePlatform = c.platform;
        G().showRateAppPanel = true;
        OpenQueue();
        CurtainGone();
        auto* rate = GameObject::Find(kRate)->GetComponent<RateAppController>();
        int destroyed = 0;
        rate->OnPanelDestroy.Add([&] { ++destroyed; });
        PressBack();  // the back key reaches the panel below, not this one
        Seconds(0.5);
        ASSERT_NE(GameObject::Find(kRate), nullptr);
        Press(kRate, c.button);
        // The pop-up is still fading and can take the call. The first press decides: the signal
        // count stays at 1, and the rating and the opened addresses stay as that press left them.
        rate->OnBackButtonClick();  // a second press while it fades
        Seconds(0.5);
        EXPECT_EQ(GameObject::Find(kRate), nullptr);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(Holder().playerData.gameRated, c.rated) << c.button;
        EXPECT_EQ(device->openedAddresses, c.opened) << c.button;
    }
    // Any other rate button does the same without a pop-up.
    Holder().playerData.gameRated = false;
    device->runtimePlatform = engine::RuntimePlatform::Desktop;
    GameObject::Create("RateButtonElsewhere")->AddComponent<RateAppPressed>()->OnRateAppPressed();
    EXPECT_TRUE(Holder().playerData.gameRated);
}

TEST_F(ProgressPopUpsTest, AGameThatFlagsTheRatePromptBringsItAfterTheCurtainOfTheMainMenu) {
    UserPreferences& holder = Holder();
    Frames(1);
    holder.playerData.completedGamesNumber = 6;  // this game is the seventh
    // The flag is set on Globals, which outlives the change of scene, and so carries the prompt
    // from the finished game to the queue of the main menu.
    AdsAndRateAppController::WhatNext();
    ASSERT_TRUE(G().showRateAppPanel);
    engine.LoadScene("MainMenu");
    // Two frames are enough for the queue to start, but the curtain is still there, so nothing may
    // be open yet.
    Frames(2);
    EXPECT_TRUE(Open().empty());
    Seconds(1.5);
    EXPECT_EQ(Open(), (std::vector<std::string>{kRate}));
    Picture("popup-rate-menu");
}
