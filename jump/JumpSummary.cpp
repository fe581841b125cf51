/*
 * Fills the result panel after a jump and starts the jumper's reaction. SummarizeJump shows the
 * panel, computes the texts, points and predicted place from the current GameInfo, triggers the
 * "Enter" animation and then runs Emotion. The strings in info double as data, since ShownDistance
 * and ShownPoints parse them back into numbers. Showing and hiding go through SetActiveElements,
 * which keeps at most one delayed change pending.
 */
#include "jump/JumpSummary.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "jump/CalculateKPoints.h"
#include "jump/CalculateNotes.h"
#include "jump/CompetitionServices.h"
#include "jump/GameInfo.h"

using engine::Debug;

namespace {
CompetitionServices& services() { return CompetitionServices::Current(); }
}  // namespace

std::string JumpSummary::DistanceText(float metres, const std::string& unit) {
    // A negative length is shown as 0.
    return engine::Culture::FloatToString(static_cast<double>(std::max(0.0f, metres))) + unit;
}

std::string JumpSummary::PointsText(float points) { return engine::Culture::FloatToString(points, 1); }

std::optional<float> JumpSummary::ReadNumber(const std::string& text, const std::string& unit) {
    std::string_view number = text;
    // The unit is cut off only when present, so with the unit " м" both "101.5 м" and "101.5"
    // leave the same number to parse.
    if (!unit.empty() && number.ends_with(unit)) number.remove_suffix(unit.size());
    return engine::Culture::ParseFloat(engine::Culture::Trim(number));
}

void JumpSummary::Awake() {
    FindPanelObjects();
    // Hidden at once, because the delayed path would leave the panel visible until at least the
    // end of the frame.
    SetActiveElements(false, true);
}

void JumpSummary::Start() {
    if (services().GetLanguage() == "Russian") unit = " м";
}

void JumpSummary::FindPanelObjects() {
    objectsToHide.clear();
    if (engine::GameObject* panel = engine::FindDeepChildObject(gameObject(), "Panel")) objectsToHide.push_back(panel);
}

void JumpSummary::SummarizeJump(float jumpQuality, float flightStability, LandType landType, int hillSize, int pointK,
                                float jumpLength) {
    SetActiveElements(true, true);
    FillFromGameInfo(jumpQuality, flightStability, landType, hillSize, pointK, jumpLength);
    if (auto* animator = GetComponentInChildren<engine::Animator>(true)) animator->SetTrigger("Enter");
    // The place is passed by value, so FillFromGameInfo has to run before this.
    StartCoroutine(Emotion(playerPosition));
}

