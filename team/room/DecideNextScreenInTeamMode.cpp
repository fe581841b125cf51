/*
 * Takes a finished team jump from the summary panel into the standings. A click goes from
 * OnButtonClick through OnShowNextScreen and showWaiting to showRanking, which reads distance and
 * points back out of the summary's texts and hands them to the shared TeamGameInfo. acceptedJump_
 * lets the chain run once for a jump, and showRanking clears it when the texts can't be read. The
 * results panel is filled before losing teams are removed, so the rows of the teams going out can
 * still be shown.
 */
#include "team/room/DecideNextScreenInTeamMode.h"

#include <climits>

#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "jump/competition/JumpSummary.h"
#include "modes/WaitingForOtherPlayers.h"
#include "team/TeamGameInfo.h"
#include "team/room/TeamGameController.h"
#include "team/room/UI_TeamSummaryController.h"

using engine::Debug;

namespace {
// The nearest animator on the object or above it: the summary panel's.
engine::Animator* PanelAnimator(engine::GameObject* object) {
    // The walk starts at the parent, so an animator on the button's own object is not considered.
    for (engine::Transform* t = object ? object->transform()->parent() : nullptr; t; t = t->parent())
        if (auto* animator = t->gameObject()->GetComponent<engine::Animator>()) return animator;
    return nullptr;
}

JumpSummary* SceneSummary() { return engine::FindObjectOfType<JumpSummary>(true); }

// Gives a member's two jumps different numbers: member 2 is 2 in the first series and 18 in the
// second. This holds as long as member IDs stay below 16, and -1 stays free to mean that no jump
// was taken.
int JumpIndex(const TeamGameInfo& team) {
    return (team.roundType == RoundType::SERIES1 ? 0 : 16) + team.currentTeamPlayerID;
}
}  // namespace

// The guard keeps a repeated Start from adding a second click listener.
void DecideNextScreenInTeamMode::Start() {
    if (started_) return;
    started_ = true;
    button = GetComponent<engine::Button>();
    userPreferences = UserPreferences::FindHolder();
    globals = Globals::instance();
    if (button) button->onClick.AddListener([this] { OnButtonClick(); });
    if (LanguageController* language = LanguageController::instance())
        if (language->userLanguageString == "Russian") unit = " м";
}

// Falls back to the singleton while globals is still unset, so it also works before Start. Callers
// must expect null when no team competition is running.
std::shared_ptr<TeamGameInfo> DecideNextScreenInTeamMode::Team() const {
    Globals* state = globals ? globals : Globals::instance();
    return state ? state->teamGameInfo : nullptr;
}

std::string DecideNextScreenInTeamMode::InfoText(int index) const {
    JumpSummary* summary = SceneSummary();
    return summary ? summary->InfoText(index) : std::string();
}

std::optional<float> DecideNextScreenInTeamMode::GetJumpDistance() const {
    std::shared_ptr<TeamGameInfo> team = Team();
    bool second = team && team->roundType == RoundType::SERIES2;
    // The unit goes to ReadNumber with the text, so it has to fit the one the summary wrote behind
    // the number.
    auto distance = JumpSummary::ReadNumber(InfoText(second ? JumpSummary::DISTANCE2 : JumpSummary::DISTANCE1), unit);
    if (!distance) Debug::LogError("The team jump summary's distance is not a number");
    return distance;
}

std::optional<float> DecideNextScreenInTeamMode::GetJumpPoints() const {
    auto points = JumpSummary::ReadNumber(InfoText(JumpSummary::POINTS), "");
    if (!points) Debug::LogError("The team jump summary's points are not a number");
    return points;
}

void DecideNextScreenInTeamMode::OnButtonClick() {
    std::shared_ptr<TeamGameInfo> team = Team();
    if (!team) return;
    if (acceptedJump_ == JumpIndex(*team)) return;
    // A jump that is not reported as accepted still moves on to the next screen, but its distance
    // is not offered as a record.
    if (!team->IsLastHumanJumpAccepted()) {
        OnShowNextScreen();
        return;
    }
    // Read before moving on, because without a waiting panel OnShowNextScreen runs straight
    // through showRanking, which enters the score and switches the summary's elements off.
    std::optional<float> distance = GetJumpDistance();
    OnShowNextScreen();
    if (distance) team->SaveUserRecord(*distance);
}

