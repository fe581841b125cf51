/*
 * Draws the team standings as a scrolling list. SummaryScrollRect creates one bar for each
 * TeamScore row, passes its competition on to the bar and lets SetVisuals fill it; the bar then
 * picks its background from place, cut and team name, and a medal if the competition is over. Rows
 * are appended, so ClearCells has to come before PopulateList when the list is shown again. The
 * competition must be set on the list before it is populated, or no medals appear.
 */
#include "team/room/UI_SeriesTeamBarController.h"

#include <cmath>

#include "core/save/UserPreferences.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Culture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "team/CompetitionTeamFlags.h"
#include "team/TeamGameInfo.h"

namespace {
// The greatest medal height that is shown unscaled.
constexpr float kMedalRoom = 34;
}  // namespace

// Collects the parts by child name, so renaming a child in the template disconnects it here. The
// setters test each part for null before using it.
void UI_SeriesTeamBarController::Awake() {
    engine::GameObject* root = gameObject();
    BarImage = GetComponent<engine::Image>();
    FlagImage = engine::GetComponentFromNamedChild<engine::Image>(root, "FlagImage");
    medalImage = engine::GetComponentFromNamedChild<engine::Image>(root, "MedalImage");
    PositionText = engine::GetComponentFromNamedChild<engine::Text>(root, "PositionText");
    TeamNameText = engine::GetComponentFromNamedChild<engine::Text>(root, "TeamNameText");
    TeamScoreText = engine::GetComponentFromNamedChild<engine::Text>(root, "TeamScoreText");
    NormalSprite = engine::SpriteLibrary::Load(kNormalSprite);
    QualifySprite = engine::SpriteLibrary::Load(kQualifySprite);
    DisQualifySprite = engine::SpriteLibrary::Load(kDisQualifySprite);
    DisQualifyLocalPlayerSprite = engine::SpriteLibrary::Load(kDisQualifyLocalPlayerSprite);
    goldMedal = engine::SpriteLibrary::Load("SummarySeries/gold_medal_series");
    silverMedal = engine::SpriteLibrary::Load("SummarySeries/silver_medal_series");
    bronzeMedal = engine::SpriteLibrary::Load("SummarySeries/bronze_medal_series");
}

std::string UI_SeriesTeamBarController::ScoreText(float score) {
    std::string text = engine::Culture::FloatToString(score, 1);
    // Drops an empty decimal: "301.0" becomes "301", while "301.5" stays. The size check keeps the
    // subtraction from wrapping on very short texts.
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    // A tiny negative score such as -0.04 rounds to "-0.0" and would otherwise be shown as "-0".
    return text == "-0" ? "0" : text;
}

// Fills the bar from one row. game has to be set beforehand, because SetMedalImage at the end
// depends on it.
void UI_SeriesTeamBarController::SetVisuals(const TeamScore& score, int maxWiningPosition) {
    if (PositionText) PositionText->text = std::to_string(score.position);
    if (TeamNameText) TeamNameText->text = score.teamName;
    if (FlagImage) {
        auto flag = CompetitionTeamFlags::Current().GetFlagData(score.flag);
        FlagImage->sprite = flag ? engine::SpriteLibrary::TryLoad(flag->curvedSprite) : nullptr;
        // A team without a flag entry shows none rather than the placeholder.
        FlagImage->gameObject()->SetActive(FlagImage->sprite != nullptr);
    }
    if (TeamScoreText) TeamScoreText->text = ScoreText(score.score);
    barType = GetBarType(score.position, score.teamName, maxWiningPosition);
    SetBarImage(barType);
    SetMedalImage(score);
}

// The player's team is recognised by its name alone. The cut itself still qualifies: with a cut of
// 8, place 8 is NORMAL or PLAYER and place 9 is LOOSE or PLAYERLOOSE.
SummaryBarType UI_SeriesTeamBarController::GetBarType(int teamPosition, const std::string& teamName,
                                                      int maxWiningPosition) const {
    UserPreferences* holder = UserPreferences::FindHolder();
    bool player = holder && teamName == holder->playerData.teamData.teamName;
    if (teamPosition > maxWiningPosition) return player ? SummaryBarType::PLAYERLOOSE : SummaryBarType::LOOSE;
    return player ? SummaryBarType::PLAYER : SummaryBarType::NORMAL;
}

