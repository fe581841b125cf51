// The new-season pop-up: gives the season's reward as soon as it starts (coins, a skill point,
// set cards, saved at once), shows it, then on the first press the last season's winner page and
// on the second fades out and removes itself.
#pragma once
#include "core/ui/BackManager.h"
#include <functional>

#include "core/ui/IBackAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Globals;
class UserPreferences;
class MoneyAndPointsUpdater;
class PanelMovingAnimation;
namespace engine {
class Text;
}

class NewSeasonController : public engine::Component, public IBackAction {
public:
    static constexpr const char* kTemplate = "UI/UI_NewSeason";
    static constexpr const char* kObjectName = "UI_NewSeason(Clone)";
    static constexpr float kPressLock = 1;

    // Makes the pop-up at the scene's root; none when the template is missing or one is open.
    static NewSeasonController* Open();

    engine::Ref<engine::Text> CoinsPrizeValueText, GemsPrizeValueText, CardsPrizeValueText;
    engine::Ref<Globals> globals;
    engine::Ref<UserPreferences> userPreferences;
    engine::Ref<MoneyAndPointsUpdater> moneyAndPointsUpdater;
    engine::Ref<PanelMovingAnimation> newSeasonPanel, lastSeasonWinnerPanel, activePanel;
    std::function<void()> OnBackButton;
    bool okButtonEnabled = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnBackAction() override;
    void ShowSeasonWinner();
    void HidePanel();

private:
    // The stack it registered with, so leaving needs no global state (gone when the run quits).
    engine::Ref<BackManager> backManager_;
    void GiveReward();
    engine::Routine UnlockRoutine();
    engine::Routine RebuildRoutine();
};
