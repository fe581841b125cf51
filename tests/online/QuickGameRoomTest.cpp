#include "core/progress/PlayerExp.h"
#include "engine/scene/Engine.h"
#include "engine/input/Input.h"
#include "jump/jumper/JumperInputController.h"
#include "jump/competition/JumpSummary.h"
#include "core/ui/CenterPanelManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "jump/jumper/JumperController.h"
#include "modes/SummaryScreenInGameControllerFastGame.h"
#include "modes/SummaryScreenInGameGUI.h"
#include "modes/PrizeDataDTO.h"
#include "online/OnlineRoomFixture.h"

using fakes::RoomState;
using fakes::RoomUser;
using NS = NetworkGameState;

namespace {
constexpr int kRoom = 7;
const std::vector<int> kHills{1, 5};

SummaryScreenInGameControllerFastGame* Screen() {
    return engine::FindObjectOfType<SummaryScreenInGameControllerFastGame>(true);
}
SummaryScreenInGameGUI* Standings() { return engine::FindObjectOfType<SummaryScreenInGameGUI>(true); }
bool ButtonOn(const char* name) {
    auto* summary = engine::GameObject::Find(GameInfoMultiplayer::kSummaryObject);
    auto* button = summary ? engine::GetComponentFromNamedChild<engine::Button>(summary, name) : nullptr;
    return button && button->enabled() && button->gameObject()->activeInHierarchy();
}
void Press(const char* name) {
    auto* summary = engine::GameObject::Find(GameInfoMultiplayer::kSummaryObject);
    auto* button = summary ? engine::GetComponentFromNamedChild<engine::Button>(summary, name) : nullptr;
    ASSERT_NE(button, nullptr) << name;
    button->onClick.Invoke();
}
std::vector<std::string> Names(const std::vector<PlayerScoreRef>& rows) {
    std::vector<std::string> names;
    for (auto& row : rows) names.push_back(row->playerName);
    return names;
}
}  // namespace

