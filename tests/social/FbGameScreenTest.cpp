/*
 * Runs the friends-games screen with its real tiles and polling against a fake server, while
 * SocialStandIn answers for the social side and records the summaries it is asked to show. Lists
 * reach the screen in two ways: as scripted replies that the poll fetches, or straight through
 * SetupFbGamesListPanel when a test needs no request. Each list updates the tiles by room id, adds
 * new ones, removes those no longer listed and sets the create button. Between lists the tiles
 * count their time down by themselves, and the tests check where that local state wins over the
 * server's.
 */
#include "social/FbGameCanvasController.h"

#include "core/state/Globals.h"
#include "core/state/LastActiveMenu.h"
#include "core/ui/BackManager.h"
#include "engine/io/Json.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/OnlineRoomFixture.h"
#include "online/OnlineServices.h"
#include "social/FbGameElementController.h"
#include "social/FriendsGameControllerNetwork.h"

using Reply = fakes::FakeGameServer::Reply;

namespace {
constexpr const char* kListPath = "GameRequest.php?t=5";
constexpr const char* kForgetPath = "GameRequest.php?t=6";

// The player is logged in as "me" and has one listed friend with a photo, "f-anna".
class SocialStandIn : public OnlineServices {
public:
    std::string GetSocialUserId() override { return "me"; }
    bool IsFriendsListDownloaded() override { return downloaded; }
    // Null for everyone but Anna, the player included, which makes a tile fall back to the default
    // photo.
    std::shared_ptr<engine::Sprite> GetFriendPhoto(const std::string& id) override {
        return id == "f-anna" ? anna : nullptr;
    }
    engine::Event<>& FriendsPhotosDownloaded() override { return photos; }
    // Returning true tells the tile that the summary was opened; the closing callback is kept and
    // not called.
    bool ShowFriendsRoomSummary(const NetworkGameRoomData& room, std::function<void()> closed) override {
        summaries.push_back(room.room_id);
        close = std::move(closed);
        return true;
    }
    void UpdateFriendsRoomSummary(const NetworkGameRoomData& room) override { updates.push_back(room.room_id); }
    bool downloaded = true;
    std::shared_ptr<engine::Sprite> anna = engine::SpriteLibrary::Load("Social/record_icon");
    engine::Event<> photos;
    std::vector<int> summaries, updates;
    std::function<void()> close;
};

NetworkUser User(const std::string& id, int moves, int connected = 1) {
    NetworkUser user;
    user.name = id;
    user.facebook_id = id;
    user.is_connected = connected;
    // The moves themselves are left at their defaults, as the tests depend only on how many there
    // are.
    user.moves.resize(moves);
    return user;
}

// A room of the player and Anna: the player's turn when the player has `myMoves` = round.
NetworkGameRoomData Room(int id, int timeLeft, int myMoves = 0, int round = 0) {
    NetworkGameRoomData room;
    room.room_id = id;
    room.hills = {5, 9, 14};
    room.current_round = round;
    // Two rounds go to each hill, so rounds 0 to 5 cover the three hills: round 2 gives index 1
    // and round 5 gives index 2.
    room.current_hill_index = round / 2;
    room.time_left = timeLeft;
    // Anna comes first, so users[1] and the second avatar of a tile are the player's; several
    // tests rely on this order.
    room.users = {User("f-anna", myMoves), User("me", myMoves)};
    return room;
}

std::string ListBody(const std::vector<NetworkGameRoomData>& rooms) {
    NetworkFriendsAllRoomData list;
    list.user_games = rooms;
    return engine::Json::Write(list);
}

// The same list as a value, for handing to the screen without a request.
NetworkFriendsAllRoomData List(std::vector<NetworkGameRoomData> rooms) {
    NetworkFriendsAllRoomData list;
    list.user_games = std::move(rooms);
    return list;
}

// A missing object counts as not shown.
bool Shown(engine::GameObject* o) { return o && o->activeSelf(); }
}  // namespace

class FbGameScreenTest : public OnlineRoomTest {
protected:
    void SetUp() override {
        // Scripted before Boot so that the question for the server time finds its answer.
        server.Script("UserRequests.php?t=19", Reply{200, R"({"server_time":"2026-12-27 05:00:00"})"});
        Boot();
        social = std::make_shared<SocialStandIn>();
        OnlineServices::Install(social);
        driver->engine().LoadScene(kBlank);
        Frames(1);
        // Lets the requests of the start finish, so that they do not run into the test's own.
        Settle();
    }
    void TearDown() override { OnlineServices::Install(nullptr); }
    FbGameCanvasController* Open(const std::vector<NetworkGameRoomData>& rooms) {
        // The reply has to be in place first, because opening the screen asks for the list at
        // once.
        server.Script(kListPath, Reply{200, ListBody(rooms)});
        FbGameCanvasController* screen = FbGameCanvasController::Open();
        Frames(1);
        return screen;
    }
    // Null when the room has no tile, which the tests also use to show that a room was left out.
    FbGameElementController* Tile(FbGameCanvasController* screen, int roomId) {
        for (auto* tile : screen->Tiles())
            if (tile->room.room_id == roomId) return tile;
        return nullptr;
    }
    static bool Fired(FbGameCanvasController* screen, const std::string& trigger) {
        auto& fired = screen->canvasAnimator->fired;
        return std::find(fired.begin(), fired.end(), trigger) != fired.end();
    }
    std::shared_ptr<SocialStandIn> social;
};

