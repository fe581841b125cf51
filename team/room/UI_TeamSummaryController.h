// The team results panel "UI/UI_TeamSummary" of the team room: every team still in the competition
// with its sum, the series and the hill, and one button that moves play on (next member, second
// series, try again, the podium). It also answers the members' standings as a list's data source.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "jump/competition/GameType.h"
#include "jump/competition/PlayerScore.h"
#include "jump/competition/RoundType.h"
#include "team/Team.h"

class GetTranslatedText;
class IMenuBackground;
class SummaryScrollRect;
class TeamGameInfo;
namespace engine {
class Button;
class Text;
class Sprite;
}  // namespace engine

class UI_TeamSummaryController : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/UI_TeamSummary";
    static constexpr const char* kPodiumScene = "PrizeSceneTeam";

    // What the next button does now, by the competition's state.
    enum class NextAction { NextPlayer, Retry, Podium };

    std::shared_ptr<TeamGameInfo> teamGameInfo;
    std::string playerName;
    int maxWiningPosition = 0;
    GameType gameType = GameType::TEAM_MODE;
    std::vector<TeamScore> teams;
    std::vector<PlayerScoreRef> players;
    std::map<std::string, std::shared_ptr<engine::Sprite>> headSprites;
    std::string unitType;

    SummaryScrollRect* scrollRect = nullptr;
    engine::Button* NextPlayerButton = nullptr;
    engine::Button* BackToMenuButton = nullptr;
    GetTranslatedText* NextPlayerButtonText = nullptr;
    engine::Text* SeriesText = nullptr;
    engine::Text* HillNameText = nullptr;
    engine::Text* HillJumpText = nullptr;
    IMenuBackground* movingBackground = nullptr;
    NextAction nextAction = NextAction::NextPlayer;
    std::string nextLabelId;

    static void Register();

    void Awake() override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UI_TeamSummaryController>(); }
    void OnDestroy() override;

    void InitializeTeamsSummary(std::shared_ptr<TeamGameInfo> gameInfo, const std::string& name, int maxWinningPosition);
    void OnNextPlayer();
    void OnRetry();
    void OnShowPodiumScene();
    void OnBackToMenu();
    bool Shown() const;

    PlayerScoreRef GetPlayerScore(int index) const;
    const std::string& GetPlayerName() const { return playerName; }
    int GetMaxWiningPosition() const { return maxWiningPosition; }
    RoundType GetRoundType() const;
    GameType GetGameType() const { return gameType; }
    const std::string& GetUnitType() const { return unitType; }
    std::shared_ptr<engine::Sprite> GetPlayerHead(const std::string& avatar);

    void SetBackgroundAnimation();

private:
    void Hide();
    engine::Routine PutHillIntoBackground();
    engine::Ref<engine::GameObject> movingBackgroundRoot_;
};
