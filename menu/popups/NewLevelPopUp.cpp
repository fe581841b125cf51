/*
 * Announces a new level with its rewards, a delayed sound and a repeating shine. Awake joins the
 * back-key stack, Start fills the texts and launches the two routines. A press only triggers the
 * fade-out; the object is destroyed when the EndAnimation slot is called, and OnDisable leaves the
 * stack.
 */
#include "menu/popups/NewLevelPopUp.h"

#include <string>

#include "core/progress/PlayerExp.h"
#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/ui/BackManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Text.h"

NewLevelPopUp::NewLevelPopUp() {
    Slot("EndAnimation", [this] { EndAnimation(); });
}

void NewLevelPopUp::Awake() {
    // The Globals instance must exist by now, as it is used without a check.
    backManager_ = Globals::instance()->backManager;
    if (backManager_) backManager_->RegisterObject(this);
}

void NewLevelPopUp::Start() {
    skeletonGraphic = engine::GetComponentFromNamedChild<engine::SkeletonAnimation>(gameObject(), kShineName);
    Fill();
    StartCoroutine(SoundRoutine());
    StartCoroutine(ShineRoutine());
}

void NewLevelPopUp::Fill() {
    Globals* g = Globals::instance();
    UserPreferences* holder = UserPreferences::FindHolder();
    // With no holder the level is left blank, and the small text shows just "!".
    std::string level = holder ? std::to_string(holder->playerData.jumperData.characterLevel) : "";
    if (bigLevelText) bigLevelText->text = level;
    if (smallLevelText) smallLevelText->text = level + "!";
    if (g->playerExpInfo) {
        if (coinsPrizeText) coinsPrizeText->text = "+" + std::to_string(g->playerExpInfo->moneyGainedFromLevel);
        if (gemsPrizeText) gemsPrizeText->text = "+" + std::to_string(g->playerExpInfo->levelGained);
        // Clearing comes last because both prize texts are built from this data; after it the same
        // award cannot be read a second time.
        g->playerExpInfo->clearData();
    }
}

engine::Routine NewLevelPopUp::SoundRoutine() {
    // Other sounds are cut at once, then 0.7 seconds of quiet pass before the level sound. The
    // controller is fetched again after the wait since it may have changed meanwhile.
    if (auto* audio = AudioController::instance()) audio->StopAllSounds();
    co_await engine::WaitForSeconds(kSoundDelay);
    if (auto* audio = AudioController::instance()) audio->Play("new_level");
}

engine::Routine NewLevelPopUp::ShineRoutine() {
    for (;;) {
        // The animation is played once, not looped, and restarted every 4 seconds, which leaves a
        // pause if it is shorter than that.
        if (skeletonGraphic && skeletonGraphic->valid()) skeletonGraphic->state()->SetAnimation(0, "animation", false);
        co_await engine::WaitForSeconds(kShinePeriod);
    }
}

void NewLevelPopUp::OnButtonClick() {
    // A press while appearing or closing only sounds.
    auto* animator = GetComponent<engine::Animator>();
    // The fade-out needs the settled "Idle2" state with no transition running, and closing_ keeps
    // a second press from setting the trigger again.
    if (!closing_ && animator && animator->GetCurrentStateName() == "Idle2" && !animator->IsInTransition()) {
        closing_ = true;
        animator->SetTrigger("FadeOut");
    }
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
}

void NewLevelPopUp::EndAnimation() {
    // A repeated call while destruction is pending stops here, so RaisePanelDestroy is not run
    // twice. It runs before Destroy, while the object is still intact.
    if (gameObject()->isDestroying()) return;
    RaisePanelDestroy();
    engine::Destroy(gameObject());
}

void NewLevelPopUp::OnDisable() {
    if (backManager_) backManager_->UnregisterObject(this);
}
