/*
 * Fades a pop-up in when it wakes and out before it is destroyed, both by tweens on its own game
 * object that write the canvas group's alpha. The rate button stores the mark, opens the store
 * page and then fades out; the back button goes straight to the fade. The end of the fade out
 * raises the panel's end and destroys the object. RateAppPressed reaches the same two static steps
 * with no panel to close.
 */
#include "menu/popups/RateAppController.h"

#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "engine/anim/Tween.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

void RateAppController::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (canvasGroup) canvasGroup->alpha = 0;
    FadeInPanel();
}

void RateAppController::FadeInPanel() {
    engine::Ref<RateAppController> self = this;
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, kFadeInTime).setEase(engine::Ease::easeOutExpo).onUpdate([self](float a) {
        if (self) self->FadeInPanelTween(a);
    });
}

void RateAppController::FadeInPanelTween(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

void RateAppController::FadeOutPanel() {
    // One fade out: a second press while closing changes nothing.
    if (closing_) return;
    closing_ = true;
    // The fade in may still be running and would write alpha against the fade out.
    engine::Tweens::Stop(gameObject());
    if (canvasGroup) canvasGroup->interactable = false;
    engine::Ref<RateAppController> self = this;
    // Starting from the current alpha avoids a jump: closed at 0.6, it fades from 0.6 to 0.
    // Without a canvas group the tween still runs, as its completion is what destroys the pop-up.
    engine::Tweens::Value(gameObject(), canvasGroup ? canvasGroup->alpha : 1.0f, 0.0f, kFadeOutTime)
        .setEase(engine::Ease::easeOutExpo)
        .onUpdate([self](float a) {
            if (self) self->FadeInPanelTween(a);
        })
        .onComplete([self] {
            if (self) self->OnFadeOutPanelCompleted();
        });
}

void RateAppController::OnFadeOutPanelCompleted() {
    if (gameObject()->isDestroying()) return;
    RaisePanelDestroy();
    engine::Destroy(gameObject());
}

bool RateAppController::MarkRated() {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) return false;
    holder->playerData.gameRated = true;
    holder->Save(false);
    return true;
}

void RateAppController::OpenStorePage() {
    Globals* g = Globals::instance();
    if (!g) return;
    // The desktop (D1) takes the Android page; every other platform but Android the other store's.
    auto platform = engine::Platform::device().platform();
    bool android = platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::Desktop;
    const std::string& address = android ? g->rateAppLink_Android : g->rateAppLink_iOS;
    if (!engine::Platform::device().OpenURL(address)) engine::Debug::LogWarning("The store page could not be opened: " + address);
}

void RateAppController::OnRateButtonClick() {
    // FadeOutPanel has its own guard, but the store page would open again without this one.
    if (closing_) return;
    MarkRated();
    OpenStorePage();
    FadeOutPanel();
}

void RateAppController::OnBackButtonClick() { FadeOutPanel(); }

void RateAppPressed::OnRateAppPressed() {
    RateAppController::MarkRated();
    if (!engine::FindObjectOfType<Globals>()) return;
    RateAppController::OpenStorePage();
}
