// The friends-game creation panel as a player uses it: the create button of the friends-games
// screen, taps on the friends' rows, the hill slots and the picker, and start against the loopback
// fake; the social network's friends are those of the game's own controller.
#include <nlohmann/json.hpp>

#include "core/state/Globals.h"
#include "engine/anim/Animator.h"
#include "engine/io/Json.h"
#include "engine/io/Utf8.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "economy/NoFreeLootBoxSlotsMessage.h"
#include "game/GameMenuServices.h"
#include "jump/hill/HillsManager.h"
#include "online/GameInfoMultiplayerFriends.h"
#include "online/OnlineRoomFixture.h"
#include "social/FacebookController.h"
#include "social/FbGameCanvasController.h"
#include "social/FriendsGameControllerNetwork.h"
#include "social/FriendsGameInvitePlayersController.h"
#include "social/FriendsList.h"

using Reply = fakes::FakeGameServer::Reply;

namespace {
constexpr const char* kCreatePath = "GameRequest.php?t=4";
constexpr const char* kListPath = "GameRequest.php?t=5";
// The answer to an accepted creation: room 77 with the player "me" and friend "f0", and hill 12
// twice in the list. The joining test looks for room_id 77 in the game info built from it.
constexpr const char* kRoom = R"({"room_id":77,"users":[{"name":"OLA","facebook_id":"me","is_connected":1},)"
                              R"({"name":"ANNA","facebook_id":"f0","is_connected":1}],"current_hill":12,"hills":[12,57,12],)"
                              R"("started":1,"time_left":86400,"game_state":3})";

// A menu service that refuses each loot box, which is the condition for the warning shown before a
// creation. The one test that needs it installs it after Boot.
struct FullSlots : GameMenuServices {
    bool CanAddLootBoxToInventory() override { return false; }
};

using Colors = FriendsList::Colors;
// Float channels are compared within 1e-4 rather than exactly. Alpha counts too, so two colours
// that differ only in transparency are not the same.
bool Same(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f && std::abs(a.a - b.a) < 1e-4f;
}
}  // namespace

