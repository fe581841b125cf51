/*
 * Blends one tab between its inactive and active looks and runs its badge. One number from 0 to 1,
 * animationState, drives panel, icon and label together through AnimatingTween, whether it is set
 * at once or tweened. The badge has its own progress, read back from its height between a resting
 * and a raised position. Its routines wait between steps, so they check the badge again after
 * waiting.
 */
#include "menu/overlay/OverlayButtonAnimator.h"

#include <string>

#include "engine/anim/Tween.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The tweens in AnimateToActive and AnimateToInactive find this handler by its text name, so the
// string must stay the same in all three places.
OverlayButtonAnimator::OverlayButtonAnimator() { Slot("AnimatingTween", [this](float v) { AnimatingTween(v); }); }

void OverlayButtonAnimator::Awake() {
    engine::GameObject* root = gameObject();
    auto rect = [root](const char* name) {
        engine::Transform* t = engine::FindDeepChild(root->transform(), name);
        return t ? t->gameObject()->rectTransform() : nullptr;
    };
    if (!inactivePanelTransform) inactivePanelTransform = rect("InactivePanel");
    if (!activePanelTransform) activePanelTransform = rect("ActivePanel");
    if (!iconTransform) iconTransform = rect("Icon");
    if (!labelText) labelText = engine::GetComponentFromNamedChild<engine::Text>(root, "Label");
    if (!notificationSpawnPoint) notificationSpawnPoint = rect("NotificationSpawnPoint");
    if (activePanelTransform) {
        activePanelImage = activePanelTransform->gameObject()->GetComponent<engine::Image>();
        // The layout position found here is the inactive end of the slide, so it has to be read
        // before any AnimatingTween call moves the panel.
        activePanelStartPosition = activePanelTransform->anchoredPosition;
    }
    activePanelFinalPosition = activePanelStartPosition + engine::Vector2{6, 22};
    activeTextColor = engine::Color::white();
    inactiveTextColor = {4 / 255.0f, 89 / 255.0f, 191 / 255.0f, 1};  // "#0459bf"
}

void OverlayButtonAnimator::Start() {
    if (notifications) notifications->InitializeNotifications(this);
}

void OverlayButtonAnimator::AnimateToActive() {
    // Starting from animationState instead of 0 lets a tab that is still fading out turn back
    // without a jump.
    engine::Tweens::Value(gameObject(), animationState, 1.0f, kToActiveTime)
        .setEase(engine::Ease::easeOutExpo)
        .onUpdate("AnimatingTween");
    if (notifications) notifications->OnTargetButtonPressed(this);
}

void OverlayButtonAnimator::AnimateToInactive() {
    engine::Tweens::Value(gameObject(), animationState, 0.0f, kToInactiveTime)
        .setEase(engine::Ease::easeOutExpo)
        .onUpdate("AnimatingTween");
}

void OverlayButtonAnimator::AnimatingTween(float value) {
    if (activePanelTransform) {
        // The panel's world position is noted before the move so that the badge's spawn point can
        // be shifted by the same distance, even when the two have different parents. At value 0.5
        // the panel stands 3 right and 11 up from its start.
        engine::Vector3 before = activePanelTransform->position();
        activePanelTransform->anchoredPosition =
            activePanelStartPosition + (activePanelFinalPosition - activePanelStartPosition) * value;
        if (inactivePanelTransform) inactivePanelTransform->anchoredPosition = activePanelTransform->anchoredPosition;
        // The badge follows the panel it sits on.
        if (notificationSpawnPoint)
            notificationSpawnPoint->setPosition(notificationSpawnPoint->position() + (activePanelTransform->position() - before));
    }
    if (activePanelImage) activePanelImage->color.a = value;
    if (iconTransform) {
        // The icon goes from 0.87 of its size to full size; half way, 0.87 + 0.13 × 0.5 gives
        // 0.935.
        float s = 0.87f + 0.13f * value;
        iconTransform->setLocalScale({s, s, s});
    }
    if (labelText) labelText->color = engine::Color::Lerp(inactiveTextColor, activeTextColor, value);
    // Remembered so that the next tween begins at the look now shown.
    animationState = value;
}

