// The main menu's queue of progress pop-ups: when the scene starts it reads, once, what the last
// games earned (rate the game, a higher rank, a new level and with level 6 ranked play, a team
// level) and opens those pop-ups one after another, the first once the curtain has gone.
#pragma once
#include <functional>
#include <list>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"

class PlayerProgressPopUpsController : public engine::Component {
public:
    static constexpr const char* kObjectName = "PlayerProgressPopUps";
    static constexpr const char* kRateAppTemplate = "UI/UI_RateApp";
    static constexpr const char* kNewRankTemplate = "UI/NewRankPopUp";
    static constexpr const char* kNewLevelTemplate = "UI/UI_PrizesLevelPanel";
    static constexpr const char* kRankedUnlockedTemplate = "UI/RankedUnlockedCanvas";
    static constexpr const char* kTeamLevelUpTemplate = "UI/UI_TeamLevelUp";
    static constexpr int kRankedUnlockLevel = 6;

    // Pending openers, consumed from the front.
    std::list<std::function<void()>> popUpsInitialization;

    void Start() override;
    void OnDestroy() override;

    void CheckForRateAppPanel();
    void CheckRankChange();
    void CheckLevelUp();
    void CheckIfRankedUnlocked();
    void CheckIfTeamLevelUp();
    void RegisterToLoadingCanvas();
    void OpenPopUp();

    void InitializeRateAppPopUp();
    void InitializeNewRankPopUp();
    void InitializeNewLevelPopUp();
    void InitializeRankedUnlockedPopUp();
    void InitializeTeamNewLevelPopUp();

    bool ListensToCurtain() const { return curtainListener_ >= 0; }

private:
    // Makes the template at the scene's root and listens to its pop-up's OnPanelDestroy; a missing
    // template or component is logged and the queue goes on.
    void Initialize(const char* path);
    void UnregisterFromLoadingCanvas();
    engine::Event<>::Id curtainListener_ = -1;
};
