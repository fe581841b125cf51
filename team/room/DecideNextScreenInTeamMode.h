// The team jump summary's next button: after the summary has slid in, the waiting panel, then the
// member's jump goes into the team competition and the team results show, with the cut at the end
// of a series.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"

class Globals;
class TeamGameInfo;
class UI_TeamSummaryController;
class UserPreferences;
namespace engine {
class Button;
}

class DecideNextScreenInTeamMode : public engine::Component {
public:
    static constexpr const char* kWaitingTemplate = "UI/UI_Waiting_For_Others";
    static constexpr const char* kSummaryObject = "UI_JumpSummaryTeamMode(Clone)";

    std::string unit = " m";
    engine::Button* button = nullptr;
    UserPreferences* userPreferences = nullptr;
    Globals* globals = nullptr;
    engine::Ref<UI_TeamSummaryController> window;

    void Start() override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<DecideNextScreenInTeamMode>(); }

    void OnButtonClick();
    void OnShowNextScreen();
    void showRanking();
    void showWaiting();
    // This jump's distance as the summary shows it (the second series' own text there); none when
    // the text holds no number (logged).
    std::optional<float> GetJumpDistance() const;
    std::optional<float> GetJumpPoints() const;

private:
    std::shared_ptr<TeamGameInfo> Team() const;
    std::string InfoText(int index) const;
    bool started_ = false;
    // The jump (series and member) whose Next was taken: one per jump, a second click does nothing.
    int acceptedJump_ = -1;
};
