/*
 * Builds development scenes that show the state buttons, the info panel and a friends room's
 * summary with fixed data. Register offers the templates first and then ties each scene name to
 * its show function. The button and info scenes both create a disabled rank controller, which
 * supplies rank names, icons and thresholds. The room summary needs a social service instead,
 * which is installed before the summary opens.
 */
#include "online/OnlineTournamentPreviews.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "core/server/DeviceClock.h"
#include "core/texts/LanguageController.h"
#include "core/ui/UiWidgets.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "online/OnlineServices.h"
#include "online/OnlineTournamentStateButtons.h"
#include "online/RankedDataController.h"
#include "online/SummaryMainMenuController.h"
#include "online/TournamentInfoPanel.h"
#include "online/TrophyImageController.h"

namespace {
using engine::GameObject;
using engine::Vector2;
using namespace std::chrono;

// Leaves one rank controller in the scene, where the wrong-rank button finds it by type. Being
// disabled, it has its thresholds filled in by hand.
RankedDataController* Ranks() {
    GameObject* holder = GameObject::Create("PreviewRanks");
    auto* ranks = holder->AddComponent<RankedDataController>();
    ranks->setEnabled(false);  // asks no server
    ranks->ranksRange = ranks->GetRankRange();
    return ranks;
}

GameObject* Backdrop(const std::string& name) {
    LanguageController::instance();
    GameObject* canvas = UiWidgets::ScreenCanvas(name, nullptr, 0);
    UiWidgets::Backdrop(canvas);
    return canvas;
}

// A lobby-like card: trophy on the left, the state button on the right.
GameObject* Card(GameObject* canvas, const std::string& state, Vector2 at, const std::string& trophy, bool grey) {
    // The state names the card, its caption and the template to copy, so it must be one of the
    // names that OnlineTournamentStateButtons registers.
    GameObject* card = UiWidgets::Panel("Card" + state, canvas, at, {560, 150}, UiWidgets::kSnow);
    UiWidgets::Caption("State", card, {-60, 54}, {400, 30}, state, 20, UiWidgets::kMuted, true);
    GameObject* holder = UiWidgets::Child("Trophy", card, {-190, -8}, {120, 120});
    auto* trophyImage = holder->AddComponent<TrophyImageController>();
    trophyImage->SetTrophyImage(trophy);
    if (grey) trophyImage->ChangeTrophyImageToGrayScale();
    GameObject* origin = UiWidgets::Child("StateButtonOrigin", card, {100, -12}, {300, 96});
    // Returns the copied button's root, which carries the state's component, so callers can go
    // straight on to SetupStateButton.
    return engine::Instantiate(OnlineTournamentStateButtons::TemplateOf(state), origin->transform());
}
}  // namespace

void OnlineTournamentPreviews::Register() {
    OnlineTournamentStateButtons::Register();
    TournamentInfoPanelController::Register();
    TrophyImageController::Register();
    // The lambda drops the returned object, and the scene is built only when it is opened.
    engine::Engine::RegisterScene(kButtonsScene, [] { ShowButtons(); });
    engine::Engine::RegisterScene(kInfoScene, [] { ShowInfoPanel(); });
    engine::Engine::RegisterScene(kRoomSummaryScene, [] { ShowRoomSummary(); });
}

GameObject* OnlineTournamentPreviews::ShowButtons() {
    // Must come before the wrong-rank card, whose setup looks for the rank controller.
    Ranks();
    GameObject* canvas = Backdrop(kButtonsScene);
    LocalDateTime now = DeviceClock::LocalNow();
    auto later = [&](int hours) { return now + std::chrono::hours{hours}; };
    const float xs[] = {-300, 300};
    // Two columns, filled row by row with 165 between rows: card 5 is column 1, row 2, at (300,
    // 250 - 330 = -80).
    auto at = [&](int i) { return Vector2{xs[i % 2], 250.0f - 165.0f * static_cast<float>(i / 2)}; };

    // The buttons here are for looking at. The cards hold no panel for a sign-up press to reach,
    // and no action is given to the Jump and GetPrize buttons.
    Card(canvas, "WrongRank", at(0), "trophy_star", true)
        ->GetComponent<OnlineTournamentWrongRankStateButton>()->SetupStateButton(2600, later(30));
    Card(canvas, "SignUp", at(1), "trophy_gold", false)
        ->GetComponent<OnlineTournamentSignUpStateButton>()->SetupStateButton(later(2), 5);
    Card(canvas, "StartInfo", at(2), "trophy_silver", false)
        ->GetComponent<OnlineTournamentStartInfoStateButton>()->SetupStateButton(later(1));
    Card(canvas, "NextRoundInfo", at(3), "trophy_laurel", false)
        ->GetComponent<OnlineTournamentNextRoundInfoStateButton>()->SetupStateButton(later(26));
    // Two Jump cards with different times left, 1520 and 185 seconds. The button takes its
    // little-time look when the value is under kLittleTimeSeconds.
    Card(canvas, "Jump", at(4), "trophy_mountain", false)
        ->GetComponent<OnlineTournamentJumpStateButton>()->SetupStateButton(1520);
    Card(canvas, "Jump", at(5), "trophy_cup", false)
        ->GetComponent<OnlineTournamentJumpStateButton>()->SetupStateButton(185);
    Card(canvas, "WaitForPrize", at(6), "trophy_gold", false)
        ->GetComponent<OnlineTournamentWaitForPrizeStateButton>()->SetupStateButton(2710);
    // Needs no setup, as this button shows no value of its own.
    Card(canvas, "GetPrize", at(7), "trophy_silver", false);
    return canvas;
}

