#include <chrono>

#include "core/texts/LanguageController.h"
#include "core/ui/BackManager.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "modes/ModesServices.h"
#include "modes/PrizeDataDTO.h"
#include "modes/SummaryScreenInGameControllerFriendsGame.h"
#include "online/GameInfoMultiplayerFriends.h"
#include "online/OnlineRoomFixture.h"
#include "online/OnlineServices.h"
#include "online/SummaryMainMenuController.h"
#include "online/TakenPrizesRecord.h"
#include "social/FbGameCanvasController.h"

using fakes::RoomState;
using fakes::RoomUser;
using NS = NetworkGameState;

namespace {
constexpr int kRoom = 31;

class SocialStandIn : public OnlineServices {
public:
    std::string GetSocialUserId() override { return "fb-ola"; }
    std::string GetSocialUserName() override { return "Ola"; }
    std::string GetFriendName(const std::string& id) override { return id == "fb-kasia" ? "Kasia" : ""; }
    // The join is only noted, so a test can tell both which room was asked for and that it was
    // asked for once.
    void JoinFriendsRoom(const NetworkGameRoomData& room) override { joined.push_back(room.room_id); }
    std::vector<int> joined;
};

class ModesStandIn : public ModesServices {
public:
    int decisions = 0;
    int forgets = 0;
    std::vector<std::string> loads;
    void WhatNext() override { ++decisions; }
    // Reports success without keeping the chest; the prize test counts chests in prizeDataDTO
    // instead.
    bool AddLootBoxToInventory(LootBoxType /*type*/) override { return true; }
    void ForgetFinishedFriendsRoom(engine::GameObject& /*screen*/) override { ++forgets; }
    void StartLoadingCanvasAnimation(const std::string& scene) override { loads.push_back(scene); }
};

// Works on its own copy of the user and returns it. The connected flag matters: a player whose
// flag is 0 counts as disqualified, and the summary closes when that is the local player.
NetworkUser Social(NetworkUser user, const std::string& id) {
    user.facebook_id = id;
    user.is_connected = 1;
    return user;
}

// n jumps of the given points each.
std::vector<std::pair<float, std::string>> Jumps(int n, const char* points = "100.0") {
    return std::vector<std::pair<float, std::string>>(static_cast<size_t>(n), {100.f, points});
}

// Each of Ola's moves is worth 100 points and each of k's 90, so sums tell at once whose moves
// were counted. A hill has two rounds, one per series: round 3 is the second series of the hill
// with index 3 / 2 = 1. A player with as many moves as the round number has still to jump in it;
// one move more means the jump is done.
NetworkGameRoomData Room(int hills, int round, int olaMoves, int kasiaMoves, bool finished = false) {
    std::vector<int> ids{1, 5, 2};
    // Cuts the list to the first hills. Keep the count between 1 and 3, since a larger one would
    // pad the list with hill id 0.
    ids.resize(static_cast<size_t>(hills));
    auto room = RoomState(kRoom, ids,
                          {Social(RoomUser("Ola", Jumps(olaMoves)), "fb-ola"),
                           Social(RoomUser("k", Jumps(kasiaMoves, "90.0")), "fb-kasia")},
                          finished ? NS::Finished : NS::InGame, round, 3600);
    // Keeps the index on a real hill once the rounds run past the end: with 2 hills, round 4 would
    // give 4 / 2 = 2, so the index is held at 1.
    if (round / 2 >= hills) room.current_hill_index = hills - 1;
    return room;
}
}  // namespace