// Drives the panel by simulated fingers and real frames. A test fills the friends list first, then
// calls OpenPanel, and only then may use the row, slot and start helpers, because these read
// pointers that OpenPanel sets. Creation requests are read back from the fake server through
// Created.
class FriendsGameCreationTest : public OnlineRoomTest {
protected:
    void SetUp() override {
        // Both replies are scripted before Boot, so they are in place for a request made at
        // start-up as well as for the room list of the friends-games screen.
        server.Script("UserRequests.php?t=19", Reply{200, R"({"server_time":"2026-12-27 05:00:00"})"});
        server.Script(kListPath, Reply{200, R"({"user_games":[]})"});
        Boot();
        engine::Screen::SetSize(1280, 720);
        social = FacebookController::instance();
        // The social id "me" differs from the "f0", "f1" ids that Friends hands out, so the player
        // can't be mistaken for one of the invited.
        social->currentUser->userId = "me";
        social->currentUser->userName = "Ola";
        driver->engine().LoadScene(kBlank);
        Frames(1);
        Settle();
    }
    void TearDown() override {
        // The installed service and the static hill list outlive a test. Without these two calls
        // FullSlots, or the sprite name changed in the picker test, would carry over into the next
        // one.
        MenuServices::Install(nullptr);
        HillsManager::Reset();
    }
    // Friends "f0", "f1", ... with these names; every photo in unless `downloaded` is false.
    void Friends(std::vector<std::string> names, bool downloaded = true) {
        // Ids go on from the present list size, so a second call doesn't repeat them: with two
        // friends already in the list the next one is "f2".
        int n = static_cast<int>(social->facebookFriendsList.size());
        for (const std::string& name : names) {
            auto user = std::make_shared<FacebookUser>();
            user->userId = "f" + std::to_string(n++);
            user->userName = name;
            // Set on each friend whatever `downloaded` says; that parameter changes only the flag
            // of the whole list below.
            user->photoDownloaded = true;
            social->facebookFriendsList.push_back(user);
        }
        social->isFriendsListDownloaded = downloaded;
    }
    // The friends-games screen, then its create button.
    FbGameCanvasController* OpenPanel() {
        screen = FbGameCanvasController::Open();
        Frames(2);
        EXPECT_TRUE(screen->createButton->interactable);
        Tap(screen->createButton->gameObject());
        // Taps are aimed at where an object is at that moment, so the panel is given half a second
        // to come in before a test touches its rows or slots.
        Seconds(0.5f);
        friends = screen->friendsList;
        hills = screen->hillsController;
        return screen;
    }
    // Canvases are updated first, so that the corners reflect the latest layout. Corners 0 and 2
    // lie opposite each other and their mean is the centre: (100, 50) and (300, 90) give (200,
    // 70).
    static engine::Vector2 CentreOf(const engine::GameObject* o) {
        engine::Canvas::ForceUpdateCanvases();
        engine::Vector3 c[4];
        o->rectTransform()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // A finger down and up on the object, frame by frame without waiting for the server.
    void Tap(const engine::GameObject* o, bool settle = true) {
        // A fatal assertion leaves only this helper, not the calling test, so a missing object is
        // reported and the test runs on without the tap.
        ASSERT_NE(o, nullptr);
        driver->Press(0, CentreOf(o));
        // Finger down and finger up each get a frame of their own, so the press is processed
        // before the release. With `settle` false a bare driver frame runs, which lets a second
        // tap arrive while a request is still unanswered.
        settle ? Frames(1) : driver->Frame();
        driver->Release(0);
        settle ? Frames(1) : driver->Frame();
    }
    Friend* Row(int i) { return friends->Rows().at(i); }
    void TapRow(int i) { Tap(Row(i)->gameObject()); }
    std::string Count() { return engine::GetComponentFromNamedChild<engine::Text>(screen->gameObject(), "ChosenNumber")->text; }
    // Both conditions are needed: the start button can be hidden while the grid is shown, and it
    // can be visible but disabled while a friend or a hill is lacking. activeInHierarchy also
    // notices a hidden parent.
    bool StartUsable() { return screen->startButton->gameObject()->activeInHierarchy() && screen->startButton->interactable; }
    // A slot tapped, then a hill card of the picker.
    void Choose(int slot, const std::string& hill) {
        Tap(hills->SlotObject(slot));
        Seconds(0.3f);
        ASSERT_TRUE(hills->ChooserShown());
        // Picker cards are named after their hill id, so "12" finds the card of hill 12. The wait
        // before it lets the picker come in, the one after it lets the picker leave before the
        // next tap.
        Tap(engine::FindDeepChildObject(hills->ChooserContent(), hill));
        Seconds(0.4f);
    }
    void Delete(int slot) {
        // Slots use the same child names, so the search starts at the slot's own object to reach
        // its button and not a neighbour's.
        Tap(engine::FindDeepChildObject(hills->SlotObject(slot), "DeleteButton"));
        Seconds(0.3f);
    }
    // A slot's picture object is there even when the slot is empty; whether it is active tells if
    // a hill is set.
    bool SlotFilled(int slot) { return engine::FindDeepChildObject(hills->SlotObject(slot), "Image")->activeSelf(); }
    // The text colour is compared with the inactive colour of the row's own scheme, since rows
    // alternate. Row 5 is odd and therefore white, so it is greyed when its text has the
    // whiteInactive colour.
    bool Greyed(int i) {
        Friend* row = Row(i);
        const Colors& inactive = row->colors == FriendsList::ColorScheme::WHITE ? FriendsList::whiteInactive : FriendsList::blueInactive;
        return Same(row->GetComponentInChildren<engine::Text>()->color, inactive.text);
    }
    // One parsed body for each creation request received so far, so the size of the result is the
    // number of creations sent. A body that isn't JSON makes parse throw and fails the test.
    std::vector<nlohmann::json> Created() {
        std::vector<nlohmann::json> bodies;
        for (const auto& r : server.RequestsTo(kCreatePath)) bodies.push_back(nlohmann::json::parse(r.body));
        return bodies;
    }

    // Borrowed pointers, none owned here. `social` is set in SetUp, the other three stay null
    // until OpenPanel has run.
    FacebookController* social = nullptr;
    FbGameCanvasController* screen = nullptr;
    FriendsList* friends = nullptr;
    FriendsGameInvitePlayersController* hills = nullptr;
};

TEST_F(FriendsGameCreationTest, RowsShowTheFriendsInAlternateColoursWithTheDefaultPhotoAndCutLongNames) {
    // The third name is both too long for the row and full of two-byte letters, so a cut made by
    // bytes could split a letter.
    Friends({"Anna", "Jonas", "Katarzyna Wiśniewska-Grabowska-Zielińska", "Ola"});
    // Only friend 1 gets a picture. The others keep none, which gives the photo checks below one
    // row of each kind.
    social->facebookFriendsList[1]->userPhoto = engine::SpriteLibrary::Load("Social/record_icon");
    OpenPanel();
    ASSERT_EQ(friends->Rows().size(), 4u);
    // The player takes one of the six places, so the count starts at 1 with nobody invited.
    EXPECT_EQ(Count(), "1 / 6");
    EXPECT_FALSE(StartUsable());
    EXPECT_FALSE(screen->createButton->gameObject()->activeSelf()) << "start takes the create button's place";
    EXPECT_TRUE(engine::FindDeepChildObject(friends->gameObject(), FriendsList::kInviteName));
    EXPECT_FALSE(engine::FindDeepChildObject(friends->gameObject(), FriendsList::kFakeFriendsName));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Friend* row = Row(i);
        EXPECT_EQ(row->colors, i % 2 ? FriendsList::ColorScheme::WHITE : FriendsList::ColorScheme::BLUE);
        const Colors& scheme = i % 2 ? FriendsList::whiteActive : FriendsList::blueActive;
        EXPECT_TRUE(Same(row->GetComponent<engine::Image>()->color, scheme.background));
        EXPECT_TRUE(row->addButton->activeSelf());
        EXPECT_FALSE(row->addedButton->activeSelf());
    }
    // Image 0 in the row is its own background, so the photo is image 1. The argument `true`
    // includes inactive children, which keeps the index independent of what is shown.
    auto photo = [&](int i) { return Row(i)->gameObject()->GetComponentsInChildren<engine::Image>(true)[1]->sprite; };
    EXPECT_EQ(photo(0), engine::SpriteLibrary::Load(FriendsList::kDefaultPhoto)) << "no photo: the default picture";
    EXPECT_EQ(photo(1), social->facebookFriendsList[1]->userPhoto);
    auto name = [&](int i) { return Row(i)->GetComponentInChildren<engine::Text>()->text; };
    EXPECT_EQ(name(0), "Anna");
    std::string cut = name(2);
    ASSERT_NE(cut, social->facebookFriendsList[2]->userName);
    // The ellipsis is one character but three bytes in UTF-8, hence the 3 in this check and in the
    // prefix check below.
    EXPECT_EQ(cut.substr(cut.size() - 3), "\u2026");
    EXPECT_TRUE(engine::Utf8::IsValid(cut)) << "cut between whole characters";
    // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
    // text before the ellipsis is an unchanged start of the full name.
    EXPECT_EQ(social->facebookFriendsList[2]->userName.rfind(cut.substr(0, cut.size() - 3), 0), 0u);
}

