/*
 * Drives a scene change through animation events. StartLoadingCanvasAnimation only stores the
 * scene name, blocks input and triggers the slide-in; the animation then calls
 * StartLoadingAsyncScene by slot name. The new scene's own curtain starts covered in Awake, and
 * its OnAnimationSlideOutEnd frees input, opens the music filter and tells the listeners. The
 * launch spinner is shared through a static reference, so a later curtain can remove it.
 */
#include "core/ui/LoadingCanvasController.h"

#include "core/sound/AudioController.h"
#include "core/ui/LoadingIndicatorController.h"
#include "core/ui/TransformDeepChildExtension.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"

namespace {
// The sound service is optional: without it the curtain runs silent and the music unfiltered.
AudioController* Sound() { return engine::FindObjectOfType<AudioController>(); }
}  // namespace

engine::Ref<engine::GameObject> LoadingCanvasController::loadingIndicator;

engine::Event<>& LoadingCanvasController::OnLoadingAnimationEnd() {
    // The initialiser runs once, so the reset hook is registered a single time however often the
    // event is asked for.
    static engine::Event<>* e = [] {
        static engine::Event<> event;
        // Listeners belong to one run of the engine.
        engine::AddEngineResetHook([] { event.Clear(); });
        return &event;
    }();
    return *e;
}

// The animations find these methods by the strings, so a renamed slot must be renamed in the
// animations too.
LoadingCanvasController::LoadingCanvasController() {
    Slot("StartLoadingAsyncScene", [this] { StartLoadingAsyncScene(); });
    Slot("OnAnimationSlideOutEnd", [this] { OnAnimationSlideOutEnd(); });
    Slot("SpawnLoadingIndicator", [this] { SpawnLoadingIndicator(); });
    Slot("DestroyLoadingIndicator", [] { DestroyLoadingIndicator(); });
}

// Null when the template gives no object or the copy carries no controller.
LoadingCanvasController* LoadingCanvasController::AddToScene() {
    engine::GameObject* curtain = engine::Instantiate(kTemplate);
    if (!curtain) return nullptr;
    curtain->setName(kObjectName);
    return curtain->GetComponent<LoadingCanvasController>();
}

void LoadingCanvasController::Awake() {
    animator = GetComponent<engine::Animator>();
    blockingInputPanel = TransformDeepChildExtension::FindDeepChild(gameObject(), "BlockingInputPanel");
    // Every scene starts covered and without input; the animator then plays the slide-out.
    isAnimating = true;
    BlockInput(true);
}

void LoadingCanvasController::BlockInput(bool blocking) {
    if (blockingInputPanel) blockingInputPanel->SetActive(blocking);
}

void LoadingCanvasController::StartLoadingCanvasAnimation(const std::string& scene) {
    isAnimating = true;
    BlockInput(true);
    if (AudioController* sound = Sound()) {
        sound->Play("splash_load", nullptr, true, false);
        // The music stays muffled across the load, until a curtain finishes its slide-out.
        sound->SetBackgroundLowPassFilter(kMuffledCutoff);
    }
    sceneName = scene;
    if (animator) animator->SetTrigger("LoadingCanvasSlideIn");
}

// Loads whichever name was stored last. The trigger is cleared because a repeated request may have
// left it set, which could play the slide-in again.
void LoadingCanvasController::StartLoadingAsyncScene() {
    // A second request during the slide-in only changed the scene's name.
    if (animator) animator->ResetTrigger("LoadingCanvasSlideIn");
    engine::Debug::Log("Loading scene " + sceneName);
    engine::SceneManager::LoadSceneAsync(sceneName);
}

void LoadingCanvasController::OnAnimationSlideOutEnd() {
    // State, input and filter are restored before the event is raised, so a listener may start the
    // next change at once without having it undone here.
    isAnimating = false;
    BlockInput(false);
    if (AudioController* sound = Sound()) sound->SetBackgroundLowPassFilter(kOpenCutoff);
    OnLoadingAnimationEnd().Invoke();
}

void LoadingCanvasController::SpawnLoadingIndicator() {
    if (engine::SceneManager::GetActiveScene().name != "LoadingScene") return;
    // Removes an earlier spinner first, as the single reference could not reach both.
    DestroyLoadingIndicator();
    engine::GameObject* indicator = engine::Instantiate(LoadingIndicatorController::kBrightTemplate);
    if (!indicator) return;
    loadingIndicator = indicator;
    if (auto* spinner = indicator->GetComponentInChildren<LoadingIndicatorController>()) {
        // Starts at zero so the spinner does not flash at full size before its tween begins.
        spinner->SetScale(0);
        spinner->AnimateShowingOfIndicator(1);
        engine::Vector3 p = spinner->transform()->localPosition();
        spinner->transform()->setLocalPosition({p.x, -180, p.z});
    }
    engine::DontDestroyOnLoad(indicator);
}

void LoadingCanvasController::DestroyLoadingIndicator() {
    // Destroys from the root, so no parent of the spinner is left behind. A spinner already gone
    // gives null and is skipped.
    if (engine::GameObject* indicator = loadingIndicator.get()) engine::Destroy(indicator->transform()->root()->gameObject());
    loadingIndicator.reset();
}
