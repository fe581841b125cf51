/*
 * Tests the scene that shows a competition's result: the podium, the player's own place, the
 * change in rank and the prizes. A test puts a record into Globals and loads the scene, which
 * takes the record, clears it there and lays itself out from it. The player's row is found by
 * name, prizes fill the slots with items first and chests after them, and the slots and then the
 * Next button fade in over time. A visit without a record still gives a working scene that leads
 * to the main menu.
 */
#include "economy/PrizeSceneController.h"

#include <memory>
#include <string>
#include <vector>

#include <chrono>

#include "core/server/HttpNetworkManager.h"
#include "engine/runtime/Log.h"
#include "core/sound/AudioController.h"
#include "core/ui/UIBiasGrid.h"
#include "economy/PrizeTiles.h"
#include "engine/audio/AudioSource.h"
#include "engine/net/HttpClient.h"
#include "fakes/FakeGameServer.h"
#include "jump/competition/GameInfo.h"
#include "menu/MenuFixture.h"
#include "modes/PrizeDataDTO.h"

namespace {
using engine::GameObject;

PlayerScoreRef Row(const std::string& name, int position) {
    auto row = std::make_shared<PlayerScore>();
    row->playerName = name;
    row->position = position;
    row->skisID = 1;
    row->helmetID = 1;
    row->suitID = 1;
    return row;
}

class PrizeSceneTest : public MenuTest {
  protected:
    PrizeSceneTest() { Camera(); holder = &Holder(); }
    // The scene for a record, up to its first frame.
    void Open(std::shared_ptr<PrizeDataDTO> dto) {
        // The record goes in before the load because the scene reads it while starting. A null
        // record is allowed and means a visit with nothing to show.
        Globals::instance()->prizeDataDTO = std::move(dto);
        engine.LoadScene(PrizeSceneController::kSceneName);
        Frames(2);
    }
    std::shared_ptr<PrizeDataDTO> Record(std::vector<PlayerScoreRef> players, const std::string& me,
                                         std::vector<PrizeTypeItem> items = {},
                                         std::vector<PrizeTypeLootBox> chests = {}) {
        return std::make_shared<PrizeDataDTO>(std::move(players), me, "", std::move(items), std::move(chests));
    }
    static GameObject* Object(const std::string& name) { return GameObject::Find(name); }
    static bool Active(const std::string& name) {
        GameObject* o = Object(name);
        return o && o->activeInHierarchy();
    }
    static std::string TextOf(const std::string& name) {
        GameObject* o = Object(name);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    static std::vector<std::string> Playing() {
        std::vector<std::string> names;
        for (auto* source : engine::FindObjectsOfType<engine::AudioSource>())
            if (source->isPlaying() && source->clip) names.push_back(source->clip->name());
        return names;
    }
    // The names come in child order, so a comparison checks the order of the slots as well as
    // their number.
    static std::vector<std::string> Slots() {
        std::vector<std::string> names;
        if (GameObject* grid = Object("Grid"))
            for (engine::Transform* t : grid->transform()->children()) names.push_back(t->gameObject()->name());
        return names;
    }
    UserPreferences* holder = nullptr;
    engine::LogCapture log;
};

TEST_F(PrizeSceneTest, PodiumTakesTwoRowsAPlaceAndTheLastOneBelowIt) {
    // Place 1 has three rows for its two figures, place 2 has one row and so leaves its second
    // figure off, and place 3 has exactly two. The rows at places 0, 7 and 9 belong to no podium
    // step.
    Open(Record({Row("A", 1), Row("B", 1), Row("C", 1), Row("D", 2), Row("E", 3), Row("F", 3), Row("G", 0),
                 Row("H", 9), Row("Me", 7)},
                "Me"));
    for (const char* on : {"Player1", "Player1 (1)", "Player2", "Player3", "Player3 (1)", "PlayerLooser"})
        EXPECT_TRUE(Active(on)) << on;
    EXPECT_FALSE(Active("Player2 (1)"));

    // Place 7: the name, the place, the other-place look, and the fourth-place fanfare after a second.
    EXPECT_EQ(TextOf("PlayerName_Text"), "Me");
    EXPECT_EQ(TextOf("PlayerPlace_Text"), "7. place");
    EXPECT_TRUE(Active("other_place"));
    // The two waits fall on either side of one second: nothing sounds after 0.8 s, and after 1.1 s
    // the fanfare is the one clip playing.
    Seconds(0.8);
    EXPECT_TRUE(Playing().empty());
    Seconds(0.3);
    EXPECT_EQ(Playing(), std::vector<std::string>{"victory_4th"});
    EXPECT_EQ(Globals::instance()->prizeDataDTO, nullptr);

    // Places 1 to 3 have their own clips, 29 still takes the fourth-place one and 30 the next.
    // Place 0, which a player missing from the rows gets, also takes the fourth-place clip.
    struct Case {
        int place;
        const char* sound;
    } cases[] = {{1, "victory_1st"}, {2, "victory_2nd"}, {3, "victory_3rd"}, {0, "victory_4th"},
                 {29, "victory_4th"}, {30, "victory_30th"}, {75, "victory_30th"}};
    for (const Case& c : cases) EXPECT_STREQ(PrizeSceneController::VictorySound(c.place), c.sound) << c.place;
}

TEST_F(PrizeSceneTest, AWinnerSeesNoOtherPlaceAndNoMatchingRowIsPlaceNought) {
    Open(Record({Row("Me", 1)}, "Me"));
    EXPECT_FALSE(Active("other_place"));
    EXPECT_EQ(TextOf("PlayerPlace_Text"), "1. place");
    Open(Record({Row("A", 1)}, "Me"));
    EXPECT_EQ(TextOf("PlayerPlace_Text"), "0. place");
    EXPECT_TRUE(Active("other_place"));

    // The hill's picture when the sprites hold it; a name leading outside them keeps the scene's own.
    auto top = [] { return Object("Background_Top")->GetComponent<engine::SpriteRenderer>()->sprite->name; };
    // The record now on show names no picture, so this is the scene's own one, against which the
    // names below are compared.
    const std::string own = top();
    // Two names lead out of the sprite folder, one upwards and one by a full path; the third has a
    // proper folder but names no picture.
    for (const char* bad : {"../../Languages/Strings_English", "/etc/hostname", "MainMenuBackgrounds/none"}) {
        auto dto = Record({Row("Me", 1)}, "Me");
        dto->backgroundImage = bad;
        Open(dto);
        EXPECT_EQ(top(), own) << bad;
    }
    auto dto = Record({Row("Me", 1)}, "Me");
    dto->backgroundImage = "MainMenuBackgrounds/ui_bg_4@0,5x";
    Open(dto);
    EXPECT_EQ(top(), "ui_bg_4@0,5x");
}

TEST_F(PrizeSceneTest, RankBarShowsTheChangeInItsColour) {
    Open(Record({Row("Me", 1)}, "Me"));
    // Points that were never set hide the bar, whereas a 0 that was set shows it. Zero gets no
    // plus sign and takes the negative colour.
    EXPECT_FALSE(Active("RankBar"));
    struct Case {
        int points;
        const char* text;
        bool positive;
    } cases[] = {{-8, "-8 rank points", false}, {0, "0 rank points", false}, {5, "+5 rank points", true}};
    for (const Case& c : cases) {
        auto dto = Record({Row("Me", 1)}, "Me");
        dto->gainedRankingPoints = c.points;
        Open(dto);
        EXPECT_TRUE(Active("RankBar")) << c.points;
        EXPECT_EQ(TextOf("RankText"), c.text);
        auto* controller = engine::FindObjectOfType<PrizeSceneController>();
        EXPECT_EQ(Object("RankInfoBar_Image")->GetComponent<engine::Image>()->color,
                  c.positive ? controller->rankPositiveColor : controller->rankNegativeColor)
            << c.points;
    }
}

TEST_F(PrizeSceneTest, SlotsFollowTheNumberOfPrizes) {
    Open(Record({Row("Me", 4)}, "Me"));
    EXPECT_FALSE(Active("Panel_Prizes_Image"));

    Open(Record({Row("Me", 4)}, "Me", {{ItemType::MONEY, 40, true, 0}}));
    EXPECT_EQ(Object("Grid")->GetComponent<UIBiasGrid>()->horizontalCells, 1);
    EXPECT_EQ(Slots(), std::vector<std::string>{"slot_1"});

    // Clearing here makes the count of three at the end cover this record alone, without the
    // single item above.
    log.Clear();
    // Three items and two chests make five slots in three columns. The items come first, so slot_4
    // holds the first chest and starts the second row under slot_1.
    Open(Record({Row("Me", 1)}, "Me",
                {{ItemType::MONEY, 40, true, 0}, {ItemType::XP, 90, true, 0}, {ItemType::CARD_SET, 2, true, 0}},
                {{LootBoxType::COMMON, true}, {LootBoxType::EPIC, true}}));
    UIBiasGrid* grid = Object("Grid")->GetComponent<UIBiasGrid>();
    EXPECT_EQ(grid->horizontalCells, 3);
    EXPECT_EQ(grid->rightOffset, 35);
    EXPECT_EQ(grid->transform()->localScale(), (engine::Vector3{0.75f, 0.75f, 0.75f}));
    EXPECT_EQ(Slots(), (std::vector<std::string>{"slot_1", "slot_2", "slot_3", "slot_4", "slot_5"}));
    // Laid out once, then the grid stands still, centred.
    EXPECT_FALSE(grid->enabled());
    EXPECT_EQ(grid->gameObject()->rectTransform()->pivot, (engine::Vector2{0.5f, 0.5f}));
    auto x = [](const char* slot) { return Object(slot)->rectTransform()->anchoredPosition.x; };
    EXPECT_LT(x("slot_1"), x("slot_2"));
    EXPECT_LT(x("slot_2"), x("slot_3"));
    EXPECT_EQ(x("slot_1"), x("slot_4"));
    EXPECT_EQ(Object("slot_4")->GetComponentInChildren<engine::Text>()->text, "1");  // a chest counts 1
    EXPECT_EQ(log.Count("Item type: "), 3);
}

TEST_F(PrizeSceneTest, ChestsAloneFillTheFirstSlotsAndOnlyGrantedOnesRaiseTheBadge) {
    holder->playerData.chestsButtonNotifications = 2;
    // Of the two chests only the granted one raises the badge, from 2 to 3. The other is drawn
    // with a material of its own, hides its count and carries the no_slots_bar.
    Open(Record({Row("Me", 1)}, "Me", {}, {{LootBoxType::EPIC, true}, {LootBoxType::COMMON, false}}));
    GameObject* first = Object("slot_1");
    GameObject* second = Object("slot_2");
    ASSERT_NE(first->transform()->childCount(), 0);
    ASSERT_NE(second->transform()->childCount(), 0);
    auto* granted = engine::FindDeepChild(first->transform(), "ItemImage")->gameObject()->GetComponent<engine::Image>();
    auto* grey = engine::FindDeepChild(second->transform(), "ItemImage")->gameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(granted->sprite->name, ChestTypeTile::GetChestTypeSprite(LootBoxType::EPIC)->name);
    EXPECT_EQ(granted->material, nullptr);
    ASSERT_NE(grey->material, nullptr);
    EXPECT_FLOAT_EQ(grey->transform()->localScale().x, 0.5f);  // 0.4 for a common chest, and 0.1 more
    EXPECT_FALSE(engine::FindDeepChild(second->transform(), "ItemCount")->gameObject()->activeSelf());
    auto names = [](GameObject* o) {
        std::string all;
        for (auto* t : o->GetComponentsInChildren<engine::Transform>(true)) all += t->gameObject()->name() + ",";
        return all;
    };
    EXPECT_NE(names(second).find("no_slots_bar"), std::string::npos) << names(second);
    EXPECT_EQ(names(first).find("no_slots_bar"), std::string::npos);
    EXPECT_TRUE(engine::FindDeepChild(first->transform(), "ItemCount")->gameObject()->activeSelf());
    EXPECT_EQ(holder->playerData.chestsButtonNotifications, 3);
    EXPECT_EQ(log.Count("Item type: "), 0);  // chests are not logged as items

    // A second visit without a new record shows nothing and counts nothing.
    Open(nullptr);
    // With no record the grid keeps one bare slot, the badge stays at 3 instead of counting the
    // old chest again, and no fanfare comes even after its one-second delay.
    EXPECT_EQ(TextOf("PlayerName_Text"), "");
    EXPECT_TRUE(Slots() == std::vector<std::string>{"slot_1"});
    EXPECT_EQ(Object("slot_1")->transform()->childCount(), 0);
    EXPECT_EQ(holder->playerData.chestsButtonNotifications, 3);
    Seconds(1.5);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(PrizeSceneTest, AnOwnedSkinShowsTheDuplicateLabelInTurnWithItsCoins) {
    // The skin is not granted and 150 coins replace it, which is what gives the tile its
    // alternating label.
    Open(Record({Row("Me", 1)}, "Me", {{ItemType::CONST_TORSO, 1, false, 150}}));
    auto* label = engine::FindObjectOfType<PrizeDuplicateAnimator>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->money, 150);
    EXPECT_EQ(engine::FindDeepChild(label->transform(), "Money")->gameObject()->GetComponentInChildren<engine::Text>()->text,
              "150");
    // The first number is the label's alpha, the second the coins'. The pair starts at 1 and 0,
    // holds for about two seconds, reaches 0 and 1, holds again and then turns back.
    auto alphas = [&] { return std::make_pair(label->duplicateText->color.a, label->moneyCanvasGroup->alpha); };
    EXPECT_EQ(alphas(), std::make_pair(1.0f, 0.0f));
    Seconds(1.9);
    EXPECT_EQ(alphas(), std::make_pair(1.0f, 0.0f));
    Seconds(0.45);  // 2.3 s: faded out
    EXPECT_EQ(alphas().first, 0.0f);
    Seconds(0.35);  // 2.6 s: the coins in
    EXPECT_EQ(alphas(), std::make_pair(0.0f, 1.0f));
    EXPECT_TRUE(label->showingMoneyText);
    Seconds(2.0);  // 4.6 s: held two seconds, fading back
    EXPECT_LT(label->moneyCanvasGroup->alpha, 1.0f);
    Seconds(0.5);
    EXPECT_FALSE(label->showingMoneyText);
    EXPECT_GT(label->duplicateText->color.a, 0.0f);
}

TEST_F(PrizeSceneTest, PrizesAppearOneByOneThenNextLeadsToTheMainMenu) {
    Open(Record({Row("Me", 1)}, "Me", {{ItemType::MONEY, 40, true, 0}, {ItemType::XP, 90, true, 0}}));
    auto alpha = [](const char* name) { return Object(name)->GetComponent<engine::CanvasGroup>()->alpha; };
    // The order is strict: while the first slot comes in, the second is still at 0, and while the
    // second comes in, Next is still at 0.
    Seconds(0.6);  // the curtain slides out
    EXPECT_GT(alpha("slot_1"), 0.0f);
    EXPECT_EQ(alpha("slot_2"), 0.0f);
    Seconds(1.1);
    EXPECT_EQ(alpha("slot_1"), 1.0f);
    EXPECT_GT(alpha("slot_2"), 0.0f);
    EXPECT_EQ(alpha("Next_Button"), 0.0f);
    Seconds(1.0);
    EXPECT_EQ(alpha("Next_Button"), 1.0f);
    Tap(Object("Next_Button"));
    Seconds(1.5);
    EXPECT_EQ(engine.activeScene().name, "MainMenu");
}

TEST_F(PrizeSceneTest, WithoutARecordTheSceneIsLaidOutAndNextStillLeadsOn) {
    Open(nullptr);
    EXPECT_TRUE(Active("Player1"));  // undressed, as the scene holds them
    EXPECT_EQ(TextOf("PlayerPlace_Text"), "");
    // Next is given time to come in before the tap, though there are no prizes to wait for.
    Seconds(1.5);
    Tap(Object("Next_Button"));
    Seconds(1.5);
    EXPECT_EQ(engine.activeScene().name, "MainMenu");
}

TEST_F(PrizeSceneTest, AFinishedOnlineTournamentIsForgottenOnceWithTheFieldsInOrder) {
    fakes::FakeGameServer server;
    server.SetDefault({200, "{}"});
    engine::Settings::Get().Set("server.baseAddress", server.baseUrl());
    holder->playerData.userId = "u-17";
    Globals::instance()->ios = false;
    Globals::instance()->gameInfo = std::make_shared<GameInfo>(GameType::ONLINE_TOURNAMENT, std::vector<std::string>{"1"},
                                                               std::vector<std::string>{"Me"}, false, 0);
    int forgotRooms = 0;
    // One hook supplies the id 42 that must turn up in the request, and the other counts how often
    // a friends' room is forgotten.
    PrizeSceneServices::Get().finishedTournamentId = [] { return 42; };
    PrizeSceneServices::Get().forgetFriendsRoom = [&](GameObject&) { ++forgotRooms; };
    Open(Record({Row("Me", 2)}, "Me"));
    // The request travels over a real connection, so the wait goes by the real clock, for at most
    // ten seconds. Frames of length 0 let the engine work without moving game time on.
    auto start = std::chrono::steady_clock::now();
    while (server.RequestsTo("TournamentsRequest.php?t=7").empty() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        engine::HttpClient::Get().Poll(5);
        engine.RunFrame(0);
    }
    auto sent = server.RequestsTo("TournamentsRequest.php?t=7");
    ASSERT_EQ(sent.size(), 1u);
    // Searching for the whole text fixes the order of the fields and their kinds: a quoted user
    // id, a bare false and a bare number.
    EXPECT_NE(sent[0].body.find(R"({"user_id":"u-17","ios":false,"tournament":42})"), std::string::npos) << sent[0].body;
    EXPECT_EQ(forgotRooms, 0);

    // The shared game info is changed in place, so the next visit sees a friends' game and calls
    // the hook once; the single-player visit after it leaves the count at 1.
    Globals::instance()->gameInfo->gameType = GameType::FRIENDS_GAME;
    Open(Record({Row("Me", 2)}, "Me"));
    EXPECT_EQ(forgotRooms, 1);
    Globals::instance()->gameInfo->gameType = GameType::SINGLEPLAYER;
    Open(Record({Row("Me", 2)}, "Me"));
    EXPECT_EQ(forgotRooms, 1);
    // Requests still under way are given time to finish, so that a second tournament request would
    // be counted. The ten seconds still run from the start of the first wait.
    while (HttpNetworkManager::instance()->GetRequestsNumber() > 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        engine::HttpClient::Get().Poll(5);
        engine.RunFrame(0);
    }
    EXPECT_EQ(server.RequestsTo("TournamentsRequest.php?t=7").size(), 1u);
}

}  // namespace
