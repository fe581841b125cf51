// The badge of an ordinary menu button: a disc with a number made on first use under the spawn
// point, sliding up into view. Its count comes from the source set on the button.
#pragma once
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "menu/overlay/MainMenuNoticationsInterface.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class NotificationObject : public engine::Component, public IMainMenuNotificator {
public:
    static constexpr const char* kTemplate = "Overlay/NotificationObject";
    static constexpr const char* kText = "NotificationPanelText";

    engine::Transform* notificationSpawnPoint = nullptr;
    engine::Ref<MainMenuNoticationsInterface> notifications;
    engine::Ref<engine::GameObject> notificationObject;
    bool isNotification = false;
    engine::Vector3 offsetNotification{0, 60, 0};

    void Start() override { InitializeNotifications(); }
    void InitializeNotifications();
    void SetNotifications(int value) override;
    void DiscardNotifications() override;
};
