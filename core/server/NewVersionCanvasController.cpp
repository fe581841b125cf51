/*
 * Runs the forced update prompt: Awake() keeps it across scene loads, fades it in and picks the
 * store address for the running platform. The constructor registers methods under names, which is
 * how the fade reaches the canvas group. The update button opens the address, while the close
 * button and the Cancel input both quit the game, so the prompt cannot simply be dismissed.
 */
#include "core/server/NewVersionCanvasController.h"

#include "engine/anim/Tween.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace {
bool IsWebAddress(const std::string& v) { return engine::IsOpenableAddress(v); }

struct StoreLinks {
    engine::Setting<std::string> android{"links.storeAndroid",
                                         "https://play.google.com/store/apps/details?id=com.vellmora.skijump", IsWebAddress};
    engine::Setting<std::string> ios{"links.storeIos", "https://apps.apple.com/app/id1000000000", IsWebAddress};
    engine::Setting<std::string> web{"links.storeWeb",
                                     "https://play.google.com/store/apps/details?id=com.vellmora.skijump", IsWebAddress};
};

// Built on first use and kept for the whole run.
const StoreLinks& Links() {
    static StoreLinks links;
    return links;
}
// Declared at start-up, so values from the command line meet their validators at once.
[[maybe_unused]] const bool declaredAtStart = (Links(), true);
}  // namespace

NewVersionCanvasController::NewVersionCanvasController() {
    Slot("OnUpdateButtonPressed", [this] { OnUpdateButtonPressed(); });
    Slot("OnCloseButtonPressed", [this] { OnCloseButtonPressed(); });
    Slot("SetAlpha", [this](float a) {
        // The fade runs even when the object has no canvas group, so the pointer is checked here
        // too.
        if (canvasGroup) canvasGroup->alpha = a;
    });
}

void NewVersionCanvasController::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    canvasGroup = GetComponent<engine::CanvasGroup>();
    // Made invisible before the fade starts, so the prompt does not flash up at full strength.
    if (canvasGroup) canvasGroup->alpha = 0;
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, kFadeTime).onUpdate("SetAlpha");
    androidUrl = Links().android.Get();
    iosUrl = Links().ios.Get();
    editorURL = Links().web.Get();
    switch (engine::Platform::device().platform()) {
        case engine::RuntimePlatform::IPhone: url = iosUrl; break;
        case engine::RuntimePlatform::Android: url = androidUrl; break;
        // A platform other than the two above takes the web address.
        default: url = editorURL; break;
    }
}

void NewVersionCanvasController::Update() {
    if (engine::Input::GetButtonDown("Cancel")) OnCloseButtonPressed();
}

void NewVersionCanvasController::OnUpdateButtonPressed() { engine::Platform::device().OpenURL(url); }

void NewVersionCanvasController::OnCloseButtonPressed() { engine::Platform::device().Quit(); }