TEST_F(FbGameScreenTest, AnEmptyFirstListShowsTheTextALaterListFillsTheGridAndElevenGamesBlockCreating) {
    FbGameCanvasController* screen = Open({});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Requests(kListPath), 1u);
    EXPECT_TRUE(screen->noGamesActive);
    EXPECT_TRUE(Fired(screen, "NoActiveGamesTextFadeIn"));
    EXPECT_TRUE(screen->Tiles().empty());

    std::vector<NetworkGameRoomData> rooms;
    for (int i = 1; i <= 11; ++i) rooms.push_back(Room(i, 4000 + i));
    server.Script(kListPath, Reply{200, ListBody({rooms.begin(), rooms.begin() + 10})});
    // Just past the polling interval of 7.5 seconds, so exactly one more request is due.
    Seconds(7.6f);
    EXPECT_EQ(Requests(kListPath), 2u);
    EXPECT_FALSE(screen->noGamesActive);
    EXPECT_TRUE(Fired(screen, "NoActiveGamesTextFadeOut"));
    EXPECT_EQ(screen->Tiles().size(), 10u);
    EXPECT_TRUE(screen->createButton->interactable) << "with ten an eleventh can still be made";

    screen->SetupFbGamesListPanel(List(rooms));
    EXPECT_FALSE(screen->createButton->interactable);
    // Enabling by request must not override the limit: with eleven games listed the button stays
    // off until a shorter list comes.
    screen->EnableCreateButton();
    EXPECT_FALSE(screen->createButton->interactable) << "blocked until fewer games";
    screen->SetupFbGamesListPanel(List({rooms.begin(), rooms.begin() + 9}));
    EXPECT_TRUE(screen->createButton->interactable);
    // Removed tiles leave the scene at the end of a frame, so the count is taken after one.
    Frames(1);
    EXPECT_EQ(screen->Tiles().size(), 9u) << "vanished rooms lose their tiles";

    // Rooms without the player make no tile; the empty list brings the text back.
    NetworkGameRoomData strangers = Room(40, 100);
    // The user with an empty id checks that a blank is not taken for the player, whose id is "me".
    strangers.users = {User("f-anna", 0), User("", 0)};
    screen->SetupFbGamesListPanel(List({strangers}));
    Frames(1);
    EXPECT_TRUE(screen->Tiles().empty());
    screen->SetupFbGamesListPanel(List({}));
    EXPECT_TRUE(screen->noGamesActive);
}

