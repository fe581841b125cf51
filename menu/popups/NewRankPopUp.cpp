/*
 * Presents a new rank by swapping the old icon for the new one behind a burst, then keeps a glow
 * pulsing. Awake loads both icons, picks the tier colours and shows the old icon. From there the
 * named slots carry the sequence: the end of the appearance starts the burst, the burst sets the
 * animator's ChangeRank trigger, and further slots swap the icon, start the glow and finally
 * destroy the panel. The closing_ flag stops a pop-up already on its way out from changing rank.
 */
#include "menu/popups/NewRankPopUp.h"

#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/ui/BackManager.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/effects/SkeletonGraphic.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MenuServices.h"

namespace {
template <class T>
T* Named(engine::GameObject* root, const char* name) {
    return engine::GetComponentFromNamedChild<T>(root, name);
}
// A null sprite still replaces the old one but leaves the image's size alone, since there is no
// native size to take.
void ShowSprite(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!image) return;
    image->sprite = sprite;
    if (sprite) image->SetNativeSize();
}
}  // namespace

NewRankPopUp::NewRankPopUp()
    : bronzeRankColor(UiWidgets::Hex(0xFF5D56)),
      bronzeGlowColor(UiWidgets::Hex(0xDD1D31)),
      silverRankColor(UiWidgets::Hex(0x89C9FF)),
      silverGlowColor(UiWidgets::Hex(0x208FAC)),
      goldRankColor(UiWidgets::Hex(0xFFA413)),
      goldGlowColor(UiWidgets::Hex(0xE7BC31)),
      masterRankColor(UiWidgets::Hex(0x0FF97F)),
      masterGlowColor(UiWidgets::Hex(0x00DD5D)) {
    // These names are the only link between the callers of the slots and the methods, so renaming
    // one here breaks the sequence without a compile error.
    Slot("OnAppearCanvasEndEvent", [this] { OnAppearCanvasEndEvent(); });
    Slot("OnChangeRankEvent", [this] { OnChangeRankEvent(); });
    Slot("OnShowRankGlowEvent", [this] { OnShowRankGlowEvent(); });
    Slot("OnPanelDisappear", [this] { OnPanelDisappear(); });
}

void NewRankPopUp::Awake() {
    engine::GameObject* root = gameObject();
    rankImage = Named<engine::Image>(root, "RankImage");
    rankImageShadow = Named<engine::Image>(root, "RankImageShadow");
    rankNameText = Named<engine::Text>(root, "NewRankName");
    if (engine::GameObject* burst = engine::FindDeepChildObject(root, "SkeletonRankUp")) {
        // Both components sit on the same object: one plays the burst animation, the other holds
        // the colour used to fade it in.
        skeletonAnimation = burst->GetComponent<engine::SkeletonAnimation>();
        skeletonGraphic = burst->GetComponent<engine::SkeletonGraphic>();
    }
    if (engine::GameObject* glow = engine::FindDeepChildObject(root, "Glow")) {
        glowTransform = glow->rectTransform();
        glowCanvasGroup = glow->GetComponent<engine::CanvasGroup>();
        glowImage = glow->GetComponent<engine::Image>();
    }
    // Fully transparent until SkeletonAnimationAppearTween fades it in, so the burst is not seen
    // during the appearance.
    if (skeletonGraphic) skeletonGraphic->color = {0, 0, 0, 0};
    if (auto* title = Named<engine::Text>(root, "NewRankText"))
        if (auto* language = LanguageController::instance()) title->text = language->GetStringWithSpaces("NewRank_Label");

    MenuServices& ranks = MenuServices::Current();
    rankIndex = ranks.GetCurrentRank();
    // At rank 0 there is no rank below: the old icon is the new one.
    newRankSprite = ranks.GetRankIconForRank(false, rankIndex);
    // At rank 5, for example, the pop-up opens with the icon of rank 4 and later changes to that
    // of rank 5.
    oldRankSprite = rankIndex > 0 ? ranks.GetRankIconForRank(false, rankIndex - 1) : newRankSprite;
    ShowSprite(rankImage.get(), oldRankSprite);
    ShowSprite(rankImageShadow.get(), oldRankSprite);

    newRankName = ranks.GetCurrentRankName();
    // Indices above 10 keep the template's colours.
    const engine::Color* name = nullptr;
    const engine::Color* glow = nullptr;
    // Ranks 0 to 3 are bronze, 4 to 6 silver, 7 to 9 gold and 10 master. The limits are tested in
    // rising order, so rank 6 fails the first test and stops at silver.
    if (rankIndex < 4) name = &bronzeRankColor, glow = &bronzeGlowColor;
    else if (rankIndex < 7) name = &silverRankColor, glow = &silverGlowColor;
    else if (rankIndex < 10) name = &goldRankColor, glow = &goldGlowColor;
    else if (rankIndex == 10) name = &masterRankColor, glow = &masterGlowColor;
    if (rankNameText) {
        // The name is written in any case; only the colour depends on a tier having been found.
        if (name) rankNameText->color = *name;
        rankNameText->text = newRankName;
    }
    if (glowImage && glow) glowImage->color = *glow;
    backManager_ = Globals::instance()->backManager;
    if (backManager_) backManager_->RegisterObject(this);
}