class RoomSummaryTest : public OnlineRoomTest {
protected:
    void SetUp() override {
        Boot();
        social = std::make_shared<SocialStandIn>();
        OnlineServices::Install(social);
        modes = std::make_shared<ModesStandIn>();
        ModesServices::Install(modes);
    }
    void TearDown() override {
        OnlineServices::Install(nullptr);
        ModesServices::Install(nullptr);
    }
    void Open(const NetworkGameRoomData& room) {
        // The callback counts closings, which lets tests check that one close reports once. The
        // pointer is not cleared on closing; the tests recognise a closed summary by its missing
        // panel.
        summary = SummaryMainMenuController::OpenFriendsRoom(room, [this] { ++closed; });
        Frames(40);
    }
    engine::GameObject* Panel() const { return summary ? summary->seriesSummaryPanel.get() : nullptr; }
    engine::GameObject* Proceed() const { return Panel() ? engine::FindDeepChildObject(Panel(), "Proceed") : nullptr; }
    // Shown means interactable here: a button that exists but cannot be pressed is reported as
    // hidden as well.
    bool RightShown() const {
        auto* button = Proceed() ? Proceed()->GetComponent<engine::Button>() : nullptr;
        return button && button->interactable;
    }
    std::string Right() const {
        if (!RightShown()) return "<hidden>";
        auto* text = Proceed()->GetComponentInChildren<engine::Text>(true);
        return text ? text->text : "<none>";
    }
    std::string Named(const char* name) const {
        auto* object = Panel() ? engine::FindDeepChildObject(Panel(), name) : nullptr;
        auto* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : "<none>";
    }
    std::string Title() const {
        auto* screen = summary ? summary->Screen() : nullptr;
        return screen && screen->title ? screen->title->text : "<none>";
    }
    void PressRight() {
        // A failed assertion returns from this helper only, so the calling test goes on and fails
        // at its own next checks.
        ASSERT_TRUE(RightShown());
        // The press is left to a component, and two frames run before the caller reads the result.
        engine::GameObject::Create("Tap")->AddComponent<PressInFrame>()->button = Proceed()->GetComponent<engine::Button>();
        Frames(2);
    }
    // The standings shown, name and points, best first.
    std::vector<std::pair<std::string, float>> Rows() const {
        std::vector<std::pair<std::string, float>> rows;
        if (auto* shown = summary ? summary->Model() : nullptr)
            for (const auto& row : shown->sortPlayersByScore(shown->playersData)) rows.push_back({row->playerName, row->score});
        return rows;
    }
    static std::string Tr(const char* id) { return LanguageController::instance()->GetLocalizedString(id); }

    std::shared_ptr<SocialStandIn> social;
    std::shared_ptr<ModesStandIn> modes;
    SummaryMainMenuController* summary = nullptr;
    int closed = 0;
};

TEST(RoomSummaryPlaces, EqualHillScoresSharePlacesAndAMissingMoveCountsNothing) {
    NetworkGameRoomData room;
    room.users = {RoomUser("a", {{1, "40.0"}, {1, "50.0"}}), RoomUser("b", {{1, "45.0"}, {1, "45.0"}}),
                  RoomUser("c", {{1, "80.0"}}), RoomUser("d", {{1, "70.0"}, {1, "20.0"}, {1, "99.0"}})};
    auto places = SummaryMainMenuController::HillPlaces(room, 0);
    ASSERT_EQ(places.size(), 4u);
    std::vector<std::pair<std::string, int>> got;
    for (const auto& p : places) got.push_back({p.userName, p.position});
    // a, b and d have 90 (d's third move is the next hill's), c lacks its second move: 80.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 1}, {"d", 1}, {"c", 4}}));
    // The second hill takes the moves with index 2 and 3. Only d has one, worth 99, and so leads;
    // players without a move there keep a row with 0 points.
    auto next = SummaryMainMenuController::HillPlaces(room, 1);
    EXPECT_EQ(next.front().userName, "d");
    EXPECT_EQ(next.back().score, 0.f);
}

TEST_F(RoomSummaryTest, TheSummaryOpenedFromTheFriendsGamesScreenTakesTheTapsAboveIt) {
    // The friends-games screen as a tile tap leaves it: shown, under the summary it opens.
    engine::GameObject* screen = engine::Instantiate(FbGameCanvasController::kTemplate);
    ASSERT_TRUE(screen);
    screen->GetComponent<engine::Canvas>()->setEnabled(true);
    screen->GetComponent<engine::CanvasGroup>()->alpha = 1;
    Open(Room(1, 0, 0, 1));
    ASSERT_TRUE(RightShown());
    // Brings the layout up to date first, as the button's corners are read from it next.
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 corners[4];
    Proceed()->rectTransform()->GetWorldCorners(corners);
    engine::Canvas* root = Proceed()->GetComponentInParent<engine::Canvas>()->rootCanvas();
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle of the button.
    engine::Vector2 centre = (root->WorldToScreenPoint(corners[0]) + root->WorldToScreenPoint(corners[2])) * 0.5f;
    engine::GameObject* top = engine::EventSystem::current()->RaycastTop(centre);
    bool onProceed = false;
    // The topmost hit may be a child of the button, such as its label, so the parents are searched
    // too before the button counts as covered.
    for (engine::Transform* t = top ? top->transform() : nullptr; t; t = t->parent()) onProceed |= t->gameObject() == Proceed();
    EXPECT_TRUE(onProceed) << "the turn button is covered by " << (top ? top->name() : std::string("nothing"));
}