TEST_F(FbGameScreenTest, EachLookShowsItsButtonsAndReadyTilesComeFirstByServerTime) {
    NetworkGameRoomData finished = Room(1, 0, 6, 5);
    finished.finished = 1;
    // The player's turn comes when the number of moves equals the round. Two moves in round 1 are
    // one ahead, so this tile waits.
    NetworkGameRoomData waiting = Room(2, 500, 2, 1);  // jumped this series already
    // The next two rooms sit on both sides of a limit of 1800 seconds: 1799 offers the quick jump,
    // 1800 the ordinary one.
    NetworkGameRoomData hurry = Room(3, 1799, 2, 2);
    NetworkGameRoomData calm = Room(4, 1800, 2, 2);
    // Calm is listed before hurry, so the order checked below must come from sorting and not from
    // the list.
    FbGameCanvasController* screen = Open({finished, waiting, calm, hurry});
    ASSERT_EQ(screen->Tiles().size(), 4u);
    struct Case {
        int room;
        bool jump, quickly, done, ready;
        const char* info;
    } cases[] = {{1, false, false, true, false, "The end"},
                 {2, false, false, false, false, "Waiting for the others to jump"},
                 {3, false, true, false, true, "Play on"},
                 {4, true, false, false, true, "Play on"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        FbGameElementController* tile = Tile(screen, c.room);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(Shown(tile->jumpButton), c.jump);
        EXPECT_EQ(Shown(tile->jumpQuicklyButton), c.quickly);
        EXPECT_EQ(Shown(tile->finishedButton), c.done);
        EXPECT_EQ(tile->isGameReadyToJump, c.ready);
        EXPECT_EQ(tile->infoPanelText->text, c.info);
        // The index counts from 0 and the text from 1: room 1 in round 5 has index 2 and reads "3
        // / 3", room 2 in round 1 has index 0 and reads "1 / 3".
        EXPECT_EQ(tile->currentHillText->text, std::to_string(tile->room.current_hill_index + 1) + " / 3");
    }
    EXPECT_EQ(Tile(screen, 2)->middlePart->color, FbGameElementController::middlePartDarkColor);
    // Avatars: the player's ring white, a waiting tile's others inactive; Anna's photo, the player's default.
    auto rings = [](FbGameElementController* tile, int i) {
        // For each avatar, image 0 is the photo and image 1 the ring. Passing true includes
        // inactive objects, so the indexes do not shift when something is hidden.
        return tile->players->transform()->GetChild(i)->gameObject()->GetComponentsInChildren<engine::Image>(true);
    };
    EXPECT_EQ(rings(Tile(screen, 2), 1)[1]->color, FbGameElementController::playerImage);
    EXPECT_EQ(rings(Tile(screen, 2), 0)[1]->color, FbGameElementController::friendInactiveImage);
    EXPECT_EQ(rings(Tile(screen, 3), 0)[1]->color, FbGameElementController::friendActiveImage);
    EXPECT_EQ(rings(Tile(screen, 3), 0)[0]->sprite, social->anna);
    EXPECT_EQ(rings(Tile(screen, 3), 1)[0]->sprite, engine::SpriteLibrary::Load("Social/default_photo"));

    std::vector<int> order;
    for (auto* tile : screen->Tiles()) order.push_back(tile->room.room_id);
    // Ready tiles first, 3 with 1799 seconds before 4 with 1800, then the others by the same rule,
    // 1 with 0 before 2 with 500.
    EXPECT_EQ(order, (std::vector<int>{3, 4, 1, 2}));

    // A room whose users grew gets avatars for the new users.
    NetworkGameRoomData grown = calm;
    grown.users.push_back(User("f-jonas", 2));
    screen->SetupFbGamesListPanel(List({finished, waiting, grown, hurry}));
    EXPECT_EQ(Tile(screen, 4)->players->transform()->childCount(), 3);
}

TEST_F(FbGameScreenTest, ALostRoomIsFinalAndATapForgetsItAndFadesTheTileOut) {
    NetworkGameRoomData lost = Room(7, 3000, 1, 1);
    // The second user is the player, so this marks the player's own connection as lost.
    lost.users[1].is_connected = 0;
    FbGameCanvasController* screen = Open({lost});
    FbGameElementController* tile = Tile(screen, 7);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->isPlayerDisqualified);
    EXPECT_TRUE(Shown(tile->disqualificationPanel));
    EXPECT_FALSE(tile->middlePart->gameObject()->activeSelf());
    std::string time = tile->timePanelText->text;
    Seconds(2);
    EXPECT_EQ(tile->timePanelText->text, time) << "no countdown";

    NetworkGameRoomData back = Room(7, 3000, 1, 1);  // the server lists the player connected again
    screen->SetupFbGamesListPanel(List({back}));
    EXPECT_TRUE(tile->isPlayerDisqualified) << "a lost tile stays lost";
    EXPECT_TRUE(Shown(tile->disqualificationPanel));

    // This reference turns false once the object is destroyed, so it can be tested after the fade,
    // when the plain tile pointer must no longer be used.
    engine::Ref<engine::GameObject> object = tile->gameObject();
    server.Script(kForgetPath, Reply{200, R"({"result":1})"});
    tile->OnPanelClick();
    Frames(2);
    ASSERT_EQ(Requests(kForgetPath), 1u);
    EXPECT_NE(server.RequestsTo(kForgetPath)[0].body.find(R"("room_id":7)"), std::string::npos);
    EXPECT_TRUE(object) << "still fading";
    // The fade is over within this time, and the object is destroyed at its end.
    Seconds(0.4f);
    EXPECT_FALSE(object);
    // A tap on a lost tile only forgets the room; it opens no summary.
    EXPECT_TRUE(social->summaries.empty());
}

