// A second, small HTTP client for calls outside the game-server protocol (version check, event
// logger, advert data and pictures): no queue, no retry; each request runs on its own.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "core/state/ListenerLife.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace LittleRequester {

enum class LittleRequestType { HttpRequest = 0, SpriteDownloadRequest = 1 };

struct LittleResponse {
    std::string address;
    std::string data;  // only for a successful POST
    std::shared_ptr<engine::Sprite> sprite;  // only for a successful picture download
    bool result = false;
    LittleRequestType requestType = LittleRequestType::HttpRequest;
};

class ILittleReceiver : public virtual ListenerLife {
public:
    virtual void OnMessageReceived(const LittleResponse& response) = 0;
};

struct LittleRequest {
    std::string address;  // complete, with its query
    std::string data;     // the POST body; may be empty
    ILittleReceiver* sender = nullptr;  // none: the outcome is dropped
};

class LittleHttpNetworkRequester : public engine::Component {
public:
    static constexpr const char* kObjectName = "HttpLittleRequester";
    static constexpr int kTimeout = 5;  // whole seconds
    static constexpr std::size_t kMaxPictureBytes = 4u << 20;

    // The known requester, else one found in the scene, else a new one on a new object of the
    // current scene (a scene change ends it with its requests).
    static LittleHttpNetworkRequester* instance();

    void SendRequest(const LittleRequest& request);
    void DownloadSprite(const LittleRequest& request);

private:
    engine::Routine Post(std::string address, std::string body, std::shared_ptr<WeakListener<ILittleReceiver>> receiver);
    engine::Routine Download(std::string address, std::shared_ptr<WeakListener<ILittleReceiver>> receiver);
};

}  // namespace LittleRequester