TEST_F(RoomSummaryTest, TheLayoutFollowsTheHillAndTheSeries) {
    // The room with three hills holds every id that Room can hand out, so this one check covers
    // the shorter rooms below.
    ASSERT_TRUE(GameInfoMultiplayer::HillsKnown(Room(3, 0, 0, 0)));
    struct Case {
        const char* what;
        int hills, round, ola, kasia;
        bool finished;
        const char* title;
        const char* right;  // text id, or "" when hidden
        bool waits;
    };
    // Ola's moves against the round decide the button: 3 moves in round 3 offer the turn, 4 moves
    // in round 3 wait. Two things override this. When a later hill has just begun (round 2 with 2
    // moves), the second series of the previous hill is shown first, with the button leading on. A
    // finished room never waits, even if it ended before its last hill.
    const Case cases[] = {
        {"first hill, first series, to jump", 2, 0, 0, 1, false, "SeriesSeries1", "FbGame_PlayerTurn", false},
        {"first hill, second series, jumped", 2, 1, 2, 1, false, "SeriesSeries2", "", true},
        {"middle hill, second series, to jump", 3, 3, 3, 3, false, "SeriesSeries2", "FbGame_PlayerTurn", false},
        {"middle hill, first series", 3, 2, 2, 2, false, "SeriesSeries2", "FBSummaryNext", false},
        {"last hill, second series, finished", 2, 3, 4, 4, true, "SeriesSeries2", "FBSummaryNext", false},
        {"last hill, second series, jumped", 2, 3, 4, 3, false, "SeriesSeries2", "", true},
        {"one-hill game, first series", 1, 0, 0, 0, false, "SeriesSeries1", "FbGame_PlayerTurn", false},
        {"last hill of two, first series", 2, 2, 2, 3, false, "SeriesSeries2", "FBSummaryNext", false},
        {"early end", 3, 1, 2, 1, true, "SeriesSeries2", "FBSummaryNext", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(Room(c.hills, c.round, c.ola, c.kasia, c.finished));
        ASSERT_TRUE(Panel());
        EXPECT_EQ(Title(), Tr(c.title));
        EXPECT_EQ(Right(), *c.right ? Tr(c.right) : "<hidden>");
        EXPECT_EQ(Named("MultiPlayerText"), c.waits ? Tr("FBSummaryWaitForOthers") : "");
        auto* back = engine::FindDeepChildObject(Panel(), "BackToMenu");
        EXPECT_EQ(back->GetComponentInChildren<engine::Text>(true)->text, Tr("FBSummaryBack"));
        // The summary object needs some frames to go away. It must be gone before the next case
        // opens its own, or the search by name would find the old one.
        summary->closeClassification();
        Frames(30);
        EXPECT_FALSE(engine::GameObject::Find(GameInfoMultiplayer::kSummaryObject));
    }
    EXPECT_EQ(closed, static_cast<int>(std::size(cases)));
}

TEST_F(RoomSummaryTest, AFastFriendsNewHillJumpWaitsBehindThePreviousHillAndItsClassification) {
    // Third hill, first series: "k" has jumped it already (10 points), Ola has not.
    auto room = Room(3, 4, 4, 5);
    room.users[1].moves.back().SetScore(10);
    Open(room);
    EXPECT_EQ(Named("HillName (1)"), "2 / 3");
    EXPECT_NE(Named("HillName").find(" K "), std::string::npos);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // The second hill's two series; "k"'s new jump would make its 90 + 10.
    EXPECT_EQ(rows[0], (std::pair<std::string, float>{"Ola", 200.f}));
    EXPECT_EQ(rows[1].second, 180.f);
    EXPECT_FALSE(summary->canRefresh);

    // A refresh during the previous hill's view redraws nothing.
    auto later = Room(3, 4, 4, 5);
    // Index 3 is k's second jump on the hill being shown, so a redraw would turn 180 into 90 + 5 =
    // 95.
    later.users[1].moves[3].SetScore(5);
    summary->UpdateScore(later);
    EXPECT_EQ(Rows()[1].second, 180.f);
    EXPECT_EQ(Named("HillName (1)"), "2 / 3");

    // The presses walk from the previous hill to the general classification, then to the new
    // hill's first series, and only the press on the turn button joins the room.
    PressRight();
    EXPECT_EQ(Title(), Tr("GeneralClassification"));
    EXPECT_EQ(Right(), Tr("FBSummaryNext"));
    PressRight();
    EXPECT_EQ(Title(), Tr("SeriesSeries1"));
    EXPECT_EQ(Right(), Tr("FbGame_PlayerTurn"));
    PressRight();
    EXPECT_EQ(social->joined, std::vector<int>{kRoom});
}

TEST_F(RoomSummaryTest, RefreshesRedrawTheSeriesOrAdvanceOneHill) {
    Open(Room(2, 1, 1, 2));
    EXPECT_EQ(Right(), Tr("FbGame_PlayerTurn"));
    // Same round, but Ola now has 2 moves instead of 1, so the turn button gives way to waiting.
    // The back button changes its label too: a freshly opened summary shows FBSummaryBack even
    // while waiting.
    summary->UpdateScore(Room(2, 1, 2, 2));
    EXPECT_EQ(Named("MultiPlayerText"), Tr("FBSummaryWaitForOthers"));
    auto* back = engine::FindDeepChildObject(Panel(), "BackToMenu");
    EXPECT_EQ(back->GetComponentInChildren<engine::Text>(true)->text, Tr("PausePanelMenuButton"));

    // A new even round: the second hill begins, laid out afresh behind the first hill's classification.
    summary->UpdateScore(Room(2, 2, 2, 2));
    EXPECT_EQ(summary->Model()->currentHill, 1);
    // The finished hill adds one entry to the hill results. Ola's 200 points against 180 give the
    // first place.
    ASSERT_EQ(summary->Model()->playersWinHill.size(), 1u);
    EXPECT_EQ(summary->Model()->playersWinHill[0].place, 1);
    EXPECT_EQ(Right(), Tr("FBSummaryNext"));
    EXPECT_EQ(summary->lastRound, 2);
}

TEST_F(RoomSummaryTest, ADisqualifiedPlayerIsClosedOutButAnEmptyIdMatchesNobody) {
    Open(Room(2, 1, 1, 2));
    auto room = Room(2, 1, 1, 2);
    room.users[1].facebook_id = "";
    room.users[1].is_connected = 0;
    struct NoId : SocialStandIn {
        std::string GetSocialUserId() override { return ""; }
    };
    // Now the local player's id is empty, as is that of the disconnected k. If empty ids were
    // compared like others, k's flag could be taken for the local player's and close the summary.
    OnlineServices::Install(std::make_shared<NoId>());
    room.users[0].facebook_id = "";
    summary->UpdateScore(room);
    EXPECT_TRUE(Panel());
    OnlineServices::Install(social);
    room = Room(2, 1, 1, 2);
    room.users[0].is_connected = 0;
    summary->UpdateScore(room);
    // Closing takes the panel away within the UpdateScore call; no frame has run in between.
    EXPECT_FALSE(Panel());
    EXPECT_EQ(closed, 1);
}

TEST_F(RoomSummaryTest, FocusLostFiveSecondsClosesAndTheBackKeyToo) {
    auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::local_days{std::chrono::days{20000}});
    // The clock reads the local variable by reference, so adding to it moves the time the summary
    // sees.
    DeviceClock::Set([&now] { return now; });
    Open(Room(2, 0, 0, 0));
    summary->OnApplicationFocus(false);
    now += std::chrono::seconds(4);
    summary->OnApplicationFocus(true);
    EXPECT_TRUE(Panel());
    summary->OnApplicationFocus(false);
    // Exactly 5 seconds are enough to close, while the 4 seconds before were not.
    now += std::chrono::seconds(5);
    summary->OnApplicationFocus(true);
    EXPECT_FALSE(Panel());

    Open(Room(2, 0, 0, 0));
    ASSERT_TRUE(Panel());
    Globals::instance()->backManager->InvokeBackAction();
    EXPECT_FALSE(Panel());
    // The panel goes at once with the back key, but the summary object itself only after some
    // frames.
    Frames(30);
    EXPECT_FALSE(engine::GameObject::Find(GameInfoMultiplayer::kSummaryObject));
    EXPECT_EQ(closed, 2);
}