// Fills the panel by hand through the calls that a lobby panel uses for a real tournament,
// covering chests, pictures with and without text, and experience.
GameObject* OnlineTournamentPreviews::ShowInfoPanel() {
    RankedDataController* ranks = Ranks();
    Backdrop(kInfoScene);
    GameObject* panel = TournamentInfoPanelController::CreateTournamentInfoPanel();
    auto* info = panel->GetComponent<TournamentInfoPanelController>();
    info->SetTournamentData("Winter Night Cup", "14.06.2026", "18:30", "Zakopane K125");
    // The name and the icon must use the same rank index, or the panel would show two different
    // ranks.
    info->SetRequiredRankInfo(ranks->GetRankNameByIndex(4), ranks->GetRankIconForRank(false, 4));
    using engine::SpriteLibrary;
    info->CreateChestSlot(1, SpriteLibrary::Load("chest_3"));
    // The last two arguments are the slot's position, from 0, and the number of such slots for
    // that place. The third place below fills positions 0, 1 and 2 of 3.
    info->CreateSmallImageAndTextSlot(1, SpriteLibrary::Load("coin_new"), "500", 0, 2);
    info->CreateSmallImageAndTextSlot(1, SpriteLibrary::Load("gem"), "10", 1, 2);
    info->CreateSmallSlotExp(1, 120);
    info->CreateChestSlot(2, SpriteLibrary::Load("chest_2"));
    info->CreateSmallImageAndTextSlot(2, SpriteLibrary::Load("coin_new"), "250", 0, 1);
    info->CreateSmallSlotExp(2, 80);
    info->CreateSmallOnlyImageSlot(3, SpriteLibrary::Load("icon_helmet"), 0, 3);
    info->CreateSmallImageAndTextSlot(3, SpriteLibrary::Load("coin_new"), "100", 1, 3);
    info->CreateSmallImageAndTextSlot(3, SpriteLibrary::Load("xp"), "50", 2, 3);
    info->CreateSmallSlotExp(3, 50);
    // A row holds a hill's date and name, then the times of its two series. The six slots of ten
    // minutes follow on from 18:30, the start time set above.
    info->CreateComingTournamentsSchedule({
        {"14.06.2026\t\t\tZakopane K125", "18:30 - 18:40", "18:40 - 18:50"},
        {"14.06.2026\t\t\tPlanica K200", "18:50 - 19:00", "19:00 - 19:10"},
        {"14.06.2026\t\t\tOberstdorf K120", "19:10 - 19:20", "19:20 - 19:30"},
    });
    if (const char* scroll = std::getenv("SKIJUMP_PREVIEW_SCROLL")) info->Content->anchoredPosition.y = std::stof(scroll);
    return panel;
}

namespace {
// The preview's social network: the player and three friends, so no name is blanked.
class PreviewSocial : public OnlineServices {
public:
    // Must equal the facebook_id of one user in ShowRoomSummary, which is how that user can be
    // known as the player.
    std::string GetSocialUserId() override { return "preview-me"; }
    std::string GetSocialUserName() override { return "Ola"; }
    // An unknown id gives an empty name, so a user added to the room needs a line here too.
    std::string GetFriendName(const std::string& id) override {
        if (id == "preview-1") return "Kasia";
        if (id == "preview-2") return "Marius";
        if (id == "preview-3") return "Aino";
        return "";
    }
};
}  // namespace

void OnlineTournamentPreviews::ShowRoomSummary() {
    // Installed before the summary opens, so names and the player's id come from the canned
    // service. Nothing here puts the earlier service back.
    OnlineServices::Install(std::make_shared<PreviewSocial>());
    NetworkGameRoomData room;
    room.room_id = 9001;
    room.hills = {1, 5, 2};
    room.started = 1;
    room.game_state = static_cast<int>(NetworkGameState::InGame);
    // Rounds count from 0 with two series to a hill, so 3 / 2 = 1 is the hill index and 3 % 2 = 1
    // the second series. The hill index and the hill below must agree with it: hills[1] is 5.
    room.current_round = 3;  // the second hill's second series
    room.current_hill_index = 1;
    room.current_hill = 5;
    room.time_left = 3600;
    auto user = [](const char* id, std::vector<std::pair<float, std::string>> jumps, int head) {
        NetworkUser u = NetworkUser::WithJumps(id, std::move(jumps), head);
        u.facebook_id = id;
        return u;
    };
    // The player has three jumps and the friends four, so in round 3 only the player has still to
    // jump.
    room.users = {user("preview-me", {{98.5f, "121.4"}, {101.f, "126.0"}, {96.f, "115.2"}}, 1),
                  user("preview-1", {{95.f, "114.8"}, {99.5f, "122.1"}, {100.5f, "124.6"}, {97.f, "118.9"}}, 3),
                  user("preview-2", {{92.f, "108.3"}, {94.5f, "112.0"}, {91.f, "106.4"}, {93.5f, "110.7"}}, 5),
                  user("preview-3", {{89.5f, "103.9"}, {97.f, "117.5"}, {99.f, "121.0"}}, 7)};
    // Adds each total up from the moves, so the standings cannot disagree with the jumps shown.
    for (auto& u : room.users) {
        u.is_connected = 1;
        u.score = 0;
        for (const auto& m : u.moves) u.score += m.Score();
    }
    // Only the player gets a name here; the friends' names are left to the social service.
    room.users[0].name = "Ola";
    SummaryMainMenuController::OpenFriendsRoom(room);
}