void UI_SeriesTeamBarController::SetBarImage(SummaryBarType type) {
    if (!BarImage) return;
    switch (type) {
        case SummaryBarType::NORMAL: BarImage->sprite = NormalSprite; break;
        case SummaryBarType::PLAYER: BarImage->sprite = QualifySprite; break;
        case SummaryBarType::LOOSE: BarImage->sprite = DisQualifySprite; break;
        case SummaryBarType::PLAYERLOOSE: BarImage->sprite = DisQualifyLocalPlayerSprite; break;
        // Leaves the picture the bar already has.
        case SummaryBarType::NONE: break;
    }
}

// Medals belong to the end of the competition, so before the last jump of the second series this
// returns and leaves medal and place number untouched.
void UI_SeriesTeamBarController::SetMedalImage(const TeamScore& score) {
    if (!game || game->roundType != RoundType::SERIES2 || !game->IsLastJumpInSeries()) return;
    std::shared_ptr<engine::Sprite> medal;
    if (score.position == 1) medal = goldMedal;
    if (score.position == 2) medal = silverMedal;
    if (score.position == 3) medal = bronzeMedal;
    if (medalImage) {
        // From fourth place on there is no medal, and the image is hidden.
        medalImage->gameObject()->SetActive(medal != nullptr);
        medalImage->sprite = medal;
        if (medal) {
            // Has to come before the height is read, since the scale is worked out from the
            // picture's own size.
            medalImage->SetNativeSize();
            // A picture taller than the bar is shown smaller, never cut.
            float height = medalImage->rectTransform()->sizeDelta.y;
            // A medal 68 high gets 34 / 68 = 0.5, and one 20 high stays at 1. The same factor is
            // used for both axes, which keeps the proportions.
            float scale = height > kMedalRoom ? kMedalRoom / height : 1.0f;
            medalImage->rectTransform()->setLocalScale({scale, scale, 1});
        }
    }
    // The medal takes the place of the number, so exactly one of the two is meant to be seen.
    if (PositionText) PositionText->gameObject()->SetActive(medal == nullptr);
}

// Without a "Content" child contentGroup stays null, and clearing, populating and Bars then do
// nothing.
void SummaryScrollRect::Awake() {
    if (engine::GameObject* content = engine::FindDeepChildObject(gameObject(), "Content")) contentGroup = content->transform();
}

void SummaryScrollRect::ClearCells() {
    if (!contentGroup) return;
    // A copy, so that destroying bars can't disturb the list being walked.
    std::vector<engine::Transform*> old = contentGroup->children();
    for (engine::Transform* child : old) {
        // Switched off as well as destroyed: Bars skips inactive children, so an old bar is not
        // counted even if it is still attached for a while.
        child->gameObject()->SetActive(false);
        engine::Destroy(child->gameObject());
    }
}

void SummaryScrollRect::PopulateList(const std::vector<TeamScore>& elements, int maxWinningPosition) {
    if (!contentGroup) return;
    for (const TeamScore& row : elements) {
        engine::GameObject* bar = engine::Instantiate(teamBarPrefab, contentGroup);
        auto* controller = bar ? bar->GetComponent<UI_SeriesTeamBarController>() : nullptr;
        // A template without the bar component costs its row but does not stop the rest of the
        // list.
        if (!controller) continue;
        controller->game = game;
        controller->SetVisuals(row, maxWinningPosition);
    }
    // Laid out once after the last row instead of once for each bar.
    if (auto* rect = transform()->AsRect()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

float SummaryScrollRect::ScrollPosition(int localPlayerPosition, int maxPositions) {
    if (maxPositions <= 0) return 1;
    float position = 1.0f - static_cast<float>(localPlayerPosition) / static_cast<float>(maxPositions);
    return std::isfinite(position) ? position : 1.0f;
}

void SummaryScrollRect::ScrollToPosition(int localPlayerPosition, int maxPositions) {
    // The value is worked out now and only its use waits, so later changes to the standings don't
    // affect it.
    StartCoroutine(ApplyScroll(ScrollPosition(localPlayerPosition, maxPositions)));
}

engine::Routine SummaryScrollRect::ApplyScroll(float position) {
    co_await engine::NextFrame{};
    if (auto* scroll = GetComponent<engine::ScrollRect>()) scroll->setVerticalNormalizedPosition(position);
}

// Returns the live bars in child order. The pointers belong to the scene and must not be kept
// across ClearCells.
std::vector<UI_SeriesTeamBarController*> SummaryScrollRect::Bars() const {
    std::vector<UI_SeriesTeamBarController*> bars;
    if (!contentGroup) return bars;
    for (engine::Transform* child : contentGroup->children())
        if (child->gameObject()->activeSelf())
            if (auto* bar = child->gameObject()->GetComponent<UI_SeriesTeamBarController>()) bars.push_back(bar);
    return bars;
}
