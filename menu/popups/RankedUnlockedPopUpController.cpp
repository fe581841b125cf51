/*
 * Closes the pop-up through its animator and runs the hop of its star. The OK press only sets a
 * trigger; the object goes when the OnPanelFadeOutCompleted slot is called. HaveFunWithStar runs
 * one hop: shrink, change place in the tween's completion, grow again, with currentOrigin
 * remembering the place between hops.
 */
#include "menu/popups/RankedUnlockedPopUpController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"

RankedUnlockedPopUpController::RankedUnlockedPopUpController() {
    Slot("OnPanelFadeOutCompleted", [this] { OnPanelFadeOutCompleted(); });
    Slot("HaveFunWithStar", [this] { HaveFunWithStar(); });
}

void RankedUnlockedPopUpController::OnOkButtonPressed() {
    if (closing_) return;
    closing_ = true;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("DisappearCanvas");
}

void RankedUnlockedPopUpController::OnPanelFadeOutCompleted() {
    // A repeated call finds the object already being destroyed, so the panel's end is raised once.
    if (gameObject()->isDestroying()) return;
    RaisePanelDestroy();
    engine::Destroy(gameObject());
}

void RankedUnlockedPopUpController::HaveFunWithStar() { DisappearStar(); }

void RankedUnlockedPopUpController::DisappearStar() {
    if (!star) return;
    // A tween still growing the star would write its scale against the shrink.
    engine::Tweens::Stop(star.get());
    engine::Ref<RankedUnlockedPopUpController> self = this;
    engine::Tweens::Value(star.get(), 1.0f, 0.0f, 0.1f)
        .setEase(engine::Ease::easeOutExpo)
        .onUpdate([self](float v) {
            if (self) self->StarTween(v);
        })
        .onComplete([self] {
            if (self) self->OnStarDisappearCompleted();
        });
}

void RankedUnlockedPopUpController::OnStarDisappearCompleted() {
    // Another of the places there are; with fewer than two the star stays where it is.
    int places = static_cast<int>(starOrigins.size());
    // With one place the draw below could repeat 0 forever. With three and currentOrigin 1, a
    // drawn 1 is thrown away until 0 or 2 comes.
    if (places >= 2) {
        int next = currentOrigin;
        while (next == currentOrigin) next = engine::Random::Range(0, places);
        currentOrigin = next;
        if (engine::GameObject* origin = starOrigins[static_cast<size_t>(currentOrigin)].get(); origin && star) {
            star->transform()->SetParent(origin->transform(), false);
            if (auto* rt = star->rectTransform()) rt->anchoredPosition = {0, 0};
            star->transform()->setLocalEulerZ(engine::Random::Range(0.0f, 360.0f));
        }
    }
    AppearStar();
}

void RankedUnlockedPopUpController::AppearStar() {
    if (!star) return;
    engine::Ref<RankedUnlockedPopUpController> self = this;
    // easeOutBack overshoots its end value, so the star briefly grows past maxScale before
    // settling.
    engine::Tweens::Value(star.get(), 0.0f, 1.0f, 0.2f).setEase(engine::Ease::easeOutBack).onUpdate([self](float v) {
        if (self) self->StarTween(v);
    });
}

void RankedUnlockedPopUpController::StarTween(float tweenValue) {
    if (!star) return;
    float s = maxScale * tweenValue;
    star->transform()->setLocalScale({s, s, s});
}
