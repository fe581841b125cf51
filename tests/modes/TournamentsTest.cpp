// Offline tournaments: the saved progress and its catalogue, the tournaments page and its ranking
// panel, and whole tournaments through the jump scene's result screens to the prize record.
#include <filesystem>
#include <fstream>

#include "ModesFixture.h"
#include "core/progress/PlayerExp.h"
#include "core/texts/LanguageController.h"
#include "core/ui/BackManager.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/io/BinnaryFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/IniFile.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Image.h"
#include "game/GameModesServices.h"
#include "modes/PrizeDataDTO.h"
#include "modes/SummaryScreenInGameGUI.h"
#include "modes/tournaments/SummaryScreenInGameControllerTournament.h"
#include "modes/tournaments/TournamentsController.h"

namespace fs = std::filesystem;

namespace {

// A resource root over the packaged data with its own tournament catalogue, names and English texts.
class DataOverlay {
public:
    // The process id and the counter make the folder name unique, so neither parallel test
    // processes nor successive overlays in one process share files. The Tournaments folder is
    // created empty because Write creates files but not folders.
    DataOverlay() {
        root_ = fs::temp_directory_path() / ("skijump-tour-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::create_directories(root_ / "Tournaments");
        // Copies: the resource lookups keep to the real folder under the root.
        for (const auto& entry : fs::directory_iterator(SKIJUMP_DATA_DIR)) {
            std::string name = entry.path().filename().string();
            // Left out so that a test sees only the catalogue and the names it writes itself.
            if (name == "Tournaments" || name == "names.ini") continue;
            fs::copy(entry.path(), root_ / name, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        // The root is shared by the whole process, so from here until the destructor runs,
        // resource lookups go to the copy.
        engine::Resources::SetRoot(root_.string());
    }
    // The root goes back to the packaged data before the copy is deleted, so it never points at a
    // missing folder. The error code overload keeps a failed removal from throwing out of the
    // destructor.
    ~DataOverlay() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // The path is relative to the overlay root and its folder must already exist, as Tournaments
    // and the copied Languages do.
    void Write(const std::string& path, const std::string& text) {
        fs::remove(root_ / path);
        std::ofstream(root_ / path) << text;
    }
    // The English table without the given ids.
    void EnglishWithout(const std::vector<std::string>& ids) {
        engine::IniFile table = engine::IniFile::FromResource("Languages/Strings_English");
        // Read from the packaged table, not the overlay's copy, so ids left out by an earlier call
        // are back unless they are listed again.
        std::ifstream in(fs::path(SKIJUMP_DATA_DIR) / "Languages" / "Strings_English.ini");
        std::string out, line;
        bool skip = false;
        while (std::getline(in, line)) {
            // A section header decides for itself and for the lines up to the next header:
            // "[Tournament_2]" loses its brackets, matches the id, and its whole section is
            // dropped.
            if (!line.empty() && line[0] == '[') skip = std::find(ids.begin(), ids.end(), line.substr(1, line.size() - 2)) != ids.end();
            if (!skip) out += line + "\n";
        }
        Write("Languages/Strings_English.ini", out);
    }
    // tourCount tournaments of the given hill ids each, "lvlToUnlock" from `levels` (none: absent).
    void Catalogue(int count, const std::vector<std::string>& hills, const std::vector<int>& levels = {}) {
        std::string s = "[info]\ntourCount=" + std::to_string(count) + "\n";
        for (int i = 0; i < count; ++i) {
            s += "[turniej_" + std::to_string(i) + "]\nnumberOfHills=" + std::to_string(hills.size()) + "\n";
            for (size_t j = 0; j < hills.size(); ++j) s += "hill" + std::to_string(j) + "=" + hills[j] + "\n";
            // A `levels` list shorter than `count` leaves the key out for the remaining
            // tournaments, which then open at any level.
            if (i < static_cast<int>(levels.size())) s += "lvlToUnlock=" + std::to_string(levels[i]) + "\n";
            // Every tournament pays the same. The prize tests below expect these numbers again:
            // 700 and 900 for a win, 300 for second place and 20 for twelfth.
            s += "exp1=700\nmoney1=900\nexp2=300\nmoney2=400\nexp12=20\nmoney12=30\n";
        }
        Write("Tournaments/tournaments.ini", s);
    }

private:
    fs::path root_;
    static inline int counter_ = 0;
};

struct Economy : RecordingModes<GameModesServices> {};

class TournamentsTest : public ModesTest {
protected:
    // Members are built in declaration order and destroyed in reverse, so the overlay is in place
    // before the services are installed and outlives them.
    std::unique_ptr<DataOverlay> data = std::make_unique<DataOverlay>();
    std::shared_ptr<Economy> modes = InstallModes<Economy>();

    // The global state with its tournaments' keeper, as at start-up, and its first frame.
    Tournaments& Keeper() {
        // A holder that already exists is reused, so a test that has set one up keeps its player
        // data.
        if (!UserPreferences::FindHolder()) engine::GameObject::Create("Utilities")->AddComponent<UserPreferences>();
        Globals::instance();
        // A fixed seed makes the random draws that follow the same in each run.
        engine::Random::InitState(11);
        engine::Engine::current().RunFrame(1.0 / 60);
        // The keeper scans the catalogue as it starts, so a test has to write its catalogue before
        // calling this.
        return *Tournaments::Find();
    }
    // Reads the file afresh rather than the keeper's memory, so a change shows here only once it
    // has been saved. If nothing loads the result is an empty list, on which size checks fail
    // plainly and at(0) throws.
    static std::vector<TourData> Saved() {
        auto file = engine::BinnaryFile::Load<TournamentsData>(Tournaments::kFileName);
        return file ? file->tournaments : std::vector<TourData>{};
    }
    // Bots take negative ids and the player 0 or above: -3 gives "Bot 3". The player's row starts
    // as "Old name", which lets a test see whether it was refreshed from the profile. The pointer
    // is to the base type, but the object behind it stays a BotScore.
    static PlayerScoreRef Row(int id, float score, bool bot) {
        PlayerScoreRef row = bot ? std::make_shared<BotScore>() : std::make_shared<PlayerScore>();
        row->unique_id = id;
        row->score = score;
        row->playerName = bot ? "Bot " + std::to_string(-id) : "Old name";
        return row;
    }
};

}  // namespace

// --- The saved progress.

TEST_F(TournamentsTest, AFirstRunWritesLockedRecordsAndALaterCatalogueAppendsWithoutTouchingProgress) {
    data->Catalogue(3, {"1", "2"}, {5, 5, 5});
    Tournaments& keeper = Keeper();
    std::vector<TourData> saved = Saved();
    ASSERT_EQ(saved.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(saved[i].id, i);
        EXPECT_FALSE(saved[i].unlocked);
        EXPECT_EQ(saved[i].currentHill, 0);
        EXPECT_EQ(saved[i].timesWon, 0);
        EXPECT_TRUE(saved[i].classification.empty());
    }
    EXPECT_EQ(saved[1].name, "Northern Lights Tour");
    // Progress goes on the middle record, so an append that rebuilt or shifted the list would
    // show.
    keeper.Tour(1)->currentHill = 1;
    keeper.Tour(1)->timesWon = 2;
    keeper.Tour(1)->classification = {Row(0, 80, false), Row(-3, 70, true)};
    keeper.Save();

    // The next run lists four.
    data->Catalogue(4, {"1", "2"}, {5, 5, 5, 5});
    // A second keeper stands in for the next run: adding the component loads the file saved above
    // and compares it with the longer catalogue.
    auto* again = engine::GameObject::Create("Next run")->AddComponent<Tournaments>();
    ASSERT_EQ(again->tournamentsData.tournaments.size(), 4u);
    // Nothing here calls Save after the second keeper starts, so four records on disk mean that it
    // wrote the new one itself.
    saved = Saved();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[3].id, 3);
    EXPECT_EQ(saved[1].currentHill, 1);
    EXPECT_EQ(saved[1].timesWon, 2);
    ASSERT_EQ(saved[1].classification.size(), 2u);
}

TEST_F(TournamentsTest, TheScanStopsAtTheFirstTournamentWithoutAName) {
    // Ids count from 0, so tournaments 0 and 1 remain. The scan ends at the gap instead of
    // stepping over it, which would have given four of the five.
    data->EnglishWithout({"Tournament_2"});
    data->Catalogue(5, {"1"});
    EXPECT_EQ(Keeper().tournamentsData.tournaments.size(), 2u);
}

TEST_F(TournamentsTest, BotRowsComeBackAsBotsWithZoneAndJudgesAndPlayersAsPlainRows) {
    data->Catalogue(1, {"1"});
    Tournaments& keeper = Keeper();
    auto bot = std::make_shared<BotScore>();
    bot->unique_id = -7;
    bot->playerName = "Bot";
    bot->gender = GENDER::FEMALE;
    bot->zone = {0.25f, 0.75f};
    bot->judges = {16.5f, 19};
    keeper.Tour(0)->classification = {Row(0, 120, false), bot};
    keeper.Save();
    auto rows = Saved().at(0).classification;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(IsBot(*rows[0]));
    EXPECT_EQ(rows[0]->score, 120);
    // The cast succeeds only if the row was rebuilt as a BotScore; a plain row with the same name
    // and score would give null here.
    auto* back = dynamic_cast<BotScore*>(rows[1].get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->gender, GENDER::FEMALE);
    EXPECT_FLOAT_EQ(back->zone.end, 0.75f);
    EXPECT_FLOAT_EQ(back->judges.min, 16.5f);
}

TEST_F(TournamentsTest, AnUnreadableFileOrAnotherClassIsKeptAsideAndPlayGoesOnFromTheScan) {
    data->Catalogue(2, {"1"});
    // Two ways for a load to fail: text that is no object graph at all, and a well-formed file
    // that holds some other type.
    for (bool otherClass : {false, true}) {
        SCOPED_TRACE(otherClass ? "another class" : "garbage");
        // Removes the copy kept by the previous pass, which would otherwise satisfy the Exists
        // check below.
        engine::DataFolder::Delete(std::string(Tournaments::kFileName) + ".bad");
        if (otherClass)
            engine::BinnaryFile::Save(Tournaments::kFileName, std::vector<int32_t>{1, 2});
        else
            engine::DataFolder::WriteText(Tournaments::kFileName, "not a binary object graph");
        engine::LogCapture log;
        auto* keeper = engine::GameObject::Create("Keeper")->AddComponent<Tournaments>();
        EXPECT_TRUE(engine::DataFolder::Exists(std::string(Tournaments::kFileName) + ".bad"));
        EXPECT_EQ(keeper->tournamentsData.tournaments.size(), 2u);
        // The keeper has also written a fresh file in place of the one set aside, so the next load
        // succeeds.
        EXPECT_EQ(Saved().size(), 2u);
        EXPECT_TRUE(log.Contains("does not read"));
        engine::Destroy(keeper->gameObject());
    }
}

TEST_F(TournamentsTest, TheViewOpensByLevelLeavesOutUnknownHillsAndDefaultsMissingKeys) {
    // Each section tests one thing: an unknown hill id with no level key, a level above the
    // player's, and numbers that do not parse.
    data->Write("Tournaments/tournaments.ini",
                "[info]\ntourCount=3\n[turniej_0]\nnumberOfHills=3\nhill0=1\nhill1=99999\nhill2=2\n"
                "[turniej_1]\nnumberOfHills=2\nhill0=1\nhill1=2\nlvlToUnlock=12\n"
                "[turniej_2]\nnumberOfHills=two\nlvlToUnlock=3x\n");
    Keeper();
    TournamentsManager manager;
    manager.LoadTournamentsData();
    ASSERT_EQ(manager.tours.size(), 3u);
    EXPECT_EQ(manager.tours[0].lvlToUnlock, 0);  // absent: any level
    EXPECT_TRUE(manager.tours[0].unlocked);
    ASSERT_EQ(manager.tours[0].hills.size(), 2u);
    EXPECT_EQ(manager.tours[0].hills[1].id, 2);
    // The count stays as the catalogue gives it, even though the unknown hill was left out. Code
    // that walks the hills must go by hills.size(), which is 2 here, and not by this 3.
    EXPECT_EQ(manager.tours[0].numberOfHills, 3);
    EXPECT_FALSE(manager.tours[1].unlocked);
    EXPECT_EQ(manager.tours[1].lvlToUnlock, 12);
    EXPECT_TRUE(manager.tours[2].hills.empty());
    // "3x" counts as unreadable and falls back to 0; its leading 3 is not used.
    EXPECT_EQ(manager.tours[2].lvlToUnlock, 0);
    // The classification is the saved record's own list.
    Tournaments::Find()->Tour(1)->classification.push_back(Row(0, 1, false));
    EXPECT_EQ(manager.tours[1].classification->size(), 1u);
}

// --- The page and the ranking panel.

class TournamentsPage : public TournamentsTest {
protected:
    engine::GameObject* page = nullptr;
    // Initialised before the constructor body changes the root, so it holds the earlier one for
    // the destructor to restore.
    std::string sprites = engine::SpriteLibrary::root();