void DecideNextScreenInTeamMode::OnShowNextScreen() {
    std::shared_ptr<TeamGameInfo> team = Team();
    if (!team || acceptedJump_ == JumpIndex(*team)) return;
    Debug::Log("OnButtonNext() - checking if animation ended");
    engine::Animator* animator = PanelAnimator(gameObject());
    // A click counts only while the panel's animator is in "Enter" and, below, not in a
    // transition. The state length is only logged.
    if (!animator || animator->GetCurrentStateName() != "Enter") return;
    Debug::Log("OnButtonNext() - state length " + std::to_string(animator->GetCurrentStateLength()));
    if (animator->IsInTransition()) return;
    Debug::Log("OnButtonNext() - animation ended!!");
    // Marked only after the animator checks have passed, so a click that came too early leaves the
    // jump open and can be repeated.
    acceptedJump_ = JumpIndex(*team);
    engine::GameObject* panel = engine::GameObject::Find(kSummaryObject);
    Debug::Log(std::string("summaryPanel=") + (panel ? panel->name() : "null"));
    if (panel) {
        auto* summaryAnimator = panel->GetComponentInChildren<engine::Animator>(true);
        if (summaryAnimator && summaryAnimator->GetCurrentStateName() == "Enter") summaryAnimator->SetTrigger("Exit");
    }
    showWaiting();
}

void DecideNextScreenInTeamMode::showWaiting() {
    engine::GameObject* panel = engine::Engine::HasTemplate(kWaitingTemplate) ? engine::Instantiate(kWaitingTemplate) : nullptr;
    auto* waiting = panel ? panel->GetComponent<WaitingForOtherPlayers>() : nullptr;
    if (!waiting) {
        showRanking();  // without the panel the standings follow at once
        return;
    }
    // The panel calls back later, so the callback holds a Ref and tests it instead of relying on
    // this component still being there.
    waiting->onFadedOut = [self = engine::Ref<DecideNextScreenInTeamMode>(this)] {
        if (self) self->showRanking();
    };
}

// Enters the jump and opens the results. Both numbers are read before anything is stored, so an
// unreadable text leaves the competition as it was and the same member can repeat the jump.
void DecideNextScreenInTeamMode::showRanking() {
    std::shared_ptr<TeamGameInfo> team = Team();
    if (!team) return;
    JumpSummary* summary = SceneSummary();
    std::optional<float> distance = GetJumpDistance();
    std::optional<float> points = GetJumpPoints();
    PlayerScoreRef member = team->GetCurrentHumanPlayer();
    std::string name = member ? member->EntityName() : std::string();
    if (!distance || !points) {
        // Nothing readable to enter: the same member jumps again.
        acceptedJump_ = -1;
        if (auto* room = engine::FindObjectOfType<TeamGameController>()) room->ResetGamePlay();
        if (summary) summary->SetActiveElements(false, false);
        return;
    }
    bool lastOfSeries = team->setHumanScore(*distance, *points);
    team->GetPlayersScores();
    // In the middle of a series the cut is INT_MAX, so no place lies beyond it and no bar is drawn
    // as a loser.
    int cut = lastOfSeries ? team->getMaxWiningPosition() : INT_MAX;
    if (auto* results = engine::FindObjectOfType<UI_TeamSummaryController>(true)) {
        window = results;
        if (auto* canvas = results->GetComponent<engine::Canvas>()) canvas->setEnabled(true);
        results->InitializeTeamsSummary(team, name, cut);
    } else {
        Debug::LogError("No team results panel in the scene");
    }
    // Must come after InitializeTeamsSummary; removed earlier, the teams below the cut would be
    // missing from the standings that show them dropping out.
    if (lastOfSeries) team->RemoveLoserTeams(cut);
    if (summary) summary->SetActiveElements(false, false);
}
