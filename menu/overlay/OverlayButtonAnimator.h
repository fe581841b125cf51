// One section tab of the main menu's bar: an inactive and an active look (the highlight panel lifts
// and shows, the icon grows, the label turns from blue to white) and the tab's badge with its count.
#pragma once
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Slots.h"
#include "menu/overlay/MainMenuNoticationsInterface.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class OverlayButtonAnimator : public engine::Component, public engine::Slots, public IMainMenuNotificator {
public:
    enum class ButtonType { Career = 0, Rivalry = 1, Chests = 2, Teams = 3 };
    static constexpr const char* kNotificationTemplate = "Overlay/NotificationObject";
    static constexpr const char* kNotificationText = "NotificationPanelText";
    static constexpr float kToActiveTime = 0.1f;
    static constexpr float kToInactiveTime = 0.15f;

    ButtonType buttonType = ButtonType::Career;
    engine::RectTransform* inactivePanelTransform = nullptr;
    engine::RectTransform* activePanelTransform = nullptr;
    engine::Image* activePanelImage = nullptr;
    engine::Transform* iconTransform = nullptr;
    engine::Text* labelText = nullptr;
    engine::Transform* notificationSpawnPoint = nullptr;
    engine::Vector2 activePanelStartPosition{};
    engine::Vector2 activePanelFinalPosition{};
    engine::Color activeTextColor = engine::Color::white();
    engine::Color inactiveTextColor{};
    float animationState = 0;
    engine::Ref<engine::GameObject> notificationObject;
    engine::Vector3 initialNotificationObjectPosition{};
    engine::Vector3 finalNotificationObjectPosition{};
    bool isNotification = false;
    engine::Ref<MainMenuNoticationsInterface> notifications;

    OverlayButtonAnimator();
    // Finds the parts the builder left unset by name: "InactivePanel", "ActivePanel", "Icon", "Label",
    // "NotificationSpawnPoint".
    void Awake() override;
    void Start() override;

    void SetToActive() { AnimatingTween(1); }
    void SetToInactive() { AnimatingTween(0); }
    void AnimateToActive();
    void AnimateToInactive();
    void AnimatingTween(float value);

    void SetNotifications(int value) override;
    void DiscardNotifications() override;
    void SetNumberOnNotification(int number);
    float CalculateNormalizedNotificationPosition() const;

private:
    engine::Routine SetNotificationsRoutine(int value);
    engine::Routine SlideNotification(float from, float to);
    void PutNotificationAt(float progress);
    engine::RectTransform* NotificationRect() const;
};
