/*
 * Runs the quick game lobby against a scripted server whose room states are queued in `timeline`.
 * A test adds its states first, then opens the lobby, which creates the game and looks at the room
 * at once. Each `timeline.Step()` moves the server to the next state, and the lobby sees it only
 * at a later poll, so the tests let about two seconds pass before they check. Cards, hill draws,
 * the start countdown and the model in `Globals` are then compared with what the room said.
 */
#include "core/texts/LanguageController.h"
#include "core/ui/ServerProblemPanelManager.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "jump/hill/HillsManager.h"
#include "modes/QuickGameLobbyWidgets.h"
#include "online/FastGameController.h"
#include "online/OnlineRoomFixture.h"

using fakes::RoomState;
using fakes::RoomUser;
using NS = NetworkGameState;

namespace {
constexpr int kRoom = 11;

// A room that has not started, with 15 seconds left. Three hills are the default because the lobby
// has three miniatures to fill.
NetworkGameRoomData Waiting(std::vector<NetworkUser> users, std::vector<int> hills = {1, 5, 9}) {
    auto room = RoomState(kRoom, std::move(hills), std::move(users), NS::WaitingForPlayers, 0, 15);
    room.started = 0;
    return room;
}
int Cards() { return static_cast<int>(engine::FindObjectsOfType<QuickGameAvatarSetup>().size()); }
}  // namespace

class QuickGameLobbyTest : public OnlineRoomTest {
protected:
    // Boots the game, opens the lobby in a blank scene and lets it settle. The timeline needs its
    // first state before this call, because the first look at the room happens while settling.
    FastGameController* Open() {
        Boot();
        driver->engine().LoadScene(kBlank);
        lobby = FastGameController::Open();
        Settle();
        return lobby;
    }
    // Not owned here: the engine destroys the lobby on a cancel or a scene change, so code that
    // outlives it needs an `engine::Ref`.
    FastGameController* lobby = nullptr;
};

TEST_F(QuickGameLobbyTest, PlayersOnlyJoinAndTheStartLoadsTheRoomOnce) {
    timeline.Add(Waiting({RoomUser("Ola")}));
    timeline.Add(Waiting({RoomUser("Ola"), RoomUser("Kasia")}));
    timeline.Add(Waiting({RoomUser("Ola")}));  // Kasia left: her card stays
    auto started = RoomState(kRoom, {1, 5, 9}, {RoomUser("Ola"), RoomUser("Matti")}, NS::InGame, 0, 45);
    timeline.Add(started);
    started.users.push_back(RoomUser("Jonas"));
    timeline.Add(started);
    ASSERT_NE(Open(), nullptr);
    auto create = server.RequestsTo(fakes::kCreateGamePath);
    ASSERT_EQ(create.size(), 1u);
    auto body = engine::Json::Parse(create[0].body);
    EXPECT_EQ((*body)["name"], "Ola");
    EXPECT_EQ((*body)["user_id"], "123");
    EXPECT_EQ(Cards(), 1);  // the first look at the room, at once
    EXPECT_TRUE(lobby->Polling());

    timeline.Step();
    // A little over the two seconds between polls, so that the reply with the new state is surely
    // in.
    Seconds(2.05f);
    EXPECT_EQ(Cards(), 2);
    timeline.Step();
    Seconds(2);
    EXPECT_EQ(Cards(), 2);

    timeline.Step();  // started: the model, then the countdown
    Seconds(2);
    // Holding the first model keeps its memory from being reused, so the comparison with `second`
    // below really proves a new object.
    auto first = model = std::dynamic_pointer_cast<GameInfoMultiplayer>(Globals::instance()->gameInfo);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameType, GameType::FAST_GAME);
    EXPECT_EQ(first->hillsId, (std::vector<std::string>{"1", "5", "9"}));
    timeline.Step();  // started again before the countdown ends: a fresh model, no second start
    Seconds(2);
    auto second = Globals::instance()->gameInfo;
    EXPECT_NE(second, first);
    EXPECT_EQ(second->PlayersCount(), 3);
    Seconds(3);
    EXPECT_EQ(driver->engine().activeScene().name, NetworkGameRoomController::kSceneName);
    EXPECT_EQ(Globals::instance()->gameInfo, second);
}

