// The controller of the jump scene "GameRoom": builds the hill, the jumper and the displays from the
// competition being played, resets each jump, answers the jumper's calls with the banners and the
// summary, and pauses on the back key.
#pragma once
#include <memory>
#include <string>

#include "engine/runtime/Math.h"
#include "engine/scene/Object.h"
#include "jump/room/JumpSceneController.h"

namespace engine {
class GameObject;
class Sprite;
class Text;
}  // namespace engine
class BenchController;
class CompetitionJumper;
class CameraController;
class GameInfo;
class JumpQualityController;
struct JumpResult;
class JumpSummary;
class JumperController;
class LandingQualityController;
class PausePanelController;
class PlayerTeamNameLabel;
class ResetHillBarTrigger;
class SkiHillController;
class UserPreferences;

class GameController : public JumpSceneController {
public:
    static constexpr const char* sceneName = "GameRoom";
    // Registers the scene and the templates it builds from.
    static void Register();
    // What every jump scene holds: the hill and jumper templates and the displays' templates; the
    // camera with its controller, and the wind when asked.
    static void RegisterTemplates();
    static void BuildSceneBase(bool withWind);
    // The pictures of the K-point, record and first-place lines.
    void SetLineSprites();

    // A scene started without a competition stands on this catalogue hill.
    static constexpr const char* kDefaultHillId = "144";

    std::string hillName = "Planica_K200";
    int hillSize = 0;  // of the default hill when there is no competition
    std::string backButton = "Cancel";
    std::shared_ptr<GameInfo> globals;  // the competition being played; null when started on its own
    engine::Ref<UserPreferences> userPreferences;
    std::shared_ptr<engine::Sprite> KPoint, Record, FirstPlace;
    float kPointDistance = 200;
    float recordDistance = 251;
    engine::Ref<PausePanelController> pausePanel;
    engine::Ref<engine::GameObject> gameCanvas;
    engine::Ref<engine::GameObject> firstPlaceLine, recordObjectLine, kPointLine;
    engine::Ref<engine::GameObject> jumpSummaryPanel;
    engine::Ref<engine::GameObject> firstPlacePredictedDistancePanel;
    engine::Text* firstPlacePredictedText = nullptr;
    engine::Ref<engine::GameObject> seriesSummaryPanel;
    engine::Ref<engine::GameObject> firstPlaceHolder;
    engine::Ref<ResetHillBarTrigger> hillNameBar;
    engine::Ref<PlayerTeamNameLabel> playerTeamNameLabel;
    engine::Ref<engine::GameObject> hotSeatName;
    engine::Vector3 hillsIndicatorsScale{1, 2.25f, 1};
    engine::Ref<JumpQualityController> jumpQualityController;
    engine::Ref<LandingQualityController> landingQualityController;
    engine::Ref<SkiHillController> skiHillController;
    engine::Ref<JumpSummary> jumpSummary;
    engine::Ref<BenchController> bench;
    engine::Ref<JumperController> jumper;
    engine::Ref<CameraController> cameraController;

    void Awake() override { OnSceneCreated(); }
    void Start() override { OnSceneStarted(); }

    // The record line at a new best distance of the hill (after a human's jump).
    void MoveRecordLine(float distance);
    // The scene's jumper as the competition reads it.
    static std::shared_ptr<CompetitionJumper> CompetitionJumperOf(JumperController* jumper);
    void Update() override;

    virtual void OnSceneCreated();
    virtual void CreateGlobalDependecies();
    virtual void LoadHillAndBotsData();
    virtual void CreateSceneDependecies();
    virtual void InitializeHillData();
    void InitializeDefaultHillData();
    virtual void CreateGameOverlay();
    virtual void CreatePauseOverlay();
    virtual void OnSceneStarted();
    // The jump is over: its summary.
    virtual void OnJumpFinished(const JumpResult& result);
    virtual void CreateJumpSummaryPanel();
    virtual void CreateSeriesSummaryPanel();
    virtual void OnBackButtonPressed();
    virtual void BackButtonPressAction();
    virtual void OnGameResume();
    virtual void ResetGamePlay();
    virtual void ShowFirstPlace();
    virtual void CreateForFirstPlaceLine(float distance);
    void OnJumperJump() override;
    void OnPlayerLanded() override;
    void OnJumperLeaveBench() override;

    void InitializeGameRoom();
    void CreateHill();
    void CreateJumper();
    void CreateGameAndPausePanels();
    void CreateHillPointsIdicatiors();
    void ValidateSkiHillController();
    void CreateKPointAndSetOnPosition();
    void CreateRecordPointAndSetOnPosition();
    void CreateFirstPlaceLine();
    void FindAndDeactivatePausePanel();
    void AddResetButtonListener();
    void DeactivateResetButtonInHotseatGameType();
    void LoadInfoBars();
    void PauseGame();
    void UnPauseAllAudioSources();
    void ResetJumperToDefaultState();
    void HideJumpSummaryPanel();
    void SetCurrentUserNameInHotseatMode();
    void ShowCurrentHillName();
    void ShowPlayerTeamName();
    bool IsFirstPersonJumpingInHotSeatMode() const;
    void PredictAndShowDistanceNeedForFirstPlace();
    void ShowPredictedDistancePanelForFirstPlace(float distance);
    void HideFirstPlacePrediction();
    void HideHillNameBar();
    void HidePlayerTeamName();
    void HideHotSeatPlayerName();

private:
    engine::Routine DelayedResetGamePlay();
    engine::GameObject* MakeLine(const char* name, const std::shared_ptr<engine::Sprite>& sprite);
    void PlaceLine(engine::GameObject* line, float distance);
};
