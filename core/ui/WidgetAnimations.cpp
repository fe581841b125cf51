/*
 * Drives widget effects in two ways: tweens that call back by slot name, and coroutines that
 * change a value once per frame. The tween-driven classes register their slots in the constructor,
 * and those names must match the strings given to onUpdate and onComplete. Scale and button
 * effects stop the object's running tweens before they start another, so the latest request wins.
 */
#include "core/ui/WidgetAnimations.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Engine.h"

ScaleAnimation::ScaleAnimation() { Slot("SetAnimationProgress", [this](float p) { SetAnimationProgress(p); }); }

void ScaleAnimation::SetAnimationProgress(float progress) {
    engine::Transform* target = targetTransform ? targetTransform : transform();
    // Clamping keeps the scale between the two limits: with 0.5 and 1, a progress of 0.5 gives
    // 0.75.
    float s = minScale + (maxScale - minScale) * engine::Mathf::Clamp01(progress);
    target->setLocalScale({s, s, s});
}

void ScaleAnimation::ScaleUp() {
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, animationTime).onUpdate("SetAnimationProgress");
}

void ScaleAnimation::ScaleDown() {
    engine::Tweens::Stop(gameObject());
    engine::Tweens::Value(gameObject(), 1.0f, 0.0f, animationTime).onUpdate("SetAnimationProgress");
}

void UICircleProgress::Progress(float value) {
    _progress = engine::Mathf::Clamp01(value);
    UpdateProgressUI();
}

void UICircleProgress::UpdateProgressUI() {
    // Maps the progress onto the part of the ring in use: with 0.1 and 0.902, a progress of 0.5
    // fills 0.501.
    if (progressImage) progressImage->fillAmount = minimalFillAmount + _progress * (maximalFillAmount - minimalFillAmount);
}

void UICircleProgress::SetFillAmount(float amount) {
    // Sets the raw fill past the mapping and leaves _progress as it was, so 0 really empties the
    // ring.
    if (progressImage) progressImage->fillAmount = amount == 0 ? 0 : engine::Mathf::Clamp01(amount);
}

engine::Routine AlphaChange::Vanish(float speed) {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite) co_return;
    tmpAlpha = sprite->color;
    // The test reads the drawn alpha, not tmpAlpha, so the final value is shown before the loop
    // ends: from 1 with speed 0.4 it draws 1, 0.6, 0.2 and -0.2.
    while (sprite->color.a > 0) {
        sprite->color = tmpAlpha;
        co_await engine::NextFrame{};
        tmpAlpha.a -= speed;
    }
}

engine::Routine AlphaChange::Appear(float speed) {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite) co_return;
    tmpAlpha = sprite->color;
    while (sprite->color.a < 1) {
        sprite->color = tmpAlpha;
        co_await engine::NextFrame{};
        tmpAlpha.a += speed;
    }
}

engine::Routine SmoothMove::Move(engine::Vector2 target, float accelerate) {
    float speed = 0;
    auto step = [&] {
        engine::Vector3 p = transform()->position();
        // The lerp starts from the present position, so speed is the share of the remaining way
        // covered in one frame.
        engine::Vector2 next = engine::Vector2::LerpUnclamped({p.x, p.y}, target, speed);
        transform()->setPosition({next.x, next.y, 0});
    };
    // An accelerate of 100 adds 0.001 per frame, so the first phase lasts about 500 frames.
    float a = accelerate / 100000;
    step();
    co_await engine::NextFrame{};
    // Faster and faster up to half the way per frame...
    while (true) {
        speed += a;
        if (speed >= 0.5f) break;
        step();
        co_await engine::NextFrame{};
    }
    // ...then the increase itself falls away...
    float n = a;
    bool first = true;
    while (true) {
        // The first pass still adds the full a. With a = 0.001 the next n is -0.009, below -a, and
        // the phase ends after that single increase.
        if (!first) n -= 0.01f;
        first = false;
        if (n <= -a) break;
        speed += n;
        step();
        co_await engine::NextFrame{};
    }
    if (speed >= 1) co_return;
    step();
    // ...and it settles on the target.
    while (true) {
        co_await engine::NextFrame{};
        engine::Vector3 p = transform()->localPosition();
        if (engine::Vector2::Distance({p.x, p.y}, target) <= 0.01f) co_return;
        speed -= a;
        if (speed >= 1) co_return;
        step();
    }
}