    TournamentsPage() { engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites"); }
    ~TournamentsPage() override { engine::SpriteLibrary::SetRoot(sprites); }

    // The length of `wins` sets the number of tournaments, each with four hills. The wins go into
    // the keeper's memory before the page is built, since the tiles are filled from there; nothing
    // is saved at this point.
    void Open(const std::vector<int>& wins, const std::vector<int>& levels) {
        data->Catalogue(static_cast<int>(wins.size()), {"1", "2", "3", "4"}, levels);
        Tournaments& keeper = Keeper();
        for (size_t i = 0; i < wins.size(); ++i) keeper.Tour(static_cast<int>(i))->timesWon = wins[i];
        engine::GameObject* canvas = UiWidgets::ScreenCanvas("Canvas", nullptr, 1);
        page = TournamentsController::Build(canvas);
        Frame(2);
    }
    engine::GameObject* Tile(int i) {
        // Tiles are taken in child order, which the tests use as the catalogue index; at() throws
        // if the grid has fewer.
        auto tiles = engine::FindDeepChildObject(page, "TournamentsGrid")->transform()->children();
        return tiles.at(i)->gameObject();
    }
    static std::string SpriteOf(engine::GameObject* o, const std::string& name) {
        auto* image = engine::GetComponentFromNamedChild<engine::Image>(o, name);
        // A missing image or sprite gives an empty string, so the comparison fails with a readable
        // message instead of a null access.
        return image && image->sprite ? image->sprite->name : "";
    }
    static std::string TextOf(engine::GameObject* o, const std::string& name) {
        auto* text = engine::GetComponentFromNamedChild<engine::Text>(o, name);
        return text ? text->text : "";
    }
    static bool Shown(engine::GameObject* tile, const char* state) {
        // Looks only at the tile's direct children, one for each state; a state the tile does not
        // have counts as not shown.
        for (auto* child : tile->transform()->children())
            if (child->gameObject()->name() == state) return child->gameObject()->activeSelf();
        return false;
    }
    // Null when no panel is open, which is how a test checks that it has closed.
    engine::GameObject* Panel() { return engine::GameObject::Find("UI_TournamentsRanking(Clone)"); }
    void ClickTile(int i) {
        // Fires the button's handlers directly, without a pointer event, then runs a frame for the
        // panel to appear.
        engine::GetComponentFromNamedChild<engine::Button>(Tile(i), "ClickablePanel")->onClick.Invoke();
        Frame(1);
    }
    std::vector<engine::GameObject*> Rows() {
        std::vector<engine::GameObject*> rows;
        for (auto* t : engine::FindDeepChildObject(Panel(), "RankingList")->transform()->children()) rows.push_back(t->gameObject());
        return rows;
    }
};

TEST_F(TournamentsPage, TilesShowTrophiesTheGoldCountOrTheLevelInTheLanguagesOrder) {
    // The wins are chosen around the limit of three trophy slots: 0 leaves them empty, 3 fills
    // them all, and 4 switches the tile to its gold state. The last tile needs level 12, which the
    // test player has not reached.
    Open({0, 3, 4, 7, 0}, {0, 0, 0, 0, 12});
    EXPECT_TRUE(Shown(Tile(0), "Unlocked"));
    EXPECT_EQ(SpriteOf(Tile(0), "MiddleImageUnlocked"), "tournament_artwork_1");
    EXPECT_EQ(SpriteOf(Tile(0), "TrophySlot_1"), "trophy_slot_1");
    EXPECT_EQ(TextOf(Tile(0), "TournamentLabel"), "Alpine Opener Cup");
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(SpriteOf(Tile(1), "TrophySlot_" + std::to_string(k)), "trophy_2");
    EXPECT_TRUE(Shown(Tile(2), "Gold"));
    EXPECT_FALSE(Shown(Tile(2), "Unlocked"));
    // The gold text counts all the wins, not just those beyond the third.
    EXPECT_EQ(TextOf(Tile(2), "TrophyText"), " x 4");
    EXPECT_EQ(SpriteOf(Tile(2), "TrophyImage"), "trophy_3");
    EXPECT_EQ(TextOf(Tile(3), "TrophyText"), " x 7");
    EXPECT_TRUE(Shown(Tile(4), "Locked"));
    EXPECT_EQ(SpriteOf(Tile(4), "MiddleImageLocked"), "tournament_artwork_locked_5");
    EXPECT_EQ(TextOf(Tile(4), "LevelToUnlockText"), "Level 12");
    EXPECT_EQ(TextOf(Tile(4), "LockedText"), "Locked");
    EXPECT_FALSE(engine::GetComponentFromNamedChild<engine::Button>(Tile(4), "ClickablePanel")->interactable);

    // The same page in Finnish order.
    LanguageController::instance()->userLanguageString = "Finnish";
    engine::Destroy(page);
    Frame(1);
    page = TournamentsController::Build(engine::GameObject::Find("Canvas"));
    Frame(2);
    EXPECT_EQ(TextOf(Tile(4), "LevelToUnlockText"), "12. Level");
}

TEST_F(TournamentsPage, ANewTournamentShowsThePlayerFirstOverTheNamesUpToTheFirstGap) {
    // `opponents` is the number of bots expected. In the "gap" case name_4 is missing, so only
    // name_0 to name_3 count, although name_5 to name_9 are in the file.
    struct Case {
        std::string names;
        size_t opponents;
    };
    for (const Case& c : {Case{"", 10}, Case{"gap", 4}}) {
        SCOPED_TRACE(c.names);
        std::string ini = "[names]\n";
        for (int n = 0; n < 10; ++n)
            if (c.names != "gap" || n != 4) ini += "name_" + std::to_string(n) + "=Name " + std::to_string(n) + "\n";
        ini += "[heads]\nhead_0=shop_helmet_3_male\n";
        data->Write("names.ini", ini);
        // The page is built on the first pass only. The second pass clicks the same tile after
        // names.ini has changed, so its four opponents show that the names are read when a new
        // classification is made.
        if (!page) Open({0}, {});
        holder().playerData.playerName = "Me";
        ClickTile(0);
        ASSERT_NE(Panel(), nullptr);
        auto rows = Rows();
        ASSERT_EQ(rows.size(), c.opponents + 1);
        EXPECT_EQ(rows[0]->name(), "UI_TournamentRankingBar_Player(Clone)");
        EXPECT_EQ(TextOf(rows[0], "PlayerName"), "Me");
        // Nobody has points yet, so the places come from the order of the rows, with the player
        // placed first.
        EXPECT_EQ(TextOf(rows[0], "PlayerPosition"), "1");
        for (size_t i = 1; i < rows.size(); ++i) {
            EXPECT_EQ(TextOf(rows[i], "PlayerPosition"), std::to_string(i + 1));
            EXPECT_EQ(TextOf(rows[i], "PlayerPoints"), "0");
        }
        EXPECT_EQ(TextOf(Panel(), "ProceedButtonText"), "START");
        EXPECT_FALSE(engine::FindDeepChildObject(Panel(), "StartAgainButton")->activeSelf());
        EXPECT_EQ(TextOf(Panel(), "HillNumber"), "1 / 4");
        // The back key closes the panel alone, not the menu below it.
        Globals::instance()->backManager->InvokeBackAction();
        // Closing is not immediate, so the panel gets thirty frames to go away before the check.
        Frame(30);
        EXPECT_EQ(Panel(), nullptr);
    }
}

TEST_F(TournamentsPage, StartingAgainKeepsTheWinsAndBeginsAtTheFirstHillWithTheRowsRefreshed) {
    Open({2}, {});
    // Index 2 is the third hill, shown as "3 / 4". The player's row is second, behind the bot, and
    // still has its old name.
    TourData& tour = *Tournaments::Find()->Tour(0);
    tour.currentHill = 2;
    tour.classification = {Row(-1, 150, true), Row(0, 120, false)};
    holder().playerData.playerName = "New name";
    // Head 7 and gender 1 should turn into the avatar "shop_helmet_7_female" in the player's row.
    holder().playerData.jumperData.head = 7;
    holder().playerData.playerGender = 1;
    // The page was built before: reopen it so its record sees the progress.
    engine::Destroy(page);
    Frame(1);
    page = TournamentsController::Build(engine::GameObject::Find("Canvas"));
    Frame(2);
    ClickTile(0);
    EXPECT_EQ(TextOf(Panel(), "HillNumber"), "3 / 4");
    EXPECT_TRUE(engine::FindDeepChildObject(Panel(), "StartAgainButton")->activeSelf());
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(TextOf(rows[1], "PlayerName"), "New name");
    // Opening the panel is enough to refresh the player's row and save it; no start button has
    // been pressed yet.
    auto saved = Saved().at(0).classification;
    EXPECT_EQ(saved[1]->playerName, "New name");
    EXPECT_EQ(saved[1]->avatar, "shop_helmet_7_female");
    EXPECT_EQ(saved[1]->helmetID, 7);

    // Starting again clears the hill and the classification on disk, but the two wins remain.
    engine::GetComponentFromNamedChild<engine::Button>(Panel(), "StartAgainButton")->onClick.Invoke();
    EXPECT_EQ(Saved().at(0).currentHill, 0);
    EXPECT_TRUE(Saved().at(0).classification.empty());
    EXPECT_EQ(Saved().at(0).timesWon, 2);
    auto game = Globals::instance()->gameInfo;
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gameType, GameType::TOURNAMENT);
    EXPECT_EQ(game->currentHill, 0);
    EXPECT_EQ(game->hillsId, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(modes->scenes, std::vector<std::string>{"GameRoom"});
}

TEST_F(TournamentsPage, ASavedHillPastTheEndStartsAgainFromTheFirstAndNoHillsMeansNoStart) {
    Open({0}, {});
    TourData& tour = *Tournaments::Find()->Tour(0);
    // The tournament has four hills, so 9 points past the end, as when a saved record meets a
    // shorter catalogue.
    tour.currentHill = 9;
    tour.classification = {Row(0, 1, false)};
    TournamentsManager manager;
    manager.LoadTournamentsData();
    // The start succeeds by dropping the stale progress: hill 0, no rows, and the first hill's id
    // in the game info.
    EXPECT_TRUE(TournamentStart::Start(manager.tours[0], true, false));
    EXPECT_EQ(Saved().at(0).currentHill, 0);
    EXPECT_TRUE(Saved().at(0).classification.empty());
    EXPECT_EQ(Globals::instance()->gameInfo->hillId, "1");

    manager.tours[0].hills.clear();
    // Emptied first, so that finding it still null below proves the refused start created no game.
    Globals::instance()->gameInfo = nullptr;
    engine::LogCapture log;
    EXPECT_FALSE(TournamentStart::Start(manager.tours[0], true, false));
    EXPECT_EQ(Globals::instance()->gameInfo, nullptr);
    EXPECT_TRUE(log.Contains("has no hills"));
}

// --- Tournaments through the result screens.

class TournamentRun : public TournamentsTest {
protected:
    SummaryScreenInGameControllerTournament* Screen() {
        // Null if the scene came up with another kind of result screen, which the first test here
        // checks before it jumps.
        return dynamic_cast<SummaryScreenInGameControllerTournament*>(screen());
    }
    void Start(int hills, int currentHill) {
        std::vector<std::string> ids;
        for (int i = 1; i <= hills; ++i) ids.push_back(std::to_string(i));
        data->Catalogue(1, ids);
        Tournaments& keeper = Keeper();
        // The current hill is set on the keeper and not passed in the game info; the room takes it
        // from the saved record as it starts.
        keeper.Tour(0)->currentHill = currentHill;
        StartRoom(std::make_shared<GameInfo>(GameType::TOURNAMENT, ids, std::vector<std::string>{"Me"}, false, 0));
    }
    void Proceed() { ScreenButton("Proceed")->onClick.Invoke(); }
    std::string Text(const char* name) {
        auto* text = engine::GetComponentFromNamedChild<engine::Text>(engine::GameObject::Find("UI_SeriesSummary(Clone)"), name);
        return text ? text->text : "";
    }
    // The second series' standings of a field made by hand, the human's score given, the bots' after.
    void FinalStandings(float humanScore, std::vector<float> topBots, int takenSlots = 0) {
        // With a single hill its final standings also end the tournament, so one Proceed leads
        // straight to the prizes.
        Start(1, 0);
        ShowSecondSeriesEnd(humanScore, topBots, takenSlots);
    }
    // The prize record is there only once Proceed has ended the tournament, so tests call this
    // after it.
    PrizeDataDTO& Prize() { return *Globals::instance()->prizeDataDTO; }
};

TEST_F(TournamentRun, AMissedCutOnHillTwoOfFourLeadsThroughTheClassificationToHillThree) {
    // Hill index 1 is the second of four, so the counter must read "2 / 4".
    Start(4, 1);
    ASSERT_NE(Screen(), nullptr);
    Jump(1);  // far behind: 51st or worse
    WaitForStandings();
    auto* counter = engine::FindDeepChildObject(engine::GameObject::Find("UI_SeriesSummary(Clone)"), "HillName (1)");
    EXPECT_EQ(counter->GetComponentInChildren<engine::Text>(true)->text, "2 / 4");
    // The player may have no data left after missing the cut; 99 then stands in as a place beyond
    // 50.
    EXPECT_GT(game().getHumanData() ? game().getHumanData()->position : 99, 50);
    EXPECT_EQ(ButtonText("Proceed"), "Next");
    EXPECT_FALSE(ScreenButton("Retry_GoldButton")->gameObject()->activeSelf());
    // The first Proceed only swaps the hill's standings for the general classification; the second
    // one saves and leaves.
    Proceed();
    EXPECT_EQ(Text("Series"), "General classification");
    auto& rows = screen()->summaryScreenInGameGUI->GetAllPlayerScore();
    EXPECT_EQ(screen()->summaryScreenInGameGUI->GetMaxWiningPosition(), 999);
    for (auto& row : rows)
        if (row->unique_id >= 0) {
            EXPECT_EQ(row->score, 0);  // the player's hill is worth nothing
        }
    // Taken before the second Proceed, because `rows` refers to the screen's own list and that
    // call leaves the screen.
    size_t shown = rows.size();
    Proceed();
    EXPECT_EQ(Saved().at(0).currentHill, 2);
    EXPECT_EQ(Saved().at(0).classification.size(), shown);
    EXPECT_EQ(modes->scenes, std::vector<std::string>{"ModesRoom"});
    EXPECT_EQ(game().currentHill, 2);
}

TEST_F(TournamentRun, BackToTheMenuAfterAHillSavesTheNextHillAndTheLastHillHasNoBackButton) {
    Start(4, 1);
    Jump(1);
    WaitForStandings();
    // Leaves from the hill's standings without opening the classification, yet the next hill has
    // to be saved all the same.
    ScreenButton("BackToMenu")->onClick.Invoke();
    EXPECT_EQ(modes->scenes, std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(Saved().at(0).currentHill, 2);
    TournamentsManager manager;
    manager.LoadTournamentsData();
    EXPECT_EQ(manager.tours[0].currentHill, 2);

    // The last hill: the back button neither shows nor acts.
    Tournaments::Find()->Tour(0)->currentHill = 3;
    StartRoom(std::make_shared<GameInfo>(GameType::TOURNAMENT, std::vector<std::string>{"1", "2", "3", "4"},
                                         std::vector<std::string>{"Me"}, false, 0));
    EXPECT_EQ(game().currentHill, 3);
    Jump(1);
    WaitForStandings();
    engine::Button* back = ScreenButton("BackToMenu");
    EXPECT_FALSE(back->interactable);
    // Invoked although it is not interactable, to check that the handler itself does nothing: the
    // scene list still holds only the MainMenu entry from the first half.
    back->onClick.Invoke();
    EXPECT_EQ(modes->scenes, std::vector<std::string>{"MainMenu"});
    for (auto* image : back->gameObject()->GetComponentsInChildren<engine::Image>(true)) EXPECT_FALSE(image->enabled());
}

TEST_F(TournamentRun, AOneHillWinPaysTheCataloguesFirstPlaceWithAnEpicChest) {
    // No bot is given a score above the player's 400, so the player wins.
    FinalStandings(400, {});
    // Read before Proceed, which pays the prize at once.
    int money = holder().playerData.money;
    Proceed();
    EXPECT_EQ(Prize().prizesItems[1].value, 700);
    // The money may come out above the catalogue's 900, while the experience must be exactly 700.
    // The balance check therefore adds the amount actually recorded, plus any money from levels
    // gained.
    EXPECT_GE(Prize().prizesItems[0].value, 900);
    EXPECT_EQ(holder().playerData.money, money + Prize().prizesItems[0].value + Globals::instance()->playerExpInfo->moneyGainedFromLevel);
    EXPECT_EQ(Saved().at(0).timesWon, 1);
    // A finished tournament goes back to its first hill, ready to be played again.
    EXPECT_EQ(Saved().at(0).currentHill, 0);
    ASSERT_EQ(Prize().prizesLootBoxes.size(), 1u);
    EXPECT_EQ(Prize().prizesLootBoxes[0].lootBoxType, LootBoxType::EPIC);
    EXPECT_TRUE(Prize().prizesLootBoxes[0].granted);
    EXPECT_EQ(modes->scenes, std::vector<std::string>{"PrizeScene"});
}

TEST_F(TournamentRun, SecondPaysItsPlaceAndNoChest) {
    // One bot with 300 against the player's 100 makes the player second.
    FinalStandings(100, {300});
    Proceed();
    EXPECT_TRUE(Prize().prizesLootBoxes.empty());
    EXPECT_EQ(Prize().prizesItems[1].value, 300);
    EXPECT_EQ(Saved().at(0).timesWon, 0);
    // The player already stands on the podium, so the record holds just the three places.
    EXPECT_EQ(Prize().players.size(), 3u);
}

TEST_F(TournamentRun, TwelfthStandsBesideThePodium) {
    // Eleven bots from 300 down to 200 all beat 100, which puts the player twelfth.
    FinalStandings(100, {300, 290, 280, 270, 260, 250, 240, 230, 220, 210, 200});
    Proceed();
    ASSERT_EQ(Prize().players.size(), 4u);
    // Outside the top three the player is added as a fourth entry after the podium, keeping the
    // real place of 12.
    EXPECT_EQ(Prize().players[3]->position, 12);
    EXPECT_EQ(Prize().prizesItems[1].value, 20);
    EXPECT_EQ(Prize().localPlayerPosition, 12);
}
