/*
 * Puts a numbered badge on a menu button and slides it up or down. The button hands itself to its
 * notification source at start, and a count then comes in through SetNotifications, which makes
 * the badge once and afterwards only rewrites its number and replays the slide.
 */
#include "menu/overlay/NotificationObject.h"

#include <string>

#include "engine/anim/Tween.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void NotificationObject::InitializeNotifications() {
    if (notifications) notifications->InitializeNotifications(this);
}

void NotificationObject::SetNotifications(int value) {
    // A zero count returns before the badge is made, so a button with nothing to report never
    // creates one.
    if (value == 0) return;
    if (!notificationObject) {
        engine::Transform* parent = notificationSpawnPoint ? notificationSpawnPoint : transform();
        engine::GameObject* badge = engine::Instantiate(kTemplate, parent);
        if (!badge) return;
        notificationObject = badge;
        if (engine::RectTransform* rt = badge->rectTransform()) {
            // Pivot and both anchors share the parent's top centre, and the local position is
            // zeroed after them, so the slide starts from the parent's origin and ends at
            // offsetNotification, 60 units up.
            rt->pivot = {0.5f, 1};
            rt->SetAnchors(rt->pivot, rt->pivot);
        }
        badge->transform()->setLocalPosition({0, 0, 0});
    }
    if (auto* text = engine::GetComponentFromNamedChild<engine::Text>(notificationObject.get(), kText))
        text->text = std::to_string(value);
    engine::Tweens::MoveLocalTo(notificationObject.get(), offsetNotification, 0.3f).setEase(engine::Ease::easeOutBack);
    isNotification = true;
}

void NotificationObject::DiscardNotifications() {
    if (!isNotification || !notificationObject) return;
    engine::Tweens::MoveLocalTo(notificationObject.get(), offsetNotification * -1.0f, 0.5f);
}