// A whole quick game on two hills against a scripted server: four jumps, the series standings,
// the status texts, the next series in the scene, the next hill by a reload, the end and the prizes.
TEST_F(OnlineRoomTest, AQuickGameFollowsTheServerToThePrizes) {
    Boot();
    auto users = [](std::vector<std::pair<float, std::string>> kasia, std::vector<std::pair<float, std::string>> matti) {
        return std::vector<NetworkUser>{RoomUser("Ola"), RoomUser("Kasia", std::move(kasia), 2, 1),
                                        RoomUser("Matti", std::move(matti), 3)};
    };
    const std::pair<float, std::string> k1{40.5f, "61.0"}, k2{42, "64.5"}, m1{38, "55.5"}, m2{39, "57.0"};
    timeline.Add(RoomState(kRoom, kHills, users({}, {}), NS::InGame, 0, 45));             // 0
    timeline.Add(RoomState(kRoom, kHills, users({k1}, {}), NS::InGame, 0, 30));           // 1
    timeline.Add(RoomState(kRoom, kHills, users({k1}, {m1}), NS::PauseBetweenRounds, 0, 10));  // 2
    timeline.Add(RoomState(kRoom, kHills, users({k1}, {m1}), NS::InGame, 1, 45));         // 3
    timeline.Add(RoomState(kRoom, kHills, users({k1, k2}, {m1, m2}), NS::PauseBetweenRounds, 1, 20));  // 4
    timeline.Add(RoomState(kRoom, kHills, users({k1, k2}, {m1, m2}), NS::PauseBetweenRounds, 1, 11));  // 5
    timeline.Add(RoomState(kRoom, kHills, users({k1, k2}, {m1, m2}), NS::InGame, 2, 45));  // 6
    timeline.Add(RoomState(kRoom, kHills, users({k1, k2, k1}, {m1, m2, m1}), NS::InGame, 3, 45));  // 7
    auto end = RoomState(kRoom, kHills, users({k1, k2, k1, k2}, {m1, m2, m1, m2}), NS::Finished, 3, 0);
    end.users[0].score = 300;
    end.users[0].gain = 25;
    end.users[1].score = 250.5f;
    end.users[2].score = 224;
    end.users[1].gain = 0;
    end.users[2].gain = -15;
    timeline.Add(end);  // 8

    // A jump from the bench to the landing action, which sends the n-th move.
    auto Jump = [&](size_t n) {
        if (!driver->PlayJump()) return false;
        for (int i = 0; i < 600 && Requests(fakes::kNewMovePath) < n; ++i) Frames(1);
        return Requests(fakes::kNewMovePath) == n;
    };
    auto game = EnterRoom(RoomState(kRoom, kHills, users({}, {}), NS::InGame, 0, 45));
    EXPECT_EQ(Requests(fakes::kRoomStatePath), 1u);  // one look at the room, no polling yet
    EXPECT_FALSE(Controller()->Polling());
    // The Proceed and retry buttons belong to the model.
    EXPECT_FALSE(ButtonOn("Proceed"));
    EXPECT_FALSE(ButtonOn("Retry_GoldButton"));

    // First series: the jump, the move, polling every 2 s, the summary 5 s after the landing.
    ASSERT_TRUE(Jump(1));
    EXPECT_TRUE(Controller()->Polling());
    timeline.Step();
    size_t polls = Requests(fakes::kRoomStatePath);
    Seconds(2.1f);
    EXPECT_GE(Requests(fakes::kRoomStatePath), polls + 1);
    EXPECT_FALSE(Screen()->Shown());
    Seconds(3.5f);
    ASSERT_TRUE(Screen()->Shown());
    EXPECT_EQ(Standings()->GetRoundType(), RoundType::SERIES1);
    EXPECT_EQ(TextOf("MultiPlayerText"), "Waiting for the other players");
    EXPECT_EQ(game->roundType, RoundType::SERIES2);

    timeline.Step();  // the pause before the second series
    Seconds(2.1f);
    EXPECT_EQ(TextOf("MultiPlayerText"), "Second series starts in ");
    auto data = game->timerData;
    Seconds(2.1f);
    EXPECT_EQ(game->timerData, data);  // once per pause
    EXPECT_EQ(Names(Standings()->GetAllPlayerScore()).size(), 3u);

    timeline.Step();  // the second series begins in the same scene
    Seconds(2.1f);
    EXPECT_EQ(TextOf("MultiPlayerText"), "");
    Seconds(0.5f);
    EXPECT_FALSE(Screen()->Shown());
    ASSERT_NE(Controller()->data, nullptr);
    EXPECT_GT(Controller()->data->actualTime, 4);  // the jump time counts again
    EXPECT_TRUE(ButtonOn("BackToMenu"));

    ASSERT_TRUE(Jump(2));
    timeline.Step();  // the pause between the hills
    Seconds(6);
    ASSERT_TRUE(Screen()->Shown());
    EXPECT_EQ(TextOf("MultiPlayerText"), "Overall standings in");
    timeline.Step();  // 11 s left: the general classification
    Seconds(2.1f);
    EXPECT_EQ(Standings()->GetRoundType(), RoundType::SHOW_GLOBAL_DATA);
    EXPECT_EQ(TextOf("Series"), "General classification");

    engine::Ref<NetworkGameRoomController> first(Controller());
    timeline.Step();  // the next hill: the scene loads again
    Seconds(4);
    EXPECT_FALSE(first);
    EXPECT_EQ(game->currentHill, 1);
    EXPECT_EQ(game->hillId, "5");
    EXPECT_EQ(Globals::instance()->gameInfo, game);

    ASSERT_TRUE(Jump(3));
    Seconds(6);
    ASSERT_TRUE(Screen()->Shown());
    timeline.Step();  // the last series
    Seconds(2.5f);
    EXPECT_FALSE(ButtonOn("BackToMenu"));  // no leaving in the last series of the game
    ASSERT_TRUE(Jump(4));
    Seconds(6);
    EXPECT_EQ(Standings()->GetRoundType(), RoundType::SERIES2);

    // The end: the first finished reply empties the texts, stops polling and offers Proceed.
    timeline.Step();
    Seconds(2.1f);
    EXPECT_EQ(TextOf("MultiPlayerText"), "");
    EXPECT_EQ(TextOf("MultiPlayerTimer"), "");
    EXPECT_FALSE(Controller()->Polling());
    EXPECT_TRUE(ButtonOn("Proceed"));
    polls = Requests(fakes::kRoomStatePath);
    Seconds(4);
    EXPECT_EQ(Requests(fakes::kRoomStatePath), polls);

    size_t rankRequests = Requests(kRankPointsPath);
    Press("Proceed");
    Settle();
    EXPECT_EQ(Requests(kRankPointsPath), rankRequests + 1);
    EXPECT_EQ(Names(Screen()->podium), (std::vector<std::string>{"Ola", "Kasia", "Matti"}));
    EXPECT_EQ(Globals::instance()->playerExpInfo->position, 1);
    Press("Proceed");
    auto prizes = Globals::instance()->prizeDataDTO;
    ASSERT_NE(prizes, nullptr);
    EXPECT_EQ(prizes->gainedRankingPoints, 25);
    ASSERT_EQ(prizes->prizesLootBoxes.size(), 1u);
    EXPECT_EQ(prizes->prizesLootBoxes[0].lootBoxType, LootBoxType::EPIC);
    Seconds(3);
    EXPECT_EQ(driver->engine().activeScene().name, "PrizeScene");
}

// The jump summary's place follows the room while it shows: a jump the next poll brings in moves it.
TEST_F(OnlineRoomTest, TheJumpSummarysPlaceFollowsTheOthersJumps) {
    Boot();
    timeline.Add(RoomState(kRoom, kHills, {RoomUser("Ola"), RoomUser("Kasia"), RoomUser("Matti")}, NS::InGame, 0, 45));
    timeline.Add(RoomState(kRoom, kHills,
                           {RoomUser("Ola"), RoomUser("Kasia", {{160, "999.0"}}), RoomUser("Matti", {{20, "0.5"}})},
                           NS::InGame, 0, 30));
    EnterRoom(RoomState(kRoom, kHills, {RoomUser("Ola"), RoomUser("Kasia"), RoomUser("Matti")}, NS::InGame, 0, 45));
    ASSERT_TRUE(driver->PlayJump());
    for (int i = 0; i < 600 && Requests(fakes::kNewMovePath) < 1; ++i) Frames(1);
    auto* summary = engine::FindObjectOfType<JumpSummary>(true);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->InfoText(JumpSummary::PLACE), "1");
    timeline.Step();
    Seconds(2.1f);
    ASSERT_FALSE(Screen()->Shown());
    EXPECT_EQ(summary->InfoText(JumpSummary::PLACE), "2");
}
