// Runs the profile-photo downloads on one object kept across scenes, so a scene change does not cut
// them off. Pictures come through the platform's social network and decode into sprites.
#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "social/FacebookUser.h"

class FacebookPhotosDownloader : public engine::Component {
public:
    using Callback = std::function<void(bool success, const std::shared_ptr<FacebookUser>& user)>;
    static constexpr const char* kObjectName = "FacebookPhotosDownloader";
    static constexpr size_t kMaxPhotoBytes = 1024 * 1024;
    static constexpr int kMaxPhotoSide = 1024;

    static FacebookPhotosDownloader* GetInstance();
    // The callback is never called for a user without a photo address.
    void DownloadPhotoForUser(const std::shared_ptr<FacebookUser>& user, Callback callback);

    // The picture for anyone without a photo: a night-blue disc with a white head.
    static std::shared_ptr<engine::Sprite> DefaultPhoto();
    // A sprite of the whole picture, pivot at the centre; none for bytes that do not decode.
    static std::shared_ptr<engine::Sprite> PhotoFromBytes(std::string_view bytes);

private:
    engine::Routine Download(std::shared_ptr<FacebookUser> user, Callback callback);
};