TEST_F(QuickGameLobbyTest, TheGridOfAThousandUnitsTakesTenSmallerCards) {
    timeline.Add(Waiting({RoomUser("Ola")}));
    ASSERT_NE(Open(), nullptr);
    auto* grid = engine::FindDeepChildObject(lobby->gameObject(), "Players")->GetComponent<engine::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_FLOAT_EQ(grid->cellSize.x, 82);
    // The expected height is rounded to two decimals, hence the tolerance.
    EXPECT_NEAR(grid->cellSize.y, 93.86f, 0.01f);
    EXPECT_FLOAT_EQ(grid->spacing.x, 10);
    EXPECT_FLOAT_EQ(grid->spacing.y, 25);
}

TEST_F(QuickGameLobbyTest, ACancelSendsNothingAndIgnoresLateReplies) {
    timeline.Add(Waiting({RoomUser("Ola")}));
    timeline.Add(RoomState(kRoom, {1}, {RoomUser("Ola"), RoomUser("Kasia")}, NS::InGame, 0, 45));
    ASSERT_NE(Open(), nullptr);
    // Counted before the request sent by hand, so exactly one more is allowed at the end.
    size_t polls = Requests(fakes::kRoomStatePath);
    engine::Ref<FastGameController> ref(lobby);
    lobby->SendGetRoomStateRequest();  // a reply still on its way
    lobby->OnCancelButtonClicked();
    // From here the server answers with a started game of two players. A reply or poll still acted
    // on would leave a model in `Globals`, which the last check rules out.
    timeline.Step();
    Seconds(3);
    EXPECT_FALSE(ref);  // faded out and gone
    EXPECT_EQ(Requests(fakes::kRoomStatePath), polls + 1);  // only the one already on its way
    EXPECT_EQ(Requests(fakes::kCreateGamePath), 1u);
    EXPECT_EQ(Cards(), 0);
    EXPECT_EQ(Globals::instance()->gameInfo, nullptr);
}