TEST_F(FriendsGameCreationTest, RowsWaitForThePhotosAndNoFriendsShowTheEmptyListPanel) {
    Friends({}, false);
    // Counted before the panel opens, so the test can show that opening adds exactly one listener
    // and that the count returns to this value once the event has run.
    size_t listeners = social->OnFriendsPhotosDownloaded.Count();
    OpenPanel();
    engine::GameObject* spinner = engine::FindDeepChildObject(screen->gameObject(), "LoadingIndicatorDark");
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->activeSelf()) << "waiting for the friends";
    EXPECT_EQ(social->OnFriendsPhotosDownloaded.Count(), listeners + 1);

    // The flag goes up before the event is raised, so a listener that reads it finds the list
    // complete.
    social->isFriendsListDownloaded = true;
    social->OnFriendsPhotosDownloaded.Invoke();
    Frames(1);
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_EQ(social->OnFriendsPhotosDownloaded.Count(), listeners) << "the listener goes when it has run";
    EXPECT_TRUE(engine::FindDeepChildObject(friends->gameObject(), FriendsList::kFakeFriendsName));
    EXPECT_TRUE(friends->Rows().empty());
    // With a hill chosen, the missing friend is the only thing that can keep start disabled.
    Choose(0, "12");
    EXPECT_FALSE(StartUsable()) << "nobody to invite";
}

