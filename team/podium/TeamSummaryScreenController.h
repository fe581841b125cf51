// The podium scene "PrizeSceneTeam" after a team competition: awards the place (team experience and
// coins, the hill's best place, a chest for a win) once, puts the winning team's four on the podium
// and the player's four beside it, shows the team's name, flag and place and the prizes, and leads
// back to the main menu.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/PrizeSceneBase.h"
#include "team/Team.h"

class PrizeSkeleton;
class TeamGameInfo;
namespace engine {
class Image;
class Text;
class Sprite;
}  // namespace engine

class TeamSummaryScreenController : public PrizeSceneBase {
  public:
    static constexpr const char* kSceneName = "PrizeSceneTeam";
    static constexpr const char* kPreviewScene = "PrizeSceneTeamPreview";

    engine::Image* flagImage = nullptr;
    engine::Text* teamNameText = nullptr;
    std::vector<PrizeSkeleton*> podiumPlayers;
    std::vector<PrizeSkeleton*> outOfPodiumPlayers;

    void Awake() override;
    void Start() override;

    void SetData();
    // None, logged, when the scene opened without a finished team competition or it paid already.
    std::shared_ptr<PrizeDataDTO> CreatePrizeDataDTO();
    void SetSkinsOnPodium(const TeamRef& podiumTeam, const TeamRef& outOfPodiumTeam);
    void SetTeamName(const std::string& name);
    void SetTeamFlag(std::shared_ptr<engine::Sprite> sprite);

  private:
    // The competition to show, when it has been played out.
    std::shared_ptr<TeamGameInfo> FinishedGame() const;
    int PlayerTeamPlace() const;
    std::shared_ptr<TeamGameInfo> game_;
};
