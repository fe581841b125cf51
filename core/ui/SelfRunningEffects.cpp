/*
 * Small effects that start themselves once their object is live. The shine and the flash are
 * tweens that reach their component through a named slot and destroy the image's object at the
 * end. The ticking clock and the dots are endless coroutines that change a label at fixed
 * intervals, and the splash picture turns every frame.
 */
#include "core/ui/SelfRunningEffects.h"

#include "core/texts/LanguageController.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Engine.h"

namespace {
// The last of a kind in a depth-first walk below the object, the object itself left out.
template <class T>
void LastBelow(engine::Transform* t, T*& found) {
    // A later find replaces an earlier one, and a child is noted before its own children; found
    // stays as it was when there is none.
    for (engine::Transform* child : t->children()) {
        if (auto* c = child->gameObject()->GetComponent<T>()) found = c;
        LastBelow(child, found);
    }
}
}  // namespace

AnimatedShineBar::AnimatedShineBar() { Slot("OnShine", [this](float p) { OnShine(p); }); }

void AnimatedShineBar::Awake() {
    shiningObject = GetComponentInParent<engine::Image>();
    LastBelow(transform(), rect);
    LastBelow(transform(), shineBar);
}

void AnimatedShineBar::Start() {
    if (!shiningObject || !rect || !shineBar) return;
    startXPos = 0.52f * shiningObject->rectTransform()->rect().width;
    rect->anchoredPosition.x = startXPos;
    // Twice the start offset carries the bar from one side to the mirrored place on the other: for
    // a width of 200, from 104 to -104.
    posXMovement = 2 * rect->anchoredPosition.x;
    shineBar->color.a = startAlpha;
    engine::GameObject* shine = shineBar->gameObject();
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, animationTime)
        .setEase(easeType)
        .onUpdate("OnShine")
        .onComplete([shine = engine::Ref<engine::GameObject>(shine)] {
            // The reference is checked because the object may be gone before the tween ends.
            if (shine) engine::Destroy(shine.get());
        });
}

void AnimatedShineBar::OnShine(float p) {
    if (!rect || !shineBar) return;
    rect->anchoredPosition.x = startXPos - posXMovement * p;
    // Rises to maxAlpha at half way, then falls at half that rate. With startAlpha 0 and maxAlpha
    // 1, p of 0.25 gives 0.5, 0.5 gives 1 and 1 gives 0.5.
    shineBar->color.a = p < 0.5f ? startAlpha + (maxAlpha - startAlpha) * 2 * p : startAlpha + (1.5f - p) * (maxAlpha - startAlpha);
}

UIBarPoint::UIBarPoint() {
    Slot("OnFlash", [this](float a) {
        if (shineImage) shineImage->color.a = a;
    });
}

void UIBarPoint::Start() {
    if (!shineImage) return;
    engine::Ref<engine::GameObject> flash = shineImage->gameObject();
    // Fades from full to clear, then removes the flash object but not the point itself.
    engine::Tweens::Value(gameObject(), 1.0f, 0.0f, animationTime).onUpdate("OnFlash").onComplete([flash] {
        if (flash) engine::Destroy(flash.get());
    });
}

void ClockTicking::OnEnable() {
    // The colour is read when the label is first found, so enabling again after a stop in the
    // faded state does not take the faded colour for the normal one.
    if (!timeLeftText) {
        timeLeftText = GetComponent<engine::Text>();
        if (timeLeftText) illuminatingColor = timeLeftText->color;
    }
    StartCoroutine(Tick());
}

engine::Routine ClockTicking::Tick() {
    while (true) {
        // The wait comes first so that the continue below still yields each round; without it a
        // missing label would loop forever within one frame.
        co_await engine::WaitForSeconds(0.5f);
        if (!timeLeftText) continue;
        timeLeftText->color = illuminating ? fadedColor : illuminatingColor;
        illuminating = !illuminating;
    }
}

void DotsInTextAnimation::Start() {
    textComponent = GetComponent<engine::Text>();
    if (!textComponent) return;
    minFontSize = textComponent->resizeTextMinSize;
    maxFontSize = textComponent->resizeTextMaxSize;
    StartCoroutine(FreezeSize());
}

engine::Routine DotsInTextAnimation::FreezeSize() {
    // The final text goes in before measuring, since the best-fit size depends on it. Without a
    // LanguageController the label keeps its own text.
    if (auto* texts = engine::FindObjectOfType<LanguageController>(true))
        textComponent->text = LanguageController::WithNewLines(texts->GetLocalizedString(sectionName));
    while (true) {
        int size = textComponent->fontSizeUsedForBestFit();
        // The size may not be worked out yet, so it is asked for again each frame until it lies
        // within the label's limits.
        if (size >= minFontSize && size <= maxFontSize) {
            fontSize = size;
            break;
        }
        co_await engine::WaitForEndOfFrame{};
    }
    // A fixed size keeps the text still as the dots come and go.
    textComponent->resizeTextForBestFit = false;
    textComponent->fontSize = fontSize;
    baseText = textComponent->text;
    // Removes every dot in the text, not just those at the end, as Dots adds its own.
    std::erase(baseText, '.');
    StartCoroutine(Dots());
}

engine::Routine DotsInTextAnimation::Dots() {
    while (true) {
        textComponent->text = baseText + std::string(dots, '.');
        // Steps 1, 2, 3 and back to 1.
        dots = dots % 3 + 1;
        co_await engine::WaitForSeconds(1);
    }
}

void DotsInTextAnimationQuickGame::Start() {
    textComponent = GetComponent<engine::Text>();
    if (!textComponent) return;
    textComponent->text.clear();
    StartCoroutine(Dots());
}

engine::Routine DotsInTextAnimationQuickGame::Dots() {
    while (true) {
        // Waits before the first dots, so the label cleared in Start stays empty for a second.
        co_await engine::WaitForSeconds(1);
        textComponent->text = std::string(dots, '.');
        dots = dots % 3 + 1;
    }
}

void SplashScreenRotation::Update() { transform()->Rotate(rotationSpeed * engine::Time::deltaTime()); }
