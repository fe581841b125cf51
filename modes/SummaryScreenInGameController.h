// The series summary screen shared by every mode: the standings of a round, the hill counter, the
// general-classification row and the buttons that lead on. Each mode fills in what differs.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "jump/competition/PlayerScore.h"
#include "modes/PrizeDataDTO.h"
#include "jump/competition/RoundType.h"
#include "modes/IMenuBackground.h"
#include "modes/GeneralClassificationMiniature.h"

class GameInfo;
class Globals;
class JumpSummary;
class SummaryScreenInGameGUI;
class UserPreferences;
class AudioController;
namespace engine {
class Animator;
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Text;
class Sprite;
}  // namespace engine

class SummaryScreenInGameController : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/UI_SeriesSummary";
    static constexpr float kFadeSeconds = 0.25f;

    UserPreferences* uprefs = nullptr;
    engine::Ref<JumpSummary> jumpSummary;
    engine::Animator* anim = nullptr;
    SummaryScreenInGameGUI* summaryScreenInGameGUI = nullptr;
    std::shared_ptr<GameInfo> gameInfo;
    Globals* globals = nullptr;
    engine::Text* title = nullptr;
    engine::Text* subTitle = nullptr;
    engine::Button* backToMenuButton = nullptr;
    engine::Button* proceedButton = nullptr;
    engine::Button* retryButton = nullptr;
    engine::Text* backToMenuButtonText = nullptr;
    engine::Text* proceedButtonText = nullptr;
    engine::Text* retryButtonText = nullptr;
    engine::Text* gameModeText = nullptr;
    engine::GameObject* generalClassificationContainer = nullptr;
    engine::GameObject* seriesSummaryContainer = nullptr;
    AudioController* audioController = nullptr;

    // The menus' moving picture behind the screen (a sibling instance, gone with the screen).
    IMenuBackground* movingBackground = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Outside callers.
    void FadeIn();
    virtual void Show(const std::vector<PlayerScoreRef>& playersList, const std::string& player, int maxWiningPosition,
                      RoundType roundType, int position);
    void FadeOut();
    void SetTranslatedText(engine::Text* text, const std::string& tag);
    void ShowRateAppPanelAndAds();
    void OnClickButtonRestartScene();
    void Init(std::shared_ptr<GameInfo> game) { gameInfo = std::move(game); }
    // True while the screen is shown or fading in (the jump scene ignores the back key then).
    bool Shown() const;

    // The mode's hooks.
    virtual void GenerateGeneralClassificationBar(const std::vector<PlayerScoreRef>& copyPlayerList);
    virtual bool EnableGeneralClassification() { return true; }
    virtual void SetCurrentMapValue();
    virtual void SetGameModeText() = 0;
    virtual void SetButtonsActionsWinInEliminations();
    virtual void SetButtonsActionsWinInSeries1();
    virtual void SetButtonsActionsWinInSeries2() = 0;
    virtual void SetButtonsActionsLose();
    virtual void SetGeneralClassificationBarData(const std::vector<PlayerScoreRef>& playersList,
                                                 const std::string& player);
    virtual GeneralClassificationMinatureRibbon GetRibbonType(int indexHillIdInGameInfo);
    virtual std::string GetRibbonText(int indexHillIdInGameInfo);
    virtual std::string GetDateNextHill(int /*indexHillIdInGameInfo*/) { return ""; }
    virtual std::shared_ptr<engine::Sprite> GetSpriteHeadGeneralClassification(
        const std::vector<PlayerScoreRef>& playersList, const std::string& player);

    // For the modes.
    void SetNewListenerForButton(engine::Button* btn, std::function<void()> call);
    void ClearAllListenersFromAllButtons();
    void GoToNextRound();
    void GoToMainMenu();
    void OnClickButtonMainMenu();
    void RestartScene();
    bool IsNextMapReady();
    void SetHillNameAndTitle(RoundType roundType);
    static std::vector<PlayerScoreRef> CopyPlayerList(const std::vector<PlayerScoreRef>& playersLists);
    void SetButtonsActions(int maxWiningPosition, RoundType roundType, int position);
    GeneralClassificationMiniature InitCurrentHillGeneralClassification(int index);
    GeneralClassificationMiniature InitCompletedHillGeneralClassification(int index);
    GeneralClassificationMiniature InitNextHillGeneralClassification(int index);

protected:
    std::string Localized(const std::string& id) const;
    // The prize scene's coins and experience for the place, as the player's progress counted them.
    std::vector<PrizeTypeItem> PlaceItems() const;
    // The background of the competition's last hill ("" when it reads as no hill).
    std::string LastHillBackground() const;
    engine::GameObject* MovingBackgroundRoot() const { return movingBackgroundRoot_.get(); }
    engine::Canvas* OwnCanvas() const { return canvas_; }

private:
    engine::Routine Fade(float to);
    engine::Routine PutHillIntoBackground();
    engine::Ref<engine::GameObject> movingBackgroundRoot_;
    engine::Canvas* canvas_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    engine::RoutineId fade_ = 0;
    float target_ = 0;
};