TEST_F(FriendsGameCreationTest, FiveFriendsFillTheGameGreyTheOthersAndRemovingOneFreesThem) {
    Friends({"Anna", "Jonas", "Kasia", "Matti", "Lukas", "Sakura"});
    OpenPanel();
    // The hill comes first, so that from here on the state of start depends on the friends alone.
    Choose(0, "12");
    // Five friends and the player make six, the limit. That turns row 5 grey, the only one not
    // invited.
    for (int i = 0; i < 5; ++i) TapRow(i);
    EXPECT_EQ(Count(), "6 / 6");
    EXPECT_TRUE(Row(4)->addedButton->activeSelf());
    EXPECT_FALSE(Row(4)->addButton->activeSelf());
    EXPECT_TRUE(Greyed(5));
    EXPECT_FALSE(Greyed(0)) << "invited rows keep their colours";
    EXPECT_TRUE(Same(Row(5)->addButton->GetComponent<engine::Image>()->color, FriendsList::whiteInactive.addButton));

    TapRow(5);
    EXPECT_EQ(Count(), "6 / 6") << "a greyed row takes no tap";
    EXPECT_FALSE(Row(5)->added);
    EXPECT_EQ(friends->GetInvitedFriends(), (std::vector<std::string>{"f0", "f1", "f2", "f3", "f4"}));

    TapRow(2);
    EXPECT_EQ(Count(), "5 / 6");
    EXPECT_FALSE(Greyed(5));
    EXPECT_FALSE(Greyed(2));
    TapRow(5);
    EXPECT_EQ(Count(), "6 / 6");
    // Invitations keep the order of the taps: removing f2 closes its gap and f5 joins at the end,
    // not at its place in the list.
    EXPECT_EQ(friends->GetInvitedFriends(), (std::vector<std::string>{"f0", "f1", "f3", "f4", "f5"}));
    EXPECT_TRUE(StartUsable());
}

TEST_F(FriendsGameCreationTest, StartNeedsAFriendAndAHill) {
    Friends({"Anna", "Jonas"});
    OpenPanel();
    TapRow(0);
    EXPECT_FALSE(StartUsable()) << "no hill yet";
    // Slot 2 is filled while 0 and 1 are empty, so start needs some hill and not the first slot.
    Choose(2, "5");
    EXPECT_TRUE(StartUsable());
    TapRow(0);
    EXPECT_EQ(Count(), "1 / 6");
    EXPECT_FALSE(StartUsable()) << "the last friend gone, hills or not";

    TapRow(1);
    EXPECT_TRUE(StartUsable());
    Choose(4, "9");
    // Hills are in slots 2 and 4 here. Deleting them one at a time separates "one left" from "none
    // left", and only the second disables start.
    Delete(2);
    EXPECT_TRUE(StartUsable()) << "one hill is left";
    EXPECT_FALSE(SlotFilled(2));
    Delete(4);
    EXPECT_FALSE(StartUsable()) << "every slot empty";
    EXPECT_FALSE(hills->AreHillsReady());
    Choose(1, "16");
    EXPECT_TRUE(StartUsable()) << "a hill again with a friend invited";
}

