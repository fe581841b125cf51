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
    // The summary's next: the member's jump is stored and the next member comes to the bench; after
    // the last member of the second series, the menu.
    void OnNextPressed();
    bool Broken() const { return broken_; }

private:
    void ShowMemberLabel();
    bool broken_ = false;
};
