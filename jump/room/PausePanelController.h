// The pause panel: freezes the scene's sound while it shows and offers resume, restart and exit.
#pragma once
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class AudioSource;
class Button;
}  // namespace engine
class GameController;

class PausePanelController : public engine::Component {
public:
    engine::Button* resumeButton = nullptr;
    engine::Button* restartButton = nullptr;
    engine::Button* exitButton = nullptr;
    bool isPanelActive = false;
    engine::Ref<GameController> gameController;
    // The sources this pause paused: only these play on at the resume.
    std::vector<engine::Ref<engine::AudioSource>> allAudioSources;
    // Raised by the restart before the scene reloads: a room with a competition of its own resets it.
    engine::Event<> restarting;

    void Awake() override;
    // Binds the buttons that are set; the panel's template calls it once it has set them.
    void BindButtons();
    void OnActivate();
    void Deactivate();
    void OnDeactivate();
    void OnResumeButtonPressed();
    void OnRestartButtonPressed();
    void ChangeSceneOnResetButtonPressed();
    void OnExitButtonPressed();
    void ChangeSceneOnExitButtonPressed();
    void OnBackAction() { OnResumeButtonPressed(); }
    // Un-pauses what OnActivate paused and forgets it.
    void UnPausePausedSources();

private:
    engine::GameObject* panel() const;
};