TEST_F(RoomSummaryTest, ThePrizeRoadBuildsTheRecordOnceAndASecondAwardIsRefused) {
    Open(Room(2, 3, 4, 4, true));
    PressRight();  // the general classification
    EXPECT_EQ(Title(), Tr("GeneralClassification"));
    EXPECT_TRUE(summary->gameEnded);
    PressRight();
    EXPECT_EQ(modes->decisions, 1);
    EXPECT_EQ(modes->loads, std::vector<std::string>{"PrizeScene"});
    auto prizes = Globals::instance()->prizeDataDTO;
    ASSERT_TRUE(prizes);
    EXPECT_EQ(prizes->prizesLootBoxes.size(), 1u);  // Ola won: the common chest
    ASSERT_FALSE(prizes->players.empty());
    EXPECT_EQ(prizes->players[0]->EntityName(), "Ola");
    // The room is marked as taken on this first pass; the mark is what refuses the award further
    // down.
    EXPECT_TRUE(TakenPrizesRecord::RoomTaken(kRoom));

    // The forget was lost and the room shows finished again: no second prize, the forget goes again.
    Globals::instance()->prizeDataDTO = nullptr;
    summary->closeClassification();
    Frames(30);
    Open(Room(2, 3, 4, 4, true));
    PressRight();
    PressRight();
    EXPECT_EQ(modes->decisions, 1);
    EXPECT_FALSE(Globals::instance()->prizeDataDTO);
    // This is the total over both passes, so the first award did not call
    // ForgetFinishedFriendsRoom; only the refused one does, and it closes the summary as well.
    EXPECT_EQ(modes->forgets, 1);
    EXPECT_FALSE(Panel());
}