AdaptiveGrayScale::AdaptiveGrayScale() {
    Slot("GrayScaleTween", [this](float v) { GrayScaleTween(v); });
    Slot("OnGrayScaleAnimationCompleted", [this] { OnGrayScaleAnimationCompleted(); });
    Slot("OnFadeInCompleted", [this] { OnFadeInCompleted(); });
}

void AdaptiveGrayScale::Start() {
    if (!grayScaleImage) grayScaleImage = GetComponent<engine::Image>();
    if (!grayScaleImage) return;
    // Its own copy, so greying this image leaves the others sharing the material alone.
    grayScaleMaterial = grayScaleImage->material ? grayScaleImage->material->Copy() : std::make_shared<engine::Material>("UI/GrayScale");
    grayScaleMaterial->SetFloat("_GrayScale", 0);
    grayScaleImage->material = grayScaleMaterial;
}

void AdaptiveGrayScale::OnFadeInCompleted() {
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, 0.3f).onUpdate("GrayScaleTween").onComplete("OnGrayScaleAnimationCompleted");
}

void AdaptiveGrayScale::GrayScaleTween(float value) {
    // Start leaves no material when it finds no image, and the tween may still run.
    if (grayScaleMaterial) grayScaleMaterial->SetFloat("_GrayScale", value);
}

void AdaptiveGrayScale::OnGrayScaleAnimationCompleted() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("SwapRecords");
}

AnimateCustomButton::AnimateCustomButton() {
    Slot("SetAnimationProgress", [this](float p) { SetAnimationProgress(p); });
    Slot("OnAnimationCompleted", [this] { OnAnimationCompleted(); });
}

void AnimateCustomButton::SetAnimationProgress(float progress) {
    // Kept so that AnimateTo can start from here.
    animationProgress = progress;
    if (ActiveImage) ActiveImage->color.a = progress;
    // The label moves by a growing share of what is left to its target, until colorChangeTime
    // reaches 1. That is also its initial value, so progress set directly does not blend the text.
    if (colorChangeTime < 1) {
        if (engine::Text* label = Label()) {
            engine::Color target = animateToActive ? EnabledTextColor : DisabledTextColor;
            engine::Color c = label->color;
            float t = colorChangeTime;
            label->color = {c.r + (target.r - c.r) * t, c.g + (target.g - c.g) * t, c.b + (target.b - c.b) * t,
                            c.a + (target.a - c.a) * t};
        }
        colorChangeTime += engine::Time::deltaTime() / animationTime;
    }
}

void AnimateCustomButton::SetAnimationProgress(bool isActive) {
    // Stored first, so a text blend still under way heads for the new state too.
    animateToActive = isActive;
    if (engine::Text* label = Label()) label->color = isActive ? EnabledTextColor : DisabledTextColor;
    SetAnimationProgress(isActive ? 1.0f : 0.0f);
}

void AnimateCustomButton::AnimateTo(bool active) {
    animateToActive = active;
    colorChangeTime = 0;
    isAnimating = true;
    engine::Tweens::Stop(gameObject());
    // Starting from the present progress avoids a jump when the button is reversed halfway: from
    // 0.4 it runs back to 0, still over the full animationTime.
    engine::Tweens::Value(gameObject(), animationProgress, active ? 1.0f : 0.0f, animationTime)
        .setDelay(0.1f)
        .onUpdate("SetAnimationProgress")
        .onComplete("OnAnimationCompleted");
}
