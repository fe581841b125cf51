// The tutorial scene's controller: puts the jumper on the bench, shows and hides the lesson
// overlays the jumper asks for, and hands the finished jump to the tutorial summary.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace engine
class BenchController;
class JumpSummaryTutorial;
class JumperController;
struct JumpResult;

class TutorialController : public engine::Component {
public:
    static constexpr const char* sceneName = "TutorialScene";
    // Registers the scene and its templates, replacing any stand-in of the same name.
    static void Register();
    // The hill the tutorial is jumped on.
    static constexpr const char* hillTemplate = "hill_k120_hs137";

    engine::Ref<BenchController> bench;
    engine::Ref<JumperController> jumper;
    engine::Ref<engine::ParticleSystem> jumperParticleSystem;
    engine::Ref<engine::GameObject> onRoadTutorial, onAirTutorial, onLandingTutorial;
    std::vector<engine::Ref<engine::AudioSource>> allAudioSources;
    engine::Ref<JumpSummaryTutorial> summary;

    void Awake() override;
    void Start() override;

    void ResetGamePlay();
    void SetJumperInitialState();
    void OnJumpFinished(const JumpResult& result);
    void ShowOnRoadTutorialOverlay();
    void ShowOnAirTutorialOverlay();
    void ShowOnLandingTutorialOverlay();
    void HideOnRoadTutorialOverlay();
    void HideOnAirTutorialOverlay();
    void HideOnLandingTutorialOverlay();
    void OnJumperJump();
};