TEST(TakenPrizes, ABrokenRecordReadsEmptyAndIsReplaced) {
    testing_support::TempFolder folder;
    ASSERT_TRUE(engine::DataFolder::WriteText(TakenPrizesRecord::kFileName, "{not json"));
    EXPECT_FALSE(TakenPrizesRecord::RoomTaken(4));
    // The first number is the room and the second the tournament. They are kept apart: 9 is taken
    // as a tournament, while 4 is taken only as a room.
    TakenPrizesRecord::MarkTaken(4, 9);
    EXPECT_TRUE(TakenPrizesRecord::RoomTaken(4));
    EXPECT_TRUE(TakenPrizesRecord::TournamentTaken(9));
    EXPECT_FALSE(TakenPrizesRecord::TournamentTaken(4));
}

TEST_F(RoomSummaryTest, TheStaticViewShowsThePreviousHillUntilTheCurrentOneBeginsOnItsOwnCopy) {
    NetworkOnlineTournament tournament;
    tournament.id = 7;
    auto now = DeviceClock::LocalNow();
    auto at = [&](int minutes) {
        // Start and end are equal, and all times are counted from one reading of the clock, so the
        // series keep their distances exactly.
        NetworkOnlineTournamentsSeriesTimes series;
        series.startTime = DeviceClock::Format(now + std::chrono::minutes(minutes));
        series.endTime = series.startTime;
        return series;
    };
    // Two series belong to each hill, so the hill with index 1 starts at entry 1 * 2 = 2, which is
    // 60 minutes ahead.
    tournament.series_times = {at(-120), at(-60), at(60), at(120)};  // the second hill begins in an hour
    holder->playerData.playerName = "Ola";
    auto* holderObject = engine::GameObject::Create("Standings");
    auto* standings = holderObject->AddComponent<SummaryMainMenuControllerStaticOnlineTournament>();
    standings->SetTournamentData(tournament);
    auto room = Room(2, 2, 2, 2);
    standings->showSummary(room);
    // The fixture's helpers read through this pointer, so they work on the static view as well.
    summary = standings;
    Frames(40);
    EXPECT_TRUE(standings->modifiedCurrentHill);
    EXPECT_EQ(standings->Model()->currentHill, 0);
    EXPECT_EQ(Right(), Tr("FBSummaryNext"));
    PressRight();
    EXPECT_EQ(Title(), Tr("GeneralClassification"));
    EXPECT_EQ(Right(), "<hidden>");
    // A refresh with the same room must not bring the button back after the classification has
    // been reached.
    standings->UpdateScore(room);
    EXPECT_EQ(Right(), "<hidden>");  // once
    // The view stepped back to hill 0 in its own copy; the caller's room still says 1.
    EXPECT_EQ(room.current_hill_index, 1);

    // A schedule shorter than the hills counts the hill as begun.
    tournament.series_times.resize(2);
    standings->SetTournamentData(tournament);
    EXPECT_FALSE(standings->ModifyGameRoomIfIsNotCurrentHillBegin(room));
    EXPECT_EQ(room.current_hill_index, 1);
}
