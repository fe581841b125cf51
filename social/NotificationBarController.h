// A short-lived banner over the current screen: an icon, a title and one line of news. It slides
// in at the top, fades out by itself after four seconds and is then gone.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Slots.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

class NotificationBarController : public engine::Component, public engine::Slots {
public:
    static constexpr const char* kTemplate = "UI/NotificationBar";
    static constexpr const char* kPreviewScene = "NotificationBarPreview";
    static constexpr size_t kDescriptionLength = 25;

    float notificationTime = 4;
    engine::Animator* animator = nullptr;
    engine::Image* notificationIcon = nullptr;
    engine::Text* notificationTitle = nullptr;
    engine::Text* notificationDescription = nullptr;

    NotificationBarController();
    void Awake() override;
    void Start() override;
    void OnFadeOutCompleted();

    static engine::GameObject* ShowTournamentNextJumpNotification(const std::string& tournamentName);
    static engine::GameObject* ShowTournamentGetPrizesNotification(const std::string& tournamentName);
    static engine::GameObject* ShowTournamentNewAvailableNotification();
    static engine::GameObject* ShowUnlockedCountryNotification(const std::string& countryName);
    static engine::GameObject* ShowUpgradePlayerNotification();
    static engine::GameObject* ShowUpgradeEquipmentNotification();
    static engine::GameObject* ShowFacebookNextJumpNotification();
    static engine::GameObject* ShowFacebooGetPrizesNotification();
    static engine::GameObject* ShowChestUnlockedNotification();
    static engine::GameObject* ShowChestWaitingNotification();
    static engine::GameObject* ShowFriendChallengeNotification(std::shared_ptr<engine::Sprite> photo, const std::string& name);
    static engine::GameObject* ShowFriendBetterRankNotification(std::shared_ptr<engine::Sprite> photo, const std::string& name);

    // The localised text of an id; "" without the language service.
    static std::string GetNotificationTranslatedText(const std::string& id);
    // A tournament line: the text, a blank and the name in upper case, cut to 25 whole characters
    // and "..." when longer.
    static std::string TournamentDescription(const std::string& text, const std::string& tournamentName);
    // "World_" and the name with only its first letter in upper case; the icon's lower-case path.
    static std::string CountryTitleId(const std::string& countryName);
    static std::string CountryIconPath(const std::string& countryName);

    // The templates and the preview scene.
    static void Register();

private:
    engine::Routine LifeRoutine();
};
