// The friends' record bubbles on a career region page: every hill with a pending notice that a
// friend beat the player's record gets a balloon with the friend's first name and photo beside its
// level button. They pop in one after another once the page is open, and at once when a notice is
// pushed while the page is open.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Slots.h"
#include "social/ActionMessages.h"

class FriendsActionsMessages;
namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class FriendsRecordNotificationsInRegion : public engine::Component {
public:
    static constexpr float kFirstDelay = 0.3f;
    static constexpr float kNextDelay = 0.07f;

    engine::Transform* levelsOriginTransform = nullptr;
    engine::Transform* notificationsOriginTransform = nullptr;
    std::vector<engine::Transform*> levelsTransforms;

    void Awake() override;
    void OnDisable() override;
    void DefineConnections();
    static std::vector<engine::Transform*> GetLevelsTransforms(engine::Transform* levels);
    void OnNewRecordMessage(const FriendBeatRecordMessage& message);
    void CreateNotification(engine::Transform* level, const FriendBeatRecordMessage& message);

private:
    engine::Routine DisposeNotifications();
    std::weak_ptr<FriendsActionsMessages> messaging_;
    int listener_ = -1;
    bool disposed_ = false;
};

// Per level button: where its bubble goes.
class FriendsRecordNotification : public engine::Component {
public:
    static constexpr const char* kUpTemplate = "FriendsRecordNotification/FriendsRecordNotification_Up";
    static constexpr const char* kDownTemplate = "FriendsRecordNotification/FriendsRecordNotification_Down";

    bool enableUpNotification = true;
    bool isBossLevel = false;
    float panelHorizontalOffset = 0;
    std::string upNotificationPath = kUpTemplate, downNotificationPath = kDownTemplate;
    float upwardsVerticalOffset = 84, downwardsVerticalOffset = 50;
    float bossUpwardsVerticalOffset = 135, bossDownwardsVerticalOffset = 125;

    engine::GameObject* CreateNotification(engine::Transform* parent, engine::Vector3 worldPosition);
    engine::GameObject* SpawnNotification(engine::Transform* parent, bool upwards);
    void SetNotificationVerticalOffset(engine::RectTransform* rect);
};

class FriendsRecordNotificationInitializer : public engine::Component {
public:
    static constexpr float kPhotoCheckInterval = 0.1f;

    engine::Image* friendPhoto = nullptr;
    engine::Text* friendName = nullptr;
    std::shared_ptr<FriendBeatRecordMessage> recordMessageData;

    void Awake() override;
    void Initialize(const FriendBeatRecordMessage& message);
    void SetPhoto();
    // The name up to its first blank.
    static std::string FirstName(const std::string& name);

private:
    engine::Routine WaitForFacebooksPhotosDownload();
};

class FriendsRecordNotificationAnimator : public engine::Component, public engine::Slots {
public:
    static constexpr float kTime = 0.2f;

    FriendsRecordNotificationAnimator();
    void Awake() override;
    void ScaleUpNotification();
    void ScaleDownNotification();
    void ScaleTween(float value);
};

class FriendsRecordNotificationPanelOffset : public engine::Component {
public:
    engine::RectTransform* panel = nullptr;
    void SetHorizontalOffset(float x);
};

namespace FriendsRecordNotifications {
// The two bubble templates and the preview scene "FriendRecordBubblesPreview".
void Register();
// Puts the page's and the level buttons' components on a built region page.
void DressRegionPage(engine::GameObject* page);
}  // namespace FriendsRecordNotifications
