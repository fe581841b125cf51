/*
 * Builds the team podium scene and a preview of it. Build places two groups of four jumpers and
 * the team's plate on the shared prize stage, then hands them to a TeamSummaryScreenController,
 * which fills them from the finished competition. The preview first plays a competition out and
 * moves the player's team to the wanted place, so that the controller finds a finished game when
 * Build switches it on.
 */
#include "team/podium/PrizeSceneTeam.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/state/Globals.h"
#include "core/ui/UiWidgets.h"
#include "economy/PrizeScene.h"
#include "economy/PrizeSceneController.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "team/TeamGameInfo.h"
#include "team/podium/TeamSummaryScreenController.h"
#include "team/room/TeamStandingsPreview.h"

namespace {
using engine::GameObject;
using engine::Vector3;
namespace ui = UiWidgets;

// The setting lives inside the function, so it exists as soon as it is first asked for. Values
// from 1 to 8 are accepted, and 1 is the default.
engine::Setting<int>& placeSetting() {
    static engine::Setting<int> s("teamPreview.place", 1, [](const int& v) { return v >= 1 && v <= 8; });
    return s;
}
// Declared at start-up, so values from the command line meet their validators at once.
[[maybe_unused]] const bool declaredAtStart = (placeSetting(), true);

}  // namespace

void PrizeSceneTeam::Build() {
    PrizeScene::Stage stage = PrizeScene::BuildStage(TeamSummaryScreenController::kSceneName);
    // The winners together on the top step, the player's four on the snow beside the podium.
    std::vector<PrizeSkeleton*> podium, beside;
    // Four positions 0.4 apart, centred on the step.
    const float top[] = {-0.6f, -0.2f, 0.2f, 0.6f};
    for (int i = 0; i < 4; ++i) {
        GameObject* o = PrizeScene::AddJumper(stage.steps, "TeamPlayer" + std::to_string(i + 1), {top[i], 1.5f, 0}, 0.15f * static_cast<float>(i), 0.7f);
        podium.push_back(o->GetComponent<PrizeSkeleton>());
    }
    for (int i = 0; i < 4; ++i) {
        // The x runs from 3.6 to 5.58 in steps of 0.66, and the first and third stand 0.1 higher,
        // which gives a slight zigzag instead of a straight line.
        Vector3 at{3.6f + 0.66f * static_cast<float>(i), i % 2 ? 0.0f : 0.1f, 0};
        GameObject* o = PrizeScene::AddJumper(stage.steps, "OutOfPodiumPlayer" + std::to_string(i + 1), at, 0, 0.7f);
        beside.push_back(o->GetComponent<PrizeSkeleton>());
    }

    // The plate: the curved flag and the team's name over the place.
    ui::Place(stage.placeBox, {0.5f, 1}, {330, -28}, {540, 210}, {0.5f, 1});
    auto* flag = GameObject::CreateUI("TeamFlag_Image", stage.placeBox->transform())->AddComponent<engine::Image>();
    flag->raycastTarget = false;
    ui::Place(flag->gameObject(), {0, 1}, {84, -58}, {120, 80});
    GameObject* nameObject = GameObject::CreateUI("TeamName_Text", stage.placeBox->transform());
    ui::Place(nameObject, {0, 1}, {164, -58}, {350, 60}, {0, 0.5f});
    engine::Text* name = ui::Label(nameObject, "", 38, ui::kSnow, true, engine::TextAnchor::MiddleLeft, 18);
    // This text belongs to the stage and is moved only if it is found.
    if (GameObject* place = engine::FindDeepChildObject(stage.placeBox, "PlayerPlace_Text"))
        ui::Place(place, {0.5f, 0}, {0, 8}, {500, 106}, {0.5f, 0});
    ui::Place(stage.prizePanel, {0.5f, 0.5f}, {330, 8}, {560, 190});

    PrizeScene::AddTileMakers(stage);
    // The controller finds its jumpers and widgets when the scene turns it on.
    stage.root->SetActive(false);
    // With the root inactive the controller's Awake waits. It dresses the jumpers, so the lists
    // and widgets have to be assigned before the root is switched on again; otherwise it would run
    // with empty lists.
    auto* controller = stage.root->AddComponent<TeamSummaryScreenController>();
    controller->podiumPlayers = podium;
    controller->outOfPodiumPlayers = beside;
    controller->flagImage = flag;
    controller->teamNameText = name;
    controller->scaler = stage.canvas->GetComponent<engine::CanvasScaler>();
    stage.root->SetActive(true);
    PrizeScene::Finish(stage, controller);
}

std::shared_ptr<TeamGameInfo> PrizeSceneTeam::PlayOutCompetition(int place) {
    bool last = false;
    auto game = TeamStandingsPreview::PlayOut(8, 120, last);
    // Without a competition there are no teams to rearrange, and the caller gets null.
    if (!game) return nullptr;
    // The player's sum between the bot teams that finished around the place asked for.
    std::vector<float> bots;
    for (const TeamRef& team : game->teamsData)
        if (team != game->localPlayerTeam) bots.push_back(team->Score());
    // Sorting through reverse iterators puts the highest score first.
    std::sort(bots.rbegin(), bots.rend());
    // The number of bot teams to stay ahead of the player. With seven bots, place 3 gives 2, and a
    // place of 20 is first cut to 8 and gives 7.
    size_t above = static_cast<size_t>(std::clamp(place, 1, static_cast<int>(bots.size()) + 1) - 1);
    // For bots at 500, 480 and 460, place 1 gives 520, place 2 gives 490, halfway between the
    // first two, and place 4 gives 440. With no bots the sum is 400.
    float sum = bots.empty() ? 400 : above == 0 ? bots.front() + 20 : above >= bots.size() ? bots.back() - 20
                                                                                            : (bots[above - 1] + bots[above]) / 2;
    // The sum is shared equally, 122.5 each for 490, and the recalculation then carries the new
    // scores into the standings.
    for (const PlayerScoreRef& member : game->localPlayerTeam->Players()) member->score = sum / 4;
    game->RecalculateTeamsScore();
    return game;
}

void PrizeSceneTeam::Register() {
    engine::Engine::RegisterScene(TeamSummaryScreenController::kSceneName, Build);
    // The place is read when the scene loads, not at registration. The competition has to come
    // before Build, because the controller looks for it as soon as its root is switched on.
    engine::Engine::RegisterScene(TeamSummaryScreenController::kPreviewScene, [] {
        PlayOutCompetition(static_cast<int>(placeSetting().Get()));
        Build();
    });
}