TEST_F(FriendsGameCreationTest, BackToTheGridAndReopeningStartsAfreshWithEmptySlots) {
    Friends({"Anna", "Jonas", "Kasia", "Matti", "Lukas", "Sakura"});
    OpenPanel();
    // The game is filled to the limit so that reopening has to undo the greying of row 5 as well
    // as the five invitations.
    for (int i = 0; i < 5; ++i) TapRow(i);
    Choose(0, "12");
    Choose(3, "15");
    ASSERT_TRUE(Greyed(5));
    // The pointer stays usable across closing and reopening because the panel is deactivated, not
    // destroyed.
    engine::GameObject* panel = hills->gameObject();

    Tap(screen->cancelButton->gameObject());  // back to the grid, not to the rivalry menu
    Seconds(0.6f);
    EXPECT_FALSE(panel->activeSelf()) << "deactivated at the end of its move-out";
    EXPECT_TRUE(screen->createButton->gameObject()->activeSelf());
    EXPECT_FALSE(screen->startButton->gameObject()->activeSelf());
    EXPECT_TRUE(screen->networkController->Polling()) << "still on the friends-games screen";

    Tap(screen->createButton->gameObject());
    Seconds(0.5f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Count(), "1 / 6");
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(Greyed(i)) << i;
        EXPECT_FALSE(Row(i)->added) << i;
        EXPECT_TRUE(Row(i)->addButton->activeSelf()) << i;
    }
    for (int slot = 0; slot < FriendsGameInvitePlayersController::kSlots; ++slot) EXPECT_FALSE(SlotFilled(slot)) << slot;
    // Checked beside the pictures, since a slot could look empty while its hill id was still kept
    // and would then be sent.
    EXPECT_TRUE(hills->GetHillsID().empty());
    EXPECT_FALSE(StartUsable());
    EXPECT_EQ(friends->Rows().size(), 6u) << "rows are built once";

    // The back key leaves the picker first, then the panel.
    Tap(hills->SlotObject(1));
    Seconds(0.3f);
    ASSERT_TRUE(hills->ChooserShown());
    driver->BackKey();
    Seconds(0.4f);
    EXPECT_FALSE(hills->ChooserShown());
    EXPECT_TRUE(panel->activeSelf());
    driver->BackKey();
    Seconds(0.6f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(screen->createButton->gameObject()->activeSelf());
}

TEST_F(FriendsGameCreationTest, TheBodyListsTheHillsInSlotOrderADoubleTapSendsOneAndTheRoomIsJoined) {
    server.Script(kCreatePath, Reply{200, kRoom, "application/json", 0.3});
    Friends({"Anna", "Jonas", "Kasia"});
    OpenPanel();
    // Row 2 is tapped before row 0, so the expected ["f2","f0"] tells the order of taps from the
    // order of rows.
    TapRow(2);
    TapRow(0);
    // Slots are filled in the order 3, 0, 1. The body must follow the slots instead: slot 0 gives
    // 3, slots 1 and 3 give 12, and the empty slot 2 leaves no gap, hence [3,12,12].
    Choose(3, "12");
    Choose(0, "3");
    Choose(1, "12");
    // The capture has to exist before the tap, because the lines it checks are logged while the
    // creation is being sent.
    engine::LogCapture log;
    Tap(screen->startButton->gameObject(), false);
    EXPECT_FALSE(screen->startButton->interactable) << "until the answer";
    Tap(screen->startButton->gameObject(), false);
    Settle();
    Frames(2);
    ASSERT_EQ(Created().size(), 1u) << "a double tap makes one room";
    nlohmann::json body = Created()[0];
    EXPECT_EQ(body["hills"], nlohmann::json::parse("[3,12,12]")) << "slot order, a hill twice";
    EXPECT_EQ(body["invited_friends"], nlohmann::json::parse(R"(["f2","f0"])"));
    // The request names the player by this id, not by the social id "me" set in SetUp.
    EXPECT_EQ(body["user_id"], "123");
    EXPECT_TRUE(log.Contains("start fbgame"));
    // One line for each filled slot, so hill 12 is logged twice.
    EXPECT_EQ(log.Count("fb hill id: "), 3);
    auto* game = dynamic_cast<GameInfoMultiplayerFriends*>(Globals::instance()->gameInfo.get());
    ASSERT_NE(game, nullptr) << "the player jumps the new room";
    EXPECT_EQ(game->orginalgameRoomData.room_id, 77);
    // Bounded at 240 frames, so a room scene that doesn't load ends in the failed expectation
    // below and not in an endless loop.
    for (int i = 0; i < 240 && driver->engine().activeScene().name != FriendsGameControllerNetwork::kRoomScene; ++i) driver->Frame();
    EXPECT_EQ(driver->engine().activeScene().name, FriendsGameControllerNetwork::kRoomScene);
}

TEST_F(FriendsGameCreationTest, ARefusedCreationLetsStartBeTappedAgainAndNothingIsSentWithoutAFriendOrAHill) {
    // The refusal comes with HTTP status 200, so it can be recognised only by the negative result
    // in the body.
    server.Script(kCreatePath, Reply{200, R"({"result":-1})"});
    Friends({"Anna"});
    OpenPanel();
    // Called directly, because the disabled button would swallow a tap. The first call has neither
    // friend nor hill, the second has a friend but no hill; neither may reach the server.
    screen->StartNewFBGame();
    TapRow(0);
    screen->StartNewFBGame();
    EXPECT_TRUE(Created().empty()) << "no hill";
    Choose(0, "12");
    Tap(screen->startButton->gameObject());
    Frames(2);
    EXPECT_EQ(Created().size(), 1u);
    EXPECT_TRUE(screen->startButton->interactable) << "the refusal is answered";
    EXPECT_FALSE(screen->createButton->interactable);
}

