/*
 * Keeps the pending notifications on disk: saving writes the list as JSON, encrypts it and stores
 * Base64, and loading undoes those steps in reverse. Both directions must use the same key. A
 * missing file and a damaged one both load as an empty list, but the damaged one is moved aside
 * first.
 */
#include "core/notifications/ActiveNotificationsLoader.h"

#include "core/save/DES.h"
#include "core/server/JsonDecoder.h"
#include "core/save/SaveKeys.h"
#include "engine/io/DataFolder.h"
#include "engine/runtime/Log.h"

namespace Notifications {

bool ActiveNotification::IsActive(LocalDateTime now) const {
    // Tested before the date is parsed, so a repeating entry stays even when its date is past or
    // unreadable.
    if (Interval != 0) return true;
    auto fires = DeviceClock::Parse(FireDate);
    // An unreadable date counts as inactive, and so does one equal to now.
    return fires && *fires > now;
}

std::string ActiveNotification::ToString() const {
    return "FireDate: " + FireDate + " NotificationId: " + NotificationId + " Topic: " + Topic;
}

std::vector<ActiveNotification> ActiveNotificationsLoader::LoadNotifications(const std::string& fileName) const {
    auto text = engine::DataFolder::ReadText("/" + fileName);
    if (!text) return {};
    // A text the cipher cannot open, or no list inside, is damage: kept aside, and no notifications.
    std::string json = DES::DecryptFromBase64(*text, SaveKeys::UserPreferences());
    std::optional<engine::Json::Tree> tree = json.empty() ? std::nullopt : engine::Json::Parse(json);
    ActiveNotificationsList list;
    if (!tree || !engine::Json::FromTree(*tree, list)) {
        // Moved away so that the next save under this name does not overwrite the damaged content.
        engine::DataFolder::MoveAside("/" + fileName, "cannot be decrypted or read as a notification list");
        return {};
    }
    return list.notifications;
}

void ActiveNotificationsLoader::SaveNotifications(const std::string& fileName, const std::vector<ActiveNotification>& list) const {
    std::string json = engine::Json::Write(ActiveNotificationsList{list});
    if (!engine::DataFolder::WriteText("/" + fileName, DES::EncryptToBase64(json, SaveKeys::UserPreferences())))
        engine::Debug::LogError("Notifications: could not write " + FilePath(fileName));
}

std::string ActiveNotificationsLoader::FilePath(const std::string& fileName) const {
    return engine::DataFolder::Path() + "/" + fileName;
}

}  // namespace Notifications