void NewRankPopUp::Start() {
    if (auto* audio = AudioController::instance()) audio->Play("new_rank");
}

void NewRankPopUp::OnDisable() {
    if (backManager_) backManager_->UnregisterObject(this);
}

void NewRankPopUp::OnOkButtonClick() {
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
    // The button sounds on every press, but the disappearance is triggered once. No animator state
    // is checked, so the panel can be closed even before the burst.
    if (closing_) return;
    closing_ = true;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("DisappearPanel");
}

void NewRankPopUp::OnAppearCanvasEndEvent() { StartCoroutine(BurstRoutine()); }

engine::Routine NewRankPopUp::BurstRoutine() {
    co_await engine::WaitForSeconds(kBurstDelay);
    // The tween may outlive the pop-up, so its callback holds a Ref and tests it instead of using
    // this directly.
    engine::Ref<NewRankPopUp> self = this;
    // The tween is bound to the burst's own object when there is one, else to the pop-up.
    engine::GameObject* owner = skeletonGraphic ? skeletonGraphic->gameObject() : gameObject();
    engine::Tweens::Value(owner, 0.0f, 1.0f, 0.1f).setEase(engine::Ease::easeOutExpo).onUpdate([self](float v) {
        if (self) self->SkeletonAnimationAppearTween(v);
    });
    if (skeletonAnimation && skeletonAnimation->valid()) skeletonAnimation->state()->SetAnimation(0, "rank_up", false);
    co_await engine::WaitForSeconds(0.1f);
    // The player may have closed the panel during the waits; setting ChangeRank then would compete
    // with the DisappearPanel trigger already set.
    if (closing_) co_return;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("ChangeRank");
}

void NewRankPopUp::OnChangeRankEvent() {
    // The shadow keeps the old icon.
    ShowSprite(rankImage.get(), newRankSprite);
}

void NewRankPopUp::OnShowRankGlowEvent() {
    if (!glowTransform) return;
    engine::Ref<NewRankPopUp> self = this;
    // The first step brings the glow quickly to full strength in 0.1 seconds; its completion hands
    // over to PulseGlow.
    engine::Tweens::Value(glowTransform->gameObject(), glowTweenValue, 1.0f, 0.1f)
        .setEase(engine::Ease::easeOutExpo)
        .onUpdate([self](float v) {
            if (self) self->RankGlowTween(v);
        })
        .onComplete([self] {
            if (self) self->PulseGlow();
        });
}

void NewRankPopUp::PulseGlow() {
    if (!glowTransform) return;
    float duration = engine::Random::Range(0.6f, 1.0f);
    // A bright glow aims low and a dim one aims high, so the pulse keeps swinging. From 1.0 the
    // target lies between 0 and 0.6; if it lands on 0.2, the next one lies between 0.4 and 1. The
    // ranges overlap, so a step from near the middle can be very small.
    float target = glowTweenValue > 0.5f ? engine::Random::Range(0.0f, 0.6f) : engine::Random::Range(0.4f, 1.0f);
    engine::Ref<NewRankPopUp> self = this;
    engine::Tweens::Value(glowTransform->gameObject(), glowTweenValue, target, duration)
        .setEase(engine::Ease::easeInOutQuad)
        .onUpdate([self](float v) {
            if (self) self->RankGlowTween(v);
        })
        .onComplete([self] {
            // Each finished pulse starts the next with a new random target and duration. The chain
            // has no end of its own and stops once the pop-up or its glow is gone.
            if (self) self->PulseGlow();
        });
}

void NewRankPopUp::RankGlowTween(float value) {
    if (glowTransform) {
        // The swing is slight: from value 0 to 1 the scale goes from 0.75 to 0.9 and the opacity
        // from 0.9 to 1. At 0.5 they are 0.825 and 0.95.
        float s = 0.75f + 0.15f * value;
        glowTransform->setLocalScale({s, s, s});
    }
    if (glowCanvasGroup) glowCanvasGroup->alpha = 0.9f + 0.1f * value;
    // Kept so that the next pulse starts from the strength now shown and can tell whether to rise
    // or fall.
    glowTweenValue = value;
}

void NewRankPopUp::SkeletonAnimationAppearTween(float value) {
    // White leaves the burst's own colours untinted, and only the opacity follows the tween.
    if (skeletonGraphic) skeletonGraphic->color = {1, 1, 1, value};
}

void NewRankPopUp::OnPanelDisappear() {
    // Guards against a second call while destruction is pending, so RaisePanelDestroy is run once.
    // Destroying the object also leads to OnDisable, which takes the pop-up off the back-key
    // stack.
    if (gameObject()->isDestroying()) return;
    RaisePanelDestroy();
    engine::Destroy(gameObject());
}