TEST_F(FriendsGameCreationTest, FullSlotsWarnOnceItsPlayCreatesAndLaterStartsCreateAtOnce) {
    // A refused creation keeps the player on this screen, so the same test can start a second time
    // instead of moving on to the room.
    server.Script(kCreatePath, Reply{200, R"({"result":-1})"});
    MenuServices::Install(std::make_shared<FullSlots>());
    Friends({"Anna"});
    OpenPanel();
    TapRow(0);
    Choose(0, "12");
    Tap(screen->startButton->gameObject());
    Frames(2);
    engine::GameObject* warning = engine::GameObject::Find(NoFreeLootBoxSlotsMessage::kObjectName);
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(Created().empty());
    // The warning is remembered in the player data, which is what lets the second start below pass
    // without it.
    EXPECT_TRUE(holder->playerData.noFreeLootBoxMessageShown);
    EXPECT_TRUE(screen->startButton->interactable);
    Seconds(0.4f);
    Tap(engine::FindDeepChildObject(warning, "NoFreeSlotsPlayButton"));
    Seconds(0.5f);
    EXPECT_EQ(Created().size(), 1u) << "its play creates the game";
    EXPECT_FALSE(engine::GameObject::Find(NoFreeLootBoxSlotsMessage::kObjectName));

    screen->OnStartNewFBGame();  // the refusal's pop-up covers the panel now
    Frames(2);
    // FullSlots is still installed and still refuses, so it is the remembered warning, not a freed
    // slot, that lets this request through.
    EXPECT_EQ(Created().size(), 2u) << "warned once: at once";
    EXPECT_FALSE(engine::GameObject::Find(NoFreeLootBoxSlotsMessage::kObjectName));
}

TEST_F(FriendsGameCreationTest, ThePickerOffersEveryStoryHillButTheInitialOneAndAMissingPictureDrawsThePlaceholder) {
    Friends({"Anna"});
    OpenPanel();
    engine::GameObject* content = hills->ChooserContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->transform()->childCount(), 26);
    int cards = 0;
    for (engine::Transform* group : content->transform()->children())
        cards += engine::FindDeepChildObject(group->gameObject(), "Grid")->transform()->childCount();
    // 26 groups of nine cards would make 234. Hill 0 is left out, so 233 remain.
    EXPECT_EQ(cards, 26 * 9 - 1);
    EXPECT_EQ(engine::FindDeepChildObject(content, "0"), nullptr) << "hill 0 is never offered";
    EXPECT_EQ(engine::GetComponentFromNamedChild<engine::Text>(engine::FindDeepChildObject(content, "12"), "HillKPoint")->text,
              "K " + std::to_string(HillsManager().GetHill(12)->constructionPoint));

    // The list is static and shared, so the changed sprite name is seen by the panel already open.
    // TearDown resets it.
    for (Hill& hill : HillsManager::hills)
        if (hill.id == 40) hill.sprite = "no_such_picture";
    engine::LogCapture log;
    // ChooseHill fills the slot that slotId names. Setting it here takes the place of tapping the
    // slot and opening the picker.
    hills->slotId = 2;
    hills->ChooseHill("40");
    hills->slotId = 3;
    hills->ChooseHill("40");
    auto* picture = engine::FindDeepChildObject(hills->SlotObject(2), "Image")->GetComponent<engine::Image>();
    EXPECT_EQ(picture->sprite, engine::SpriteLibrary::Placeholder());
    // Slots 2 and 3 both ask for the missing picture, but the name appears in the log once.
    EXPECT_EQ(log.Count("no_such_picture"), 1) << "logged once";
    // An id that isn't a number must change nothing, so both earlier choices are still listed.
    hills->ChooseHill("x");
    EXPECT_EQ(hills->GetHillsID(), (std::vector<std::string>{"40", "40"})) << "a bad id leaves the slots";
}
