/*
 * Runs the pause panel: opening it pauses the playing sounds and remembers them, and its buttons
 * lead to resume, restart or a return to the main menu. Resuming only reports to the game
 * controller; hiding the panel and un-pausing the sounds are separate calls, Deactivate and
 * UnPausePausedSources. Restart and exit both end in a scene change.
 */
#include "jump/room/PausePanelController.h"

#include "core/sound/AudioController.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "jump/competition/CompetitionServices.h"
#include "jump/room/GameController.h"
#include "jump/competition/GameInfo.h"
#include "jump/room/GameRoomServices.h"

void PausePanelController::Awake() { gameController = engine::FindObjectOfType<GameController>(true); }

// Listeners add up, so a second call would make each click act twice.
void PausePanelController::BindButtons() {
    if (resumeButton) resumeButton->onClick.AddListener([this] { OnResumeButtonPressed(); });
    if (restartButton) restartButton->onClick.AddListener([this] { OnRestartButtonPressed(); });
    if (exitButton) exitButton->onClick.AddListener([this] { OnExitButtonPressed(); });
}

// What is shown and hidden is the parent object, if there is one, so everything beside this
// component goes with it.
engine::GameObject* PausePanelController::panel() const {
    engine::Transform* parent = transform()->parent();
    return parent ? parent->gameObject() : gameObject();
}

void PausePanelController::OnActivate() {
    // A second press while open must not forget what the first one paused.
    if (!isPanelActive) allAudioSources.clear();
    // Sources paused by an earlier press are no longer playing, so a repeated press adds only
    // newly started ones and makes no duplicates.
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
        if (source->isPlaying()) {
            source->Pause();
            allAudioSources.push_back(source);
        }
    isPanelActive = true;
    panel()->SetActive(true);
}

void PausePanelController::Deactivate() { panel()->SetActive(false); }

void PausePanelController::UnPausePausedSources() {
    // A source may have been destroyed during the pause, so each reference is checked before use.
    for (auto& source : allAudioSources)
        if (source) source->UnPause();
    allAudioSources.clear();
}

void PausePanelController::OnDeactivate() {
    if (!gameController) gameController = engine::FindObjectOfType<GameController>(true);
    if (gameController) gameController->OnGameResume();
}

void PausePanelController::OnResumeButtonPressed() {
    // Back action and button both come here; the flag lets only the first of them resume.
    if (!isPanelActive) return;
    engine::Time::setTimeScale(1);
    isPanelActive = false;
    AudioController::instance()->Play("snd_button");
    OnDeactivate();
}

void PausePanelController::OnRestartButtonPressed() {
    AudioController::instance()->Play("snd_button");
    // The time scale belongs to the engine, not the scene, so it is restored before the reload.
    // The game reset, the event and the whatNext hook also run first, while this scene still
    // exists.
    engine::Time::setTimeScale(1);
    if (std::shared_ptr<GameInfo> game = CompetitionServices::Current().CurrentGameInfo()) game->resetGame();
    restarting.Invoke();
    if (auto& whatNext = GameRoomServices::Get().whatNext) whatNext();
    ChangeSceneOnResetButtonPressed();
}

void PausePanelController::ChangeSceneOnResetButtonPressed() {
    GameRoomServices::ChangeScene(engine::SceneManager::GetActiveScene().name);
}

void PausePanelController::OnExitButtonPressed() {
    engine::Time::setTimeScale(1);
    ChangeSceneOnExitButtonPressed();
}

void PausePanelController::ChangeSceneOnExitButtonPressed() { GameRoomServices::ChangeScene("MainMenu"); }