void JumpSummary::FillFromGameInfo(float jumpQuality, float flightStability, LandType landType, int hillSize,
                                   int pointK, float jumpLength) {
    std::shared_ptr<GameInfo> game = services().CurrentGameInfo();
    if (!game) {
        Debug::LogError("Jump summary without a competition");
        return;
    }
    notes = engine::FindDeepChildObject(gameObject(), "UI_Notes_Group");
    playerScore = game->getHumanData();
    info[NAME] = playerScore ? playerScore->playerName : std::string();
    lastDistance = std::max(0.0f, jumpLength);

    // Any round type other than these two is laid out as a second jump: the stored first distance
    // fills DISTANCE1 and the new one goes to DISTANCE2.
    secondSeries_ = game->roundType != RoundType::ELIMINATIONS && game->roundType != RoundType::SERIES1;
    if (secondSeries_) {
        info[DISTANCE2] = DistanceText(jumpLength, unit);
        groupShown = {true, false, true};
        info[DISTANCE1] = DistanceText(playerScore ? playerScore->dist1 : 0, unit);
        // The stored score is parked here as text; further down it is parsed again and added to
        // the new jump's points in SERIES2.
        info[POINTS] = playerScore ? engine::Culture::FloatToString(playerScore->score) : std::string();
    } else {
        info[DISTANCE1] = DistanceText(jumpLength, unit);
        groupShown = {true, false, false};
    }
    // A fall adds nothing to the travelled distance.
    if (landType != LandType::FallDown) services().AddTravelDistance(jumpLength);

    auto* calculator = notes ? notes->GetComponent<CalculateNotes>() : nullptr;
    if (!calculator) Debug::LogError("Jump summary has no notes group");
    float counted = calculator ? calculator->calculateNotes(jumpQuality, flightStability, landType) : 0;
    totalPoints = CalculateKPoints::getKPoints(hillSize, pointK, jumpLength) + counted;
    // Distance points can be negative for a very short jump. The floor is applied before the
    // earlier score is added, so a poor second jump cannot reduce the first one's points.
    if (totalPoints <= 0) totalPoints = 0;

    float shown = totalPoints;
    // With 110.5 stored and 120 for this jump, 230.5 is shown, while totalPoints stays at 120.
    if (game->roundType == RoundType::SERIES2 && !info[POINTS].empty()) shown += ReadNumber(info[POINTS], "").value_or(0);
    info[POINTS] = PointsText(shown);
    if (calculator) calculator->showNotes();

    // The prediction uses the points as displayed, rounded to one decimal and including the first
    // series in SERIES2, so info[POINTS] must be final by now.
    playerPosition = game->predictHumanPosition(lastDistance, ShownPoints().value_or(0));
    info[PLACE] = std::to_string(playerPosition);
}

std::optional<float> JumpSummary::ShownDistance() const {
    return ReadNumber(secondSeries_ ? info[DISTANCE2] : info[DISTANCE1], unit);
}

std::optional<float> JumpSummary::ShownPoints() const { return ReadNumber(info[POINTS], ""); }

engine::Routine JumpSummary::Emotion(int place) {
    co_await engine::WaitForSeconds(emotionDelaySeconds);
    // Fetched after the wait, so the round type is the one in force when the reaction would play.
    std::shared_ptr<GameInfo> game = services().CurrentGameInfo();
    if (game && game->roundType == RoundType::ELIMINATIONS) co_return;
    // Both ranges include their ends, and the happy range wins where they overlap. A place inside
    // the stand_idle range starts no animation; one outside both gets the sad one.
    if (place >= happy_pos_min && place <= happy_pos_max)
        services().PlayJumperAnimationWithIdle("happy", "happy_idle");
    else if (place < stand_idle_min || place > stand_idle_max)
        services().PlayJumperAnimationWithIdle("sad", "sad_idle");
}

void JumpSummary::SetActiveElements(bool enabled, bool immediately) {
    // Cancelling the waiting change keeps an older show or hide from taking effect after this
    // newer request.
    if (pendingChange_) StopCoroutine(pendingChange_);
    pendingChange_ = 0;
    if (immediately)
        Apply(enabled);
    else
        pendingChange_ = StartCoroutine(ApplyWhenIdle(enabled));
}

void JumpSummary::Apply(bool enabled) {
    for (engine::GameObject* object : objectsToHide)
        if (object && object->activeSelf() != enabled) object->SetActive(enabled);
}

engine::Routine JumpSummary::ApplyWhenIdle(bool enabled) {
    while (true) {
        // Checks once per frame and applies the change when the animator rests in "Idle" outside a
        // transition, so a running panel animation is not cut short. Without an animator the
        // change happens at the first check.
        co_await engine::WaitForEndOfFrame{};
        auto* animator = GetComponentInChildren<engine::Animator>(true);
        if (!animator || (animator->GetCurrentStateName() == "Idle" && !animator->IsInTransition())) {
            Apply(enabled);
            // Zero means nothing is pending, so a later SetActiveElements does not try to stop
            // this finished coroutine.
            pendingChange_ = 0;
            co_return;
        }
    }
}

void JumpSummary::Pause() { services().OnBackButtonPressed(); }

void JumpSummary::PlaySound() { services().PlaySound("snd_button"); }
