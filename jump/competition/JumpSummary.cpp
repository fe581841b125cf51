/*
 * Fills the result panel after a jump and keeps its texts as the source that is read back later.
 * SummarizeJump opens the panel, writes distance, notes, points and predicted place, then starts
 * the enter animation and the jumper's reaction. ShownDistance and ShownPoints parse the same
 * texts again, so writing and reading must agree on unit and number format. placeOpen_ ties the
 * steps together: filling sets it, hiding clears it, and RefreshPlace works only in between.
 */
#include "jump/competition/JumpSummary.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "jump/competition/CalculateKPoints.h"
#include "jump/competition/CalculateNotes.h"
#include "jump/competition/CompetitionServices.h"
#include "jump/competition/GameInfo.h"

using engine::Debug;

namespace {
CompetitionServices& services() { return CompetitionServices::Current(); }
}  // namespace

// Clamps only the text; the points are still worked out from the raw length, even a negative one.
std::string JumpSummary::DistanceText(float metres, const std::string& unit) {
    return engine::Culture::FloatToString(static_cast<double>(std::max(0.0f, metres))) + unit;
}

std::string JumpSummary::PointsText(float points) { return engine::Culture::FloatToString(points, 1); }

// Cuts the unit off only where it ends the text, then trims and parses: "98.5 m" with unit " m"
// leaves "98.5". Points carry no unit, so their callers pass an empty one.
std::optional<float> JumpSummary::ReadNumber(const std::string& text, const std::string& unit) {
    std::string_view number = text;
    if (!unit.empty() && number.ends_with(unit)) number.remove_suffix(unit.size());
    return engine::Culture::ParseFloat(engine::Culture::Trim(number));
}

void JumpSummary::Awake() {
    // The panel has to be found before it can be hidden, and hiding at once skips the wait for the
    // animator.
    FindPanelObjects();
    SetActiveElements(false, true);
}

void JumpSummary::Start() {
    // Writing and reading a distance both use this member; changing it while a distance is on
    // screen would make ShownDistance look for the wrong ending.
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
    // The place is handed over by value, so a later RefreshPlace changes the text but not a
    // reaction already started.
    StartCoroutine(Emotion(playerPosition));
}

void JumpSummary::FillFromGameInfo(float jumpQuality, float flightStability, LandType landType, int hillSize,
                                   int pointK, float jumpLength) {
    // Leaves before anything is stored, so texts, points and place keep what they held.
    if (!game) {
        Debug::LogError("Jump summary without a competition");
        return;
    }
    FindInfoTexts();
    playerScore = game->getHumanData();
    SetInfo(NAME, playerScore ? playerScore->playerName : std::string());
    lastDistance = std::max(0.0f, jumpLength);

    // Every round except qualification and the first series uses the layout with two distances;
    // ShownDistance later picks its text by this flag.
    secondSeries_ = game->roundType != RoundType::ELIMINATIONS && game->roundType != RoundType::SERIES1;
    if (secondSeries_) {
        SetInfo(DISTANCE2, DistanceText(jumpLength, unit));
        ShowGroups({true, false, true});
        SetInfo(DISTANCE1, DistanceText(playerScore ? playerScore->dist1 : 0, unit));
        // Puts the score so far into the points text, where the SERIES2 sum below picks it up;
        // without a row the text is emptied and nothing is added.
        SetInfo(POINTS, playerScore ? engine::Culture::FloatToString(playerScore->score) : std::string());
    } else {
        SetInfo(DISTANCE1, DistanceText(jumpLength, unit));
        ShowGroups({true, false, false});
    }
    // A fall still gets its distance points but adds nothing to the travelled distance.
    if (landType != LandType::FallDown) services().AddTravelDistance(jumpLength);

    auto* calculator = notes ? notes->GetComponent<CalculateNotes>() : nullptr;
    if (!calculator) Debug::LogError("Jump summary has no notes group");
    // Without a calculator the notes count 0 and the jump is scored on distance alone.
    float counted = calculator ? calculator->calculateNotes(jumpQuality, flightStability, landType) : 0;
    totalPoints = CalculateKPoints::getKPoints(hillSize, pointK, jumpLength) + counted;
    if (totalPoints <= 0) totalPoints = 0;

    // totalPoints stays this jump's own score, while the shown value may include the first series:
    // 110.5 now on top of 120 already in the text gives 230.5.
    float shown = totalPoints;
    if (game->roundType == RoundType::SERIES2 && !InfoText(POINTS).empty())
        shown += ReadNumber(InfoText(POINTS), "").value_or(0);
    SetInfo(POINTS, PointsText(shown));
    if (calculator) calculator->showNotes();

    // Predicts from the points as displayed, so the place fits the number that ShownPoints gives
    // to its callers.
    playerPosition = game->predictHumanPosition(lastDistance, ShownPoints().value_or(0));
    SetInfo(PLACE, std::to_string(playerPosition));
    placeOpen_ = true;
}

// Repeats the prediction with the distance and points of the shown jump; the text is rewritten
// only when the place has changed.
void JumpSummary::RefreshPlace() {
    if (!placeOpen_ || !game) return;
    int place = game->predictHumanPosition(lastDistance, ShownPoints().value_or(0));
    if (place == playerPosition) return;
    playerPosition = place;
    SetInfo(PLACE, std::to_string(place));
}

