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
#include "online/OnlineTournamentStateButtons.h"
#include "online/RankedDataController.h"
#include "online/TournamentInfoPanel.h"
#include "online/TrophyImageController.h"

namespace {
using engine::GameObject;
using engine::Vector2;
using namespace std::chrono;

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
    GameObject* card = UiWidgets::Panel("Card" + state, canvas, at, {560, 150}, UiWidgets::kSnow);
    UiWidgets::Caption("State", card, {-60, 54}, {400, 30}, state, 20, UiWidgets::kMuted, true);
    GameObject* holder = UiWidgets::Child("Trophy", card, {-190, -8}, {120, 120});
    auto* trophyImage = holder->AddComponent<TrophyImageController>();
    trophyImage->SetTrophyImage(trophy);
    if (grey) trophyImage->ChangeTrophyImageToGrayScale();
    GameObject* origin = UiWidgets::Child("StateButtonOrigin", card, {100, -12}, {300, 96});
    return engine::Instantiate(OnlineTournamentStateButtons::TemplateOf(state), origin->transform());
}
}  // namespace

void OnlineTournamentPreviews::Register() {
    OnlineTournamentStateButtons::Register();
    TournamentInfoPanelController::Register();
    TrophyImageController::Register();
    engine::Engine::RegisterScene(kButtonsScene, [] { ShowButtons(); });
    engine::Engine::RegisterScene(kInfoScene, [] { ShowInfoPanel(); });
}

GameObject* OnlineTournamentPreviews::ShowButtons() {
    Ranks();
    GameObject* canvas = Backdrop(kButtonsScene);
    LocalDateTime now = DeviceClock::LocalNow();
    auto later = [&](int hours) { return now + std::chrono::hours{hours}; };
    const float xs[] = {-300, 300};
    auto at = [&](int i) { return Vector2{xs[i % 2], 250.0f - 165.0f * static_cast<float>(i / 2)}; };

    Card(canvas, "WrongRank", at(0), "trophy_star", true)
        ->GetComponent<OnlineTournamentWrongRankStateButton>()->SetupStateButton(2600, later(30));
    Card(canvas, "SignUp", at(1), "trophy_gold", false)
        ->GetComponent<OnlineTournamentSignUpStateButton>()->SetupStateButton(later(2), 5);
    Card(canvas, "StartInfo", at(2), "trophy_silver", false)
        ->GetComponent<OnlineTournamentStartInfoStateButton>()->SetupStateButton(later(1));
    Card(canvas, "NextRoundInfo", at(3), "trophy_laurel", false)
        ->GetComponent<OnlineTournamentNextRoundInfoStateButton>()->SetupStateButton(later(26));
    Card(canvas, "Jump", at(4), "trophy_mountain", false)
        ->GetComponent<OnlineTournamentJumpStateButton>()->SetupStateButton(1520);
    Card(canvas, "Jump", at(5), "trophy_cup", false)
        ->GetComponent<OnlineTournamentJumpStateButton>()->SetupStateButton(185);
    Card(canvas, "WaitForPrize", at(6), "trophy_gold", false)
        ->GetComponent<OnlineTournamentWaitForPrizeStateButton>()->SetupStateButton(2710);
    Card(canvas, "GetPrize", at(7), "trophy_silver", false);
    return canvas;
}

GameObject* OnlineTournamentPreviews::ShowInfoPanel() {
    RankedDataController* ranks = Ranks();
    Backdrop(kInfoScene);
    GameObject* panel = TournamentInfoPanelController::CreateTournamentInfoPanel();
    auto* info = panel->GetComponent<TournamentInfoPanelController>();
    info->SetTournamentData("Winter Night Cup", "14.06.2026", "18:30", "Zakopane K125");
    info->SetRequiredRankInfo(ranks->GetRankNameByIndex(4), ranks->GetRankIconForRank(false, 4));
    using engine::SpriteLibrary;
    info->CreateChestSlot(1, SpriteLibrary::Load("chest_3"));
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
    info->CreateComingTournamentsSchedule({
        {"14.06.2026\t\t\tZakopane K125", "18:30 - 18:40", "18:40 - 18:50"},
        {"14.06.2026\t\t\tPlanica K200", "18:50 - 19:00", "19:00 - 19:10"},
        {"14.06.2026\t\t\tOberstdorf K120", "19:10 - 19:20", "19:20 - 19:30"},
    });
    if (const char* scroll = std::getenv("SKIJUMP_PREVIEW_SCROLL")) info->Content->anchoredPosition.y = std::stof(scroll);
    return panel;
}