TEST_F(FbGameScreenTest, TheCountdownDisqualifiesOnTheTileWaitsAtOneSecondAndTakesTheServerTimeOnlyBeyondTwoSeconds) {
    // Three kinds of countdown: the player's turn with 2 seconds left, a room that waits for
    // others with 1 second, and one with time enough to compare with the server.
    FbGameCanvasController* screen = Open({Room(1, 2, 0, 0), Room(2, 1, 1, 0), Room(3, 100, 0, 0)});
    FbGameElementController* turn = Tile(screen, 1);
    FbGameElementController* waiting = Tile(screen, 2);
    FbGameElementController* drift = Tile(screen, 3);
    turn->OnPanelClick();  // the summary is open: it hears of the loss
    // Longer than the 2 seconds of the first room, so its countdown ends here without a new list.
    Seconds(3.2f);
    EXPECT_TRUE(turn->isPlayerDisqualified);
    EXPECT_TRUE(Shown(turn->disqualificationPanel));
    // The tile marks the loss in its own room data, which is what the open summary is then updated
    // with.
    EXPECT_EQ(turn->room.users[1].is_connected, 0);
    EXPECT_EQ(Requests(kForgetPath), 0u) << "without the server";
    EXPECT_EQ(social->updates, std::vector<int>{1});
    EXPECT_EQ(waiting->timePanelText->text, "1 s");
    EXPECT_FALSE(waiting->isPlayerDisqualified);

    int local = drift->timeLeft;
    // If the tile stands at 97, a server time of 99 is within two seconds and ignored, while 100
    // is taken over. These lists hold room 3 alone, so the tiles of rooms 1 and 2 are removed here
    // and their pointers must not be used below.
    screen->SetupFbGamesListPanel(List({Room(3, local + 2, 0, 0)}));
    EXPECT_EQ(drift->timeLeft, local);
    screen->SetupFbGamesListPanel(List({Room(3, local + 3, 0, 0)}));
    EXPECT_EQ(drift->timeLeft, local + 3);
    screen->SetupFbGamesListPanel(List({Room(3, -50, 0, 0)}));
    EXPECT_EQ(drift->timeLeft, 0) << "a negative time reads 0";

    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{3725, "1:02:05"}, {125, "2:05"}, {42, "42 s"}, {90000, "25:00:00"}, {-5, "0 s"}};
    for (const Case& c : cases) EXPECT_EQ(FbGameElementController::FormatTimeLeft(c.seconds), c.text) << c.seconds;
}

TEST_F(FbGameScreenTest, ClosingStopsThePollLeavesTheBackStackAndReopeningUpdatesTheKeptTiles) {
    FbGameCanvasController* screen = Open({Room(1, 4000)});
    FbGameElementController* tile = Tile(screen, 1);
    BackManager* back = Globals::instance()->backManager.get();
    ASSERT_NE(back, nullptr);
    // RegisterObject returns false for an object already on the stack, which makes it a test for
    // being there.
    EXPECT_FALSE(back->RegisterObject(screen)) << "registered while open";
    screen->OnBackAction();  // the back key presses cancel
    EXPECT_FALSE(screen->networkController->Polling());
    EXPECT_TRUE(LastActiveMenu::IsLastActive(LastActiveMenu::Menu::FriendsRivalry));
    EXPECT_TRUE(back->RegisterObject(screen)) << "left the stack";
    // The check above put the screen on the stack when it succeeded, so this takes it off again
    // before the screen is reopened.
    back->UnregisterObject(screen);
    EXPECT_FALSE(screen->cancelButton->interactable);

    // One move in round 0 means the player has jumped, so the kept tile must change from ready to
    // waiting.
    server.Script(kListPath, Reply{200, ListBody({Room(1, 4000, 1, 0)})});
    EXPECT_EQ(FbGameCanvasController::Open(), screen);
    Frames(1);
    EXPECT_EQ(Tile(screen, 1), tile);
    EXPECT_FALSE(tile->isGameReadyToJump) << "updated in place to waiting";
    EXPECT_TRUE(screen->networkController->Polling());

    // A list on its way when the screen closes leaves the closed screen alone.
    screen->OnBackAction();
    back->UnregisterObject(screen);
    server.Script(kListPath, Reply{200, ListBody({Room(1, 4000), Room(2, 4100)})});
    FbGameCanvasController::Open();
    // Closed before a frame has run, so the reply can only arrive at a closed screen; the frames
    // after it give it time to do so.
    screen->OnBackAction();
    Frames(3);
    EXPECT_TRUE(back->RegisterObject(screen)) << "a late list registered the closed screen again";
    back->UnregisterObject(screen);
    // Room 2 is only in the late list, so a tile for it would show that the list had been applied.
    EXPECT_EQ(Tile(screen, 2), nullptr);

    struct Case {
        // The wide screen of 2.056 shrinks the grid to 0.8, while 16:9 and the narrower 1.5 keep
        // the full size.
        float aspect, scale;
    } cases[] = {{2.056f, 0.8f}, {16.0f / 9.0f, 1}, {1.5f, 1}};
    for (const Case& c : cases) EXPECT_NEAR(FbGameCanvasController::GridScale(c.aspect), c.scale, 0.002f) << c.aspect;
}
