/*
 * Turns a user's picture address into a sprite stored on that user. Each request runs as a
 * coroutine that waits for the network's answer, checks its size, decodes it and fills in the
 * shared user before calling back. A failed transfer reports false and leaves the user unchanged,
 * so the caller may try again. A picture that is too large or does not decode reports true with
 * the default picture, and so is not retried.
 */
#include "social/FacebookPhotosDownloader.h"

#include <cstring>
#include <optional>

#include "engine/io/ImageDecoder.h"
#include "engine/platform/Platform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"

// Created on first need and kept across scene loads, so running downloads are not cut off by a
// scene change.
FacebookPhotosDownloader* FacebookPhotosDownloader::GetInstance() {
    if (auto* found = engine::FindObjectOfType<FacebookPhotosDownloader>(true)) return found;
    engine::Debug::Log("Creating new FPD");
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<FacebookPhotosDownloader>();
}

// With no user or no address the callback is never called. A caller that waits for it must test
// the address first, as FacebookController does.
void FacebookPhotosDownloader::DownloadPhotoForUser(const std::shared_ptr<FacebookUser>& user, Callback callback) {
    if (!user || user->userPhotoUrl.empty()) {
        engine::Debug::Log("Received User is Null or have no photo url");
        return;
    }
    StartCoroutine(Download(user, std::move(callback)));
}

engine::Routine FacebookPhotosDownloader::Download(std::shared_ptr<FacebookUser> user, Callback callback) {
    // Shared by the coroutine and the network callback: if the coroutine ends early, a late answer
    // still has somewhere valid to be written.
    auto answer = std::make_shared<std::optional<engine::PictureResult>>();
    engine::Platform::socialNetwork().DownloadPicture(user->userPhotoUrl,
                                                      [answer](const engine::PictureResult& r) { *answer = r; });
    // A named awaiter holding no owning capture: temporaries inside co_await are not trusted with counts.
    engine::WaitUntil arrived([received = answer.get()] { return received->has_value(); });
    co_await arrived;
    const engine::PictureResult& result = **answer;
    if (!result.success) {
        engine::Debug::LogWarning("photo download failed for user " + user->userId + ": " + result.error);
        if (callback) callback(false, user);
        co_return;
    }
    std::shared_ptr<engine::Sprite> photo;
    // The size is tested before decoding, so an oversized answer costs no decoding work.
    if (result.bytes.size() > kMaxPhotoBytes) {
        engine::Debug::LogError("photo of user " + user->userId + " is larger than 1 MB: the default picture");
    } else if (!(photo = PhotoFromBytes(result.bytes))) {
        engine::Debug::LogError("photo of user " + user->userId + " does not decode: the default picture");
    }
    // The user is completed before the callback, which can therefore use the photo at once.
    user->userPhoto = photo ? photo : DefaultPhoto();
    user->photoDownloaded = true;
    if (callback) callback(true, user);
}

std::shared_ptr<engine::Sprite> FacebookPhotosDownloader::DefaultPhoto() {
    return engine::SpriteLibrary::Load("Social/default_photo");
}

// Gives null for bytes that do not decode or for an empty image; the caller then takes the default
// picture. The sprite covers the whole bitmap with its pivot at the centre: a 150 by 150 photo
// gets the rectangle 0, 0, 150, 150.
std::shared_ptr<engine::Sprite> FacebookPhotosDownloader::PhotoFromBytes(std::string_view bytes) {
    std::optional<engine::DecodedImage> image = engine::ImageDecoder::Decode(bytes, kMaxPhotoSide, kMaxPhotoSide);
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    auto bitmap = std::make_shared<engine::Bitmap>(image->width, image->height);
    std::memcpy(bitmap->pixels(), image->rgba.data(), image->rgba.size());
    return engine::Sprite::Create(bitmap, {0, 0, float(image->width), float(image->height)}, {0.5f, 0.5f});
}