// Four hills show the first three; a hill the game lacks is a server problem.
TEST_F(QuickGameLobbyTest, TheRoomsHillsAreDrawnInTheMiniatures) {
    timeline.Add(Waiting({RoomUser("Ola")}, {1, 5, 9, 13}));
    ASSERT_NE(Open(), nullptr);
    std::vector<HillMiniatureLottery*> draws;
    for (int i = 1; i <= 3; ++i) {
        auto* o = engine::FindDeepChildObject(lobby->gameObject(), "QuickGameHillMiniature" + std::to_string(i));
        ASSERT_TRUE(o && o->activeSelf()) << i;
        draws.push_back(o->GetComponent<HillMiniatureLottery>());
    }
    // The draws begin 0.75 s apart: each pops up after its delay.
    auto started = [&] {
        // A miniature has scale 0 until its delay is over, so any positive scale means that its
        // draw has begun.
        std::vector<bool> s;
        for (auto* d : draws) s.push_back(d->transform()->localScale().x > 0);
        return s;
    };
    Frames(2);
    EXPECT_EQ(started(), (std::vector<bool>{true, false, false}));
    Seconds(0.75f);
    EXPECT_EQ(started(), (std::vector<bool>{true, true, false}));
    Seconds(0.75f);
    EXPECT_EQ(started(), (std::vector<bool>{true, true, true}));
    Seconds(3);
    HillsManager hills;
    EXPECT_EQ(draws[0]->hillNameTextComponent->text, hills.GetHill(1)->name + " K-" + std::to_string(hills.GetHill(1)->constructionPoint));
    EXPECT_TRUE(draws[2]->settled);
    EXPECT_TRUE(engine::FindObjectOfType<ServerProblemPanelManager>() == nullptr);
    // The second half needs a newly booted game. The pointers in `draws` belong to the first one
    // and must not be used after this.
    driver.reset();

    // The new state is queued behind the one already served, so a step is needed before the lobby
    // opens.
    timeline.Add(Waiting({RoomUser("Ola")}, {1, 99999}));
    timeline.Step();
    ASSERT_NE(Open(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<ServerProblemPanelManager>(), nullptr);
}

TEST_F(QuickGameLobbyTest, TheDrawChangesItsNameFifteenTimesThenSettles) {
    timeline.Add(Waiting({RoomUser("Ola")}));
    ASSERT_NE(Open(), nullptr);
    // The second miniature shows the room's second hill, 5, and starts 0.75 s after the first.
    auto* draw = engine::FindDeepChildObject(lobby->gameObject(), "QuickGameHillMiniature2")->GetComponent<HillMiniatureLottery>();
    Seconds(0.75f);
    while (draw->transform()->localScale().x < 1) Frames(1);
    // Frame by frame from the first frame of the draw.
    std::vector<int> changes;
    std::string last = draw->hillNameTextComponent->text;
    for (int frame = 1; frame <= 95 && !draw->settled; ++frame) {
        driver->Frame();
        // Leaves before comparing texts, so the final hill name is not counted as a sixteenth
        // change.
        if (draw->settled) break;
        if (draw->hillNameTextComponent->text != last) changes.push_back(frame);
        last = draw->hillNameTextComponent->text;
    }
    ASSERT_EQ(changes.size(), 15u);
    EXPECT_LE(changes.front(), 2);
    // Fifteen changes have 14 gaps between them, and 14 * 6 = 84, so a name stays for six frames
    // on average.
    EXPECT_EQ(changes.back() - changes.front(), 84);
    HillsManager hills;
    const Hill* hill = hills.GetHill(5);
    Frames(2);
    EXPECT_EQ(draw->hillNameTextComponent->text, hill->name + " K-" + std::to_string(hill->constructionPoint));
    // An unknown language name still yields decoys, but not English ones. The fallback to English
    // tested further down comes from the language chosen for the texts, not from this function.
    EXPECT_EQ(HillMiniatureLottery::DecoyNames("Klingon")[4], "NORVEŠKA");
    EXPECT_EQ(HillMiniatureLottery::DecoyNames("German")[1], "ÖSTERREICH");
}

TEST_F(QuickGameLobbyTest, TheStartCountdownShowsThreeTwoOneAndRunsItsActionOnce) {
    timeline.Add(Waiting({RoomUser("Ola")}));
    ASSERT_NE(Open(), nullptr);
    auto* text = engine::FindObjectOfType<QuickGameActionText>();
    int runs = 0;
    // Replaces the lobby's own action, so the end of the countdown is only counted here and loads
    // no scene.
    text->actionAfterTimerEnd = [&runs] { ++runs; };
    text->ShowWaitingToStartGameMessage();
    std::vector<std::string> shown;
    for (int i = 0; i < 300 && runs == 0; ++i) {
        Frames(1);
        // Notes a text only when it differs from the last one. A restart at frame 60 would put a
        // second "3" in the list, and a "0" at the end would show up too.
        if (shown.empty() || shown.back() != text->secondsNumber->text) shown.push_back(text->secondsNumber->text);
        if (i == 60) text->ShowWaitingToStartGameMessage();  // no restart
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    // Longer than the whole countdown, so a second one started by the repeated call would have run
    // its action by now.
    Seconds(4);
    EXPECT_EQ(runs, 1);
}

// Length is counted in UTF-16 units, not bytes: up to 14 stay whole, longer names keep at most 13.
// In the third name the 13th unit is the first half of the skier, so only 12 remain. The last name
// has 15 units, and its 13th is the space before the dots.
TEST_F(QuickGameLobbyTest, LongNamesAreCutBetweenWholeCharacters) {
    struct {
        std::string name, shown;
    } cases[] = {
        {"Abcdefghijklmn", "Abcdefghijklmn"},                   // 14 units: whole
        {"Abcdefghijklmno", "Abcdefghijklm..."},                // 15: 13 and "..."
        {"Abcdefghijkl\U0001F3BFxyz", "Abcdefghijkl..."},       // the skier takes two units, not cut in half
        {"Łódź Żółć Ęą Ść", "Łódź Żółć Ęą ..."},
    };
    for (auto& c : cases) EXPECT_EQ(QuickGameAvatarSetup::FitTextOnNameBar(c.name), c.shown) << c.name;
}

// The decoys speak the language of the texts: a device language the game lacks shows English.
TEST_F(QuickGameLobbyTest, TheDrawsDecoysFollowTheLanguageOfTheTexts) {
    timeline.Add(Waiting({RoomUser("Ola")}));
    Boot();
    for (auto [deviceLanguage, decoys] : {std::pair{engine::SystemLanguage::Spanish, "English"},
                                           std::pair{engine::SystemLanguage::Polish, "Polish"}}) {
        // The device language has to be set before `Initialize`, which picks the language of the
        // texts. `Open()` is not used here because it would boot the game again.
        device->language = deviceLanguage;
        LanguageController::instance()->Initialize();
        driver->engine().LoadScene(kBlank);
        lobby = FastGameController::Open();
        Settle();
        auto* draw = engine::FindDeepChildObject(lobby->gameObject(), "QuickGameHillMiniature1")->GetComponent<HillMiniatureLottery>();
        EXPECT_EQ(draw->hillNames, HillMiniatureLottery::DecoyNames(decoys)) << decoys;
    }
}
