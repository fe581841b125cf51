/*
 * Runs the team podium scene from a played-out competition and checks what it shows, plays, pays
 * and saves. PlayedOut leaves the competition where the scene finds it, so several tests drop its
 * return value. Open then loads the scene, which gives out the award during the load, so changes
 * to the teams, hills or round must come between the two calls. After that the tests look objects
 * up by name and step simulated time. The save holder and the captured log live for a whole test,
 * so loops reset them before the next case.
 */
#include "team/podium/TeamSummaryScreenController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "character/SkeletonAttachmentController.h"
#include "core/save/DES.h"
#include "core/save/SaveKeys.h"
#include "core/sound/AudioController.h"
#include "economy/LootBoxesManager.h"
#include "economy/PrizeSceneController.h"
#include "economy/PrizeTiles.h"
#include "engine/io/DataFolder.h"
#include "engine/runtime/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "menu/MenuFixture.h"
#include "modes/PrizeDataDTO.h"
#include "team/CompetitionTeamFlags.h"
#include "team/TeamExp.h"
#include "team/TeamGameInfo.h"
#include "team/podium/PrizeSceneTeam.h"

namespace {
using engine::GameObject;

class TeamPodiumTest : public MenuTest {
  protected:
    // The team's name and flag go into the live save data before a competition is built from them.
    // Globals outlives a single test, so the experience table is created when it is still missing
    // and otherwise kept.
    TeamPodiumTest() {
        holder = &Holder();
        holder->EnsureLoaded();
        CompetitionTeamData& team = holder->playerData.teamData;
        team.teamName = "EAGLES";
        team.teamFlag = CompetitionTeamFlags::Current().GetFlagData(TeamFlag::Japan);
        Globals& g = *Globals::instance();
        if (!g.teamExpInfo) g.teamExpInfo = std::make_shared<TeamExp>();
    }
    // Both series played, the player's team on that final place.
    std::shared_ptr<TeamGameInfo> PlayedOut(int place) { return PrizeSceneTeam::PlayOutCompetition(place); }
    // The player's team level with the best bot team, which stays listed first.
    std::shared_ptr<TeamGameInfo> TiedForFirstBehindABotTeam() {
        // Second place makes the leader a bot team. The reference is taken before the scores are
        // levelled, because after that two teams share the top sum.
        auto game = PlayedOut(2);
        TeamRef bot = game->FirstPlaceTeam();
        for (int i = 0; i < 4; ++i) game->localPlayerTeam->GetPlayer(i)->score = bot->GetPlayer(i)->score;
        // The bot team is taken out and put back at the front, so it stays in the list once and
        // wins the tie by order. The bot variable keeps it alive in between. The sums are
        // recalculated last, from the copied member scores.
        std::erase(game->teamsData, bot);
        game->teamsData.insert(game->teamsData.begin(), bot);
        game->RecalculateTeamsScore();
        return game;
    }
    // Returns two frames after the load, with the award already given and the prizes still
    // transparent. The waits in the tests count from here.
    void Open() {
        engine.LoadScene(TeamSummaryScreenController::kSceneName);
        Frames(2);
    }
    static GameObject* Object(const std::string& name) { return GameObject::Find(name); }
    // False for a missing object as well as for a hidden one, so an expected false doesn't prove
    // that the object exists.
    static bool Active(const std::string& name) {
        GameObject* o = Object(name);
        return o && o->activeInHierarchy();
    }
    static std::string TextOf(const std::string& name) {
        auto* text = Object(name) ? Object(name)->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // The names come in the order of the grid's children, so comparing the vector checks order and
    // count together. Without a grid it is empty.
    static std::vector<std::string> Slots() {
        std::vector<std::string> names;
        if (GameObject* grid = Object("Grid"))
            for (engine::Transform* t : grid->transform()->children()) names.push_back(t->gameObject()->name());
        return names;
    }
    // The slot itself must exist, as it is used unchecked. A slot without an ItemImage, or an
    // image without a sprite, gives an empty name.
    static std::string PictureIn(const std::string& slot) {
        engine::Transform* image = engine::FindDeepChild(Object(slot)->transform(), "ItemImage");
        auto* picture = image ? image->gameObject()->GetComponent<engine::Image>() : nullptr;
        return picture && picture->sprite ? picture->sprite->name : "";
    }
    // The suit a podium jumper wears, as its torso attachment names it.
    static std::string SuitOf(const std::string& jumper) {
        auto* skeleton = Object(jumper)->GetComponent<engine::SkeletonAnimation>()->skeleton();
        const engine::Attachment* a = skeleton->FindSlot("b_torso")->attachment;
        return a ? a->name : "";
    }
    // The expected counterpart of the overload above: the prefix for the row's suit plus the torso
    // slot's name, so the two strings can be compared directly.
    static std::string SuitOf(const PlayerScoreRef& row) { return SkeletonAttachmentController::SkinPrefix(row->suitID) + "b_torso"; }
    static bool Playing(const char* sound) { return AudioController::instance()->IsPlaying(sound); }
    int Chests() const { return static_cast<int>(holder->playerData.lootBoxesInInventory.lootBoxes.size()); }
    // With SKIJUMP_SHOTS set, the docs' pictures at that screen size.
    void Picture(const std::string& name, int w, int h) {
        const char* folder = std::getenv("SKIJUMP_SHOTS");
        if (!folder) return;
        // The engine is handed plain pointers, so the old render system is taken out of it before
        // render is assigned a new one. The single frame afterwards gives the new system something
        // to save.
        engine.RemoveSystem(render.get());
        display = engine::Display::OpenHeadless(w, h);
        render = std::make_unique<engine::RenderSystem>(display.get());
        engine.AddSystem(render.get());
        Frames(1);
        render->SaveScreenshot(std::string(folder) + "/" + name + ".png");
    }

    UserPreferences* holder = nullptr;
    engine::LogCapture log;
};

// The final place decides who stands on the podium, the plate, the fanfare and the chest.
TEST_F(TeamPodiumTest, ThePlaceDecidesThePodiumTheFanfareAndTheChest) {
    // The two flags are separate because a tie sets neither: the bot team stands on the podium,
    // and the player's team is not shown beside it although its place reads first.
    struct Case {
        const char* name;
        int place;  // 0: tied for first behind a bot team
        bool playerOnPodium, playerBeside;
        const char* sound;
        const char* placeText;
    } cases[] = {{"first", 1, true, false, "victory_1st", "1. place"},
                 {"third", 3, false, true, "victory_3rd", "3. place"},
                 {"fifth", 5, false, true, "victory_4th", "5. place"},
                 {"tie", 0, false, false, "victory_1st", "1. place"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The holder carries over from case to case, so without this reset the chest of the first
        // case would still be counted in the next ones.
        holder->playerData.lootBoxesInInventory.lootBoxes.clear();
        holder->playerData.chestsButtonNotifications = 0;
        auto game = c.place ? PlayedOut(c.place) : TiedForFirstBehindABotTeam();
        ASSERT_TRUE(game);
        // Place 0, the tie, counts as first here too: it earns the chest and the winner's fanfare.
        bool first = c.place <= 1;
        TeamRef winners = game->FirstPlaceTeam();
        // Checks the setup before the scene is loaded; a wrong winner would make the suit
        // comparisons below meaningless.
        ASSERT_EQ(winners == game->localPlayerTeam, c.playerOnPodium);
        Open();
        for (int i = 0; i < 4; ++i) {
            std::string podium = "TeamPlayer" + std::to_string(i + 1), beside = "OutOfPodiumPlayer" + std::to_string(i + 1);
            EXPECT_TRUE(Active(podium));
            EXPECT_EQ(SuitOf(podium), SuitOf(winners->GetPlayer(i))) << podium;
            EXPECT_EQ(Active(beside), c.playerBeside) << beside;
            if (c.playerBeside) {
                EXPECT_EQ(SuitOf(beside), SuitOf(game->localPlayerTeam->GetPlayer(i))) << beside;
            }
        }
        EXPECT_EQ(TextOf("PlayerPlace_Text"), c.placeText);
        EXPECT_EQ(Active("other_place"), !first);
        EXPECT_EQ(TextOf("TeamName_Text"), "EAGLES");
        EXPECT_TRUE(Active("TeamFlag_Image"));

        // Coins, then experience, then the chest of a win in the lowest free slot.
        std::vector<std::string> slots{"slot_1", "slot_2"};
        if (first) slots.push_back("slot_3");
        EXPECT_EQ(Slots(), slots);
        EXPECT_EQ(PictureIn("slot_1"), "coin_new");
        EXPECT_EQ(PictureIn("slot_2"), "xp");
        // Read after Open, so the amounts are those worked out for this visit and the labels can
        // be compared with them.
        const TeamExp& exp = *Globals::instance()->teamExpInfo;
        EXPECT_EQ(Object("slot_1")->GetComponentInChildren<engine::Text>()->text, std::to_string(exp.moneyGainedFromPosition));
        EXPECT_EQ(Object("slot_2")->GetComponentInChildren<engine::Text>()->text, std::to_string(exp.expGained));
        EXPECT_EQ(Chests(), first ? 1 : 0);
        EXPECT_EQ(holder->playerData.chestsButtonNotifications, first ? 1 : 0);
        if (first) {
            EXPECT_EQ(PictureIn("slot_3"), ChestTypeTile::GetChestTypeSprite(LootBoxType::COMMON)->name);
            EXPECT_EQ(holder->playerData.lootBoxesInInventory.lootBoxes[0].lootBoxType, static_cast<int>(LootBoxType::COMMON));
        }
        // Two lines even when a chest makes it three slots: the chest's slot logs none. Clearing
        // afterwards lets the next case count from zero.
        EXPECT_EQ(log.Count("Item type: "), 2);
        log.Clear();

        // Brackets the start of the fanfare: silent after 0.85 s, playing after 1.05 s.
        Seconds(0.85);
        EXPECT_FALSE(Playing(c.sound)) << "a second after the scene opened";
        Seconds(0.2);
        EXPECT_TRUE(Playing(c.sound));
    }
}

TEST_F(TeamPodiumTest, AWinWithEverySlotTakenShowsTheChestGreyAndCountsNoBadge) {
    auto& boxes = holder->playerData.lootBoxesInInventory.lootBoxes;
    boxes.clear();
    // Slots 0 to 4 fill the inventory. The chests are epic, so the common one of a win would stand
    // out if it had replaced one of them.
    for (int slot = 0; slot < 5; ++slot) boxes.emplace_back(slot, LootBoxType::EPIC);
    holder->playerData.chestsButtonNotifications = 0;
    int money = holder->playerData.money;
    PlayedOut(1);
    Open();
    EXPECT_EQ(Chests(), 5);
    EXPECT_EQ(holder->playerData.chestsButtonNotifications, 0);
    // A material on the image is what marks the grey picture. The hidden count and the bar belong
    // to the chest's slot alone; the coins in slot_1 get no bar.
    auto* grey = engine::FindDeepChild(Object("slot_3")->transform(), "ItemImage")->gameObject()->GetComponent<engine::Image>();
    EXPECT_NE(grey->material, nullptr);
    EXPECT_FALSE(engine::FindDeepChild(Object("slot_3")->transform(), "ItemCount")->gameObject()->activeSelf());
    EXPECT_NE(engine::FindDeepChild(Object("slot_3")->transform(), "no_slots_bar(Clone)"), nullptr);
    EXPECT_EQ(engine::FindDeepChild(Object("slot_1")->transform(), "no_slots_bar(Clone)"), nullptr);
    EXPECT_GT(holder->playerData.money, money) << "the coins all the same";
}

// The award as the save file holds it after Next; a second visit to the same competition shows it
// again and pays nothing.
TEST_F(TeamPodiumTest, TheAwardIsSavedOnceAndASecondVisitPaysNothing) {
    PlayerDataNew& player = holder->playerData;
    player.lootBoxesInInventory.lootBoxes.clear();
    player.chestsButtonNotifications = 0;
    // Level and experience are pinned because the expected level, rest and coins below depend on
    // the starting point.
    player.teamData.teamLevel = 1;
    player.teamData.currentExp = 0;
    int money = player.money;
    auto game = PlayedOut(1);
    Open();
    Seconds(2.6);
    Tap(Object("Next_Button"));
    Seconds(1.5);
    EXPECT_EQ(engine.activeScene().name, "MainMenu");
    // Read back from the file into a fresh object, so the checks can't pass on values that exist
    // in memory alone.
    std::optional<std::string> text = engine::DataFolder::ReadText(UserPreferences::kFileName);
    ASSERT_TRUE(text);
    auto tree = engine::Json::Parse(DES::DecryptFromBase64(*text, SaveKeys::UserPreferences()));
    PlayerDataNew saved;
    ASSERT_TRUE(tree && engine::Json::FromTree(*tree, saved));
    // First place: 300 experience is level 2 with nothing over; 100 coins twice and the level's 100.
    EXPECT_EQ(saved.teamData.teamLevel, 2);
    EXPECT_EQ(saved.teamData.currentExp, 0);
    EXPECT_EQ(saved.money, money + 300);
    EXPECT_EQ(saved.unlockedLevels.GetBestRankingPosition("1000"), 1);
    // An assertion that stops the test, since the next line reads element 0.
    ASSERT_EQ(saved.lootBoxesInInventory.lootBoxes.size(), 1u);
    EXPECT_EQ(saved.lootBoxesInInventory.lootBoxes[0].lootBoxType, static_cast<int>(LootBoxType::COMMON));
    EXPECT_EQ(saved.chestsButtonNotifications, 1);

    // Cleared so that the message must come from the second visit. Open finds the same competition
    // again, now marked as awarded.
    log.Clear();
    Open();
    EXPECT_TRUE(log.Contains("awarded already"));
    EXPECT_EQ(player.money, money + 300);
    EXPECT_EQ(player.teamData.teamLevel, 2);
    EXPECT_EQ(Chests(), 1);
    EXPECT_EQ(player.chestsButtonNotifications, 1);
    EXPECT_FALSE(Active("Panel_Prizes_Image"));
    EXPECT_EQ(TextOf("PlayerPlace_Text"), "1. place");
}

// Opened with no competition, or one still running: logged, nothing awarded, Next still leads on.
TEST_F(TeamPodiumTest, AStrayLoadAwardsNothingAndNextLeadsToTheMenu) {
    int money = holder->playerData.money;
    auto running = PlayedOut(2);
    // A played-out competition set back to its first series counts as still running. The loop
    // visits the scene with no competition first, then with this one.
    running->roundType = RoundType::SERIES1;
    for (std::shared_ptr<TeamGameInfo> game : {std::shared_ptr<TeamGameInfo>(), running}) {
        Globals::instance()->teamGameInfo = game;
        log.Clear();
        Open();
        EXPECT_TRUE(log.Contains("no finished team competition"));
        EXPECT_EQ(holder->playerData.money, money);
        EXPECT_EQ(Chests(), 0);
        EXPECT_FALSE(Active("Panel_Prizes_Image"));
        EXPECT_EQ(TextOf("PlayerPlace_Text"), "");
        // Goes past the moment, about one second in, at which a fanfare would start.
        Seconds(1.5);
        EXPECT_FALSE(Playing("victory_4th"));
        EXPECT_FALSE(Playing("victory_1st"));
    }
    // A refused visit must not mark the competition as awarded.
    EXPECT_FALSE(running->Awarded());
    Tap(Object("Next_Button"));
    Seconds(1.5);
    EXPECT_EQ(engine.activeScene().name, "MainMenu");
}

// A hill without a background keeps the scene's own; a flag the catalogue lacks shows none.
TEST_F(TeamPodiumTest, AMissingBackgroundOrFlagLeavesTheScenesOwn) {
    auto top = [] { return Object("Background_Top")->GetComponent<engine::SpriteRenderer>()->sprite->name; };
    auto game = PlayedOut(4);
    // With two hills listed the last one decides the background, here 1002.
    game->hillsId = {"1000", "1002"};
    Open();
    EXPECT_EQ(top(), "ui_bg_3@0,5x") << "the last hill's evening";
    // A new competition, because the first one was awarded when the scene opened.
    game = PlayedOut(4);
    game->hillsId = {"999999"};
    auto own = std::make_shared<Team>(0, static_cast<TeamFlag>(999), game->localPlayerTeam->Players(), "EAGLES");
    // The list is changed while localPlayerTeam still holds the old team, which is the value
    // searched for. The other way round nothing would match and the old team would stay listed.
    std::replace(game->teamsData.begin(), game->teamsData.end(), game->localPlayerTeam, own);
    game->localPlayerTeam = own;
    Open();
    EXPECT_EQ(top(), "ui_bg_1@0,5x");
    EXPECT_FALSE(Active("TeamFlag_Image"));
    EXPECT_EQ(TextOf("PlayerPlace_Text"), "4. place");
}

// Slot after slot: 0.3 s in, the shine, 0.5 s more, and Next 0.2 s after the last.
TEST_F(TeamPodiumTest, ThePrizesAppearOneByOneAfterTheCurtain) {
    PlayedOut(3);
    Open();
    auto alpha = [](const char* name) { return Object(name)->GetComponent<engine::CanvasGroup>()->alpha; };
    auto shines = [](const char* slot) { return engine::FindDeepChild(Object(slot)->transform(), "BarShineMask(Clone)") != nullptr; };
    EXPECT_EQ(alpha("slot_1"), 0.0f);
    Seconds(0.6);  // the curtain slides out, the first slot begins
    // The first slot's exact starting frame isn't fixed, so this steps up to 60 frames until it
    // becomes visible. The later times count from that moment.
    for (int i = 0; i < 60 && alpha("slot_1") == 0; ++i) Frames(1);
    ASSERT_GT(alpha("slot_1"), 0.0f);
    // Counted from the slot's start: at 0.2 s it is partly in, at 0.35 s full and shining. At 0.7
    // s the second is still hidden, at 0.85 s it has begun, since 0.3 + 0.5 is 0.8. At 1.65 s Next
    // is hidden, as it is due at 1.6 + 0.2 = 1.8 s; at 1.95 s it is coming in and at 2.25 s it is
    // full.
    Seconds(0.2);
    EXPECT_LT(alpha("slot_1"), 1.0f);
    EXPECT_FALSE(shines("slot_1"));
    Seconds(0.15);
    EXPECT_EQ(alpha("slot_1"), 1.0f);
    EXPECT_TRUE(shines("slot_1"));
    EXPECT_EQ(alpha("slot_2"), 0.0f);
    Seconds(0.35);
    EXPECT_EQ(alpha("slot_2"), 0.0f) << "0.5 s after the shine";
    Seconds(0.15);
    EXPECT_GT(alpha("slot_2"), 0.0f);
    Seconds(0.8);
    EXPECT_EQ(alpha("slot_2"), 1.0f);
    EXPECT_EQ(alpha("Next_Button"), 0.0f);
    Seconds(0.3);
    EXPECT_GT(alpha("Next_Button"), 0.0f);
    Seconds(0.3);
    EXPECT_EQ(alpha("Next_Button"), 1.0f);
}

// Narrower than 16:9 the canvas matches the width, wider or equal the height; the podium never grows.
TEST_F(TeamPodiumTest, TheScreenShapeDecidesTheScalerAndThePodiumsScale) {
    // 1280x720 and 1920x1080 are exactly 16:9 and match the height (1). 1024x768 is 1.33 against
    // 1.78, so it matches the width (0).
    struct Case {
        int w, h;
        float match;
        const char* picture;
    } cases[] = {{1280, 720, 1, "team-podium-third"}, {1024, 768, 0, "team-podium-third-4x3"}, {1920, 1080, 1, "team-podium-third-1080p"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // The size is set before the load so that the scene starts in that shape. Each case also
        // needs its own competition, since an awarded one would open without the prize panel.
        engine::Screen::SetSize(c.w, c.h);
        PlayedOut(3);
        Open();
        auto* controller = engine::FindObjectOfType<TeamSummaryScreenController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_FLOAT_EQ(controller->scaler->matchWidthOrHeight, c.match);
        EXPECT_LE(Object("Podium")->transform()->localScale().x, 1.0f);
        Seconds(3);
        Picture(c.picture, c.w, c.h);
    }
    // The screen size is shared state, so it goes back to 1280x720 for the last picture and for
    // whatever runs next.
    engine::Screen::SetSize(1280, 720);
    PlayedOut(1);
    Open();
    // A win has a third slot, which takes another 0.8 s, so the wait is longer than the 3 s above.
    Seconds(3.6);
    Picture("team-podium-win", 1280, 720);
}

}  // namespace