void JumpSummary::FindInfoTexts() {
    // Both lists are rebuilt on each call. A missing PlayerInfo leaves info empty, which SetInfo
    // then reports text by text.
    info.clear();
    if (engine::GameObject* texts = engine::FindDeepChildObject(gameObject(), "PlayerInfo"))
        info = texts->GetComponentsInChildren<engine::Text>(true);
    groups = gameObject()->GetComponentsInChildren<engine::CanvasGroup>(true);
    notes = engine::FindDeepChildObject(gameObject(), "UI_Notes_Group");
}

// Scores like FillFromGameInfo but needs no competition: no name, place, travelled distance or
// reaction, and placeOpen_ is not set here.
void JumpSummary::SummarizePracticeJump(float jumpQuality, float flightStability, LandType landType, int hillSize,
                                        int pointK, float jumpLength, std::array<bool, 3> shownGroups) {
    SetActiveElements(true, true);
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(true);
    info.clear();
    if (engine::GameObject* texts = engine::FindDeepChildObject(gameObject(), "PlayerInfo"))
        info = texts->GetComponentsInChildren<engine::Text>(true);
    groups = gameObject()->GetComponentsInChildren<engine::CanvasGroup>(true);
    notes = engine::FindDeepChildObject(gameObject(), "UI_Notes_Group");
    auto* calculator = notes ? notes->GetComponent<CalculateNotes>() : nullptr;
    if (!calculator) Debug::LogError("Jump summary has no notes group");
    float counted = calculator ? calculator->calculateNotes(jumpQuality, flightStability, landType) : 0;
    lastDistance = std::max(0.0f, jumpLength);
    SetInfo(DISTANCE1, DistanceText(jumpLength, unit));
    ShowGroups(shownGroups);
    totalPoints = std::max(0.0f, CalculateKPoints::getKPoints(hillSize, pointK, jumpLength) + counted);
    SetInfo(POINTS, PointsText(totalPoints));
    if (calculator) calculator->showNotes();
    if (auto* animator = GetComponentInChildren<engine::Animator>(true)) animator->SetTrigger("Enter");
}

void JumpSummary::BindButton(const char* name, std::function<void()> action) {
    engine::GameObject* object = engine::FindDeepChildObject(gameObject(), name);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (button)
        button->onClick.AddListener(std::move(action));
    else
        Debug::LogError(std::string("Jump summary has no button ") + name);
}

// The index must not be negative; one past the end, or a null entry, gives an empty string.
std::string JumpSummary::InfoText(int index) const {
    return index < static_cast<int>(info.size()) && info[index] ? info[index]->text : std::string();
}

void JumpSummary::SetInfo(int index, std::string text) {
    if (index < static_cast<int>(info.size()) && info[index])
        info[index]->text = std::move(text);
    else
        Debug::LogError("Jump summary has no text " + std::to_string(index) + " under PlayerInfo");
}

bool JumpSummary::GroupShown(int index) const {
    return index < static_cast<int>(groups.size()) && groups[index] && groups[index]->alpha > 0;
}

void JumpSummary::ShowGroups(std::array<bool, 3> shown) {
    for (size_t i = 0; i < shown.size() && i < groups.size(); ++i) {
        // A hidden group also stops taking input, since alpha alone would leave invisible controls
        // in the way of touches. With fewer than three groups the spare flags are ignored.
        groups[i]->alpha = shown[i] ? 1.0f : 0.0f;
        groups[i]->interactable = groups[i]->blocksRaycasts = shown[i];
    }
}

std::optional<float> JumpSummary::ShownDistance() const {
    return ReadNumber(InfoText(secondSeries_ ? DISTANCE2 : DISTANCE1), unit);
}

std::optional<float> JumpSummary::ShownPoints() const { return ReadNumber(InfoText(POINTS), ""); }

engine::Routine JumpSummary::Emotion(int place) {
    co_await engine::WaitForSeconds(emotionDelaySeconds);
    if (game && game->roundType == RoundType::ELIMINATIONS) co_return;
    // With the default limits, places 1 to 3 cheer, 4 to 10 leave the current animation alone, and
    // 0 or anything from 11 looks sad.
    if (place >= happy_pos_min && place <= happy_pos_max)
        services().PlayJumperAnimationWithIdle("happy", "happy_idle");
    else if (place < stand_idle_min || place > stand_idle_max)
        services().PlayJumperAnimationWithIdle("sad", "sad_idle");
}

void JumpSummary::SetActiveElements(bool enabled, bool immediately) {
    // Hiding the body is the hand-over: the competition has taken the jump.
    if (!enabled) placeOpen_ = false;
    // Cancels a waiting change first; otherwise an earlier delayed hide could close a panel that
    // has since been shown again.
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

// Checks at the end of each frame until the animator rests in "Idle" with no transition running,
// so the switch does not cut an animation short; without an animator it applies at the first
// check. Waiting before that check lets SetActiveElements store the routine's id before it is
// cleared here.
engine::Routine JumpSummary::ApplyWhenIdle(bool enabled) {
    while (true) {
        co_await engine::WaitForEndOfFrame{};
        auto* animator = GetComponentInChildren<engine::Animator>(true);
        if (!animator || (animator->GetCurrentStateName() == "Idle" && !animator->IsInTransition())) {
            Apply(enabled);
            pendingChange_ = 0;
            co_return;
        }
    }
}

void JumpSummary::Pause() { services().OnBackButtonPressed(); }

void JumpSummary::PlaySound() { services().PlaySound("snd_button"); }
