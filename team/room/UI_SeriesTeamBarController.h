// The team results list: one bar per team (place or medal, flag, name, score, its kind's picture)
// and the scroll view that holds them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "modes/SummaryBarType.h"
#include "team/Team.h"

class TeamGameInfo;
namespace engine {
class Image;
class Text;
class Transform;
class ScrollRect;
class Sprite;
}  // namespace engine

class UI_SeriesTeamBarController : public engine::Component {
public:
    static constexpr const char* FLOAT_FORMAT = "0.#";
    static constexpr const char* kNormalSprite = "TeamSummary/bar_normal";
    static constexpr const char* kQualifySprite = "TeamSummary/bar_player";
    static constexpr const char* kDisQualifySprite = "TeamSummary/bar_out";
    static constexpr const char* kDisQualifyLocalPlayerSprite = "TeamSummary/bar_player_out";

    engine::Image* BarImage = nullptr;
    engine::Image* FlagImage = nullptr;
    engine::Image* medalImage = nullptr;
    engine::Text* PositionText = nullptr;
    engine::Text* TeamNameText = nullptr;
    engine::Text* TeamScoreText = nullptr;
    std::shared_ptr<engine::Sprite> QualifySprite, NormalSprite, DisQualifySprite, DisQualifyLocalPlayerSprite;
    std::shared_ptr<engine::Sprite> goldMedal, silverMedal, bronzeMedal;
    // The competition whose standings the bar shows (its series decides the medals).
    std::shared_ptr<TeamGameInfo> game;
    SummaryBarType barType = SummaryBarType::NONE;

    void Awake() override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UI_SeriesTeamBarController>(); }

    void SetVisuals(const TeamScore& score, int maxWiningPosition);
    SummaryBarType GetBarType(int teamPosition, const std::string& teamName, int maxWiningPosition) const;
    void SetBarImage(SummaryBarType type);
    void SetMedalImage(const TeamScore& score);
    // A score with one decimal at most, in the fixed culture ("301", "301.5").
    static std::string ScoreText(float score);
};

class SummaryScrollRect : public engine::Component {
public:
    static constexpr const char* kBarTemplate = "UI/UI_SeriesTeamBar";

    engine::Transform* contentGroup = nullptr;
    std::string teamBarPrefab = kBarTemplate;
    std::shared_ptr<TeamGameInfo> game;

    void Awake() override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SummaryScrollRect>(); }

    void ClearCells();
    void PopulateList(const std::vector<TeamScore>& elements, int maxWinningPosition);
    // Scrolls one frame later (after the new bars are laid out) to 1 - index / maxPositions; with a
    // single team (no divisor) the list stays at the top.
    void ScrollToPosition(int localPlayerPosition, int maxPositions);
    static float ScrollPosition(int localPlayerPosition, int maxPositions);
    std::vector<UI_SeriesTeamBarController*> Bars() const;

private:
    engine::Routine ApplyScroll(float position);
};