void OverlayButtonAnimator::SetNotifications(int value) { StartCoroutine(SetNotificationsRoutine(value)); }

void OverlayButtonAnimator::DiscardNotifications() {
    // The slide out starts from the badge's present height, so a badge caught half raised goes
    // down from there.
    if (isNotification) StartCoroutine(SlideNotification(CalculateNormalizedNotificationPosition(), 0));
}

engine::Routine OverlayButtonAnimator::SetNotificationsRoutine(int value) {
    co_await engine::WaitForSeconds(0.1f);
    if (value == 0) co_return;
    if (!notificationObject) {
        engine::GameObject* badge = engine::Instantiate(kNotificationTemplate, notificationSpawnPoint ? notificationSpawnPoint : transform());
        if (!badge) co_return;
        notificationObject = badge;
        co_await engine::WaitForSeconds(0.1f);
        // The badge may have gone during the wait, so its rect is fetched anew. Its resting
        // position is read only now, and the raised one lies 16 right and 50 up from it.
        if (!NotificationRect()) co_return;
        engine::Vector2 p = NotificationRect()->anchoredPosition;
        initialNotificationObjectPosition = {p.x, p.y, 0};
        finalNotificationObjectPosition = initialNotificationObjectPosition + engine::Vector3{16, 50, 0};
    }
    // A badge still at rest has progress 0, so this call does not write the text but queues
    // SetNotifications again. The slide started on the next line covers about 5 × 0.1 = 0.5 of the
    // way during that routine's first wait, so the second pass finds the badge raised and writes
    // the number.
    SetNumberOnNotification(value);
    StartCoroutine(SlideNotification(CalculateNormalizedNotificationPosition(), 1));
    isNotification = true;
}

void OverlayButtonAnimator::SetNumberOnNotification(int number) {
    if (notificationObject) {
        if (number <= 0) {
            DiscardNotifications();
            return;
        }
        // Only a badge at least a tenth of the way up gets its text directly; a lower one, or none
        // at all, goes through SetNotifications, which creates it if needed and raises it.
        if (CalculateNormalizedNotificationPosition() >= 0.1f) {
            if (auto* text = engine::GetComponentFromNamedChild<engine::Text>(notificationObject.get(), kNotificationText))
                text->text = std::to_string(number);
            return;
        }
    }
    SetNotifications(number);
}

engine::RectTransform* OverlayButtonAnimator::NotificationRect() const {
    return notificationObject ? notificationObject->rectTransform() : nullptr;
}

float OverlayButtonAnimator::CalculateNormalizedNotificationPosition() const {
    engine::RectTransform* rt = NotificationRect();
    if (!rt) return 0;
    float span = finalNotificationObjectPosition.y - initialNotificationObjectPosition.y;
    // Both positions are zero until the first badge has been measured, so this avoids dividing by
    // zero. Otherwise height alone counts: 25 up out of 50 gives 0.5.
    if (span == 0) return 0;
    return engine::Mathf::Clamp01((rt->anchoredPosition.y - initialNotificationObjectPosition.y) / span);
}

void OverlayButtonAnimator::PutNotificationAt(float progress) {
    if (engine::RectTransform* rt = NotificationRect()) {
        rt->anchoredPosition = {
            initialNotificationObjectPosition.x + (finalNotificationObjectPosition.x - initialNotificationObjectPosition.x) * progress,
            initialNotificationObjectPosition.y + (finalNotificationObjectPosition.y - initialNotificationObjectPosition.y) * progress};
    }
}

// In grows by 5 a second and stops at 1; out shrinks by 10 a second and may pass its end by a step.
engine::Routine OverlayButtonAnimator::SlideNotification(float from, float to) {
    // Progress is kept in this local and not read back from the badge. When from equals to,
    // neither loop runs and the badge stays where it is.
    float a = from;
    if (a < to) {
        while (a < to) {
            co_await engine::NextFrame{};
            a += 5 * engine::Time::deltaTime();
            PutNotificationAt(std::min(a, 1.0f));
        }
    } else {
        while (a > to) {
            co_await engine::NextFrame{};
            a -= 10 * engine::Time::deltaTime();
            PutNotificationAt(a);
        }
    }
}
