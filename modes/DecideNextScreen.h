// The jump summary's next button: decides what follows a jump (record scene, waiting screen,
// standings or the next human's jump) and is the one place where the human's jump enters the model.
#pragma once
#include <optional>
#include <string>

#include "engine/scene/Component.h"

class Globals;
class SummaryScreenInGameController;
class UserPreferences;
namespace engine {
class Button;
}

class DecideNextScreen : public engine::Component {
public:
    static constexpr const char* kWaitingTemplate = "UI/UI_Waiting_For_Others";

    engine::Button* button = nullptr;
    engine::Ref<SummaryScreenInGameController> window;
    Globals* globals = nullptr;
    UserPreferences* userPreferences = nullptr;
    int moreJumpersAfterMe = 0;

    void Start() override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<DecideNextScreen>(); }

    void OnButtonClick();
    void OnShowNextScreen();
    void showRanking();
    void showWaiting();
    bool ShowRecordBeatenScreen(float distance, int hillId);
    bool ShowWorldRecordBeatedScreen(float distance, int hillId);
    bool ShowFriendRecordBeatenScreen(float distance, int hillId);
    // The human's distance as the summary shows it; none when the text holds no number (logged).
    std::optional<float> GetHumanJumpDistance() const;

private:
    std::optional<float> GetHumanJumpPoints() const;
    bool started_ = false;
};
