// The team jump room "TeamGameRoom": the four members of the player's team jump in turn, each with
// their own statistics, skins, trail and name, on GameRoom's scene base.
#pragma once
#include <memory>

#include "jump/room/GameController.h"

class TeamGameInfo;
class TeamJumpSummary;

class TeamGameController : public GameController {
public:
    static constexpr const char* teamSceneName = "TeamGameRoom";
    static void Register();

    std::shared_ptr<TeamGameInfo> team;
    engine::Ref<TeamJumpSummary> teamSummary;
    engine::Ref<engine::GameObject> teamResultsPanel;

    void OnSceneCreated() override;
    void OnSceneStarted() override;
    void CreateJumpSummaryPanel() override;
    void CreateSeriesSummaryPanel() override;
    void ResetGamePlay() override;
    void OnJumpFinished(const JumpResult& result) override;
    void OnBackButtonPressed() override;
    bool Broken() const { return broken_; }

private:
    void ShowMemberLabel();
    bool broken_ = false;
};
