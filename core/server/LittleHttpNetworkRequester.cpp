/*
 * Runs each POST or picture download as its own coroutine, from the request through to a single
 * call of the receiver. Both coroutines take their texts by value and the receiver as a weak
 * handle, so the caller's request may vanish while they wait. Failures of every kind reach the
 * receiver as a response whose result is false, with no error detail. Replies can arrive in
 * another order than the requests, and the address in the response tells them apart.
 */
#include "core/server/LittleHttpNetworkRequester.h"

#include <cstring>

#include "engine/io/ImageDecoder.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace LittleRequester {

namespace {
engine::Ref<LittleHttpNetworkRequester>& Known() {
    static engine::Ref<LittleHttpNetworkRequester> known;
    return known;
}

// A receiver that was null from the start or has gone since is skipped silently.
void Tell(const WeakListener<ILittleReceiver>& receiver, const LittleResponse& response) {
    if (ILittleReceiver* r = receiver.get()) r->OnMessageReceived(response);
}

// Null when the bytes are no picture the decoder can read. The copy takes its length from the
// decoded image, so the bitmap's pixels have to match it in layout and size.
std::shared_ptr<engine::Sprite> SpriteOf(const std::string& bytes) {
    std::optional<engine::DecodedImage> image = engine::ImageDecoder::Decode(bytes);
    if (!image) return nullptr;
    auto texture = std::make_shared<engine::Bitmap>(image->width, image->height);
    std::memcpy(texture->pixels(), image->rgba.data(), image->rgba.size());
    return engine::Sprite::Create(texture, engine::Rect{0, 0, float(image->width), float(image->height)}, {0.5f, 0.5f});
}
}  // namespace

LittleHttpNetworkRequester* LittleHttpNetworkRequester::instance() {
    // An empty reference leads to a new search, and the result is stored for the next call.
    if (LittleHttpNetworkRequester* known = Known().get()) return known;
    LittleHttpNetworkRequester* found = engine::FindObjectOfType<LittleHttpNetworkRequester>();
    if (!found) found = engine::GameObject::Create(kObjectName)->AddComponent<LittleHttpNetworkRequester>();
    Known() = found;
    return found;
}

void LittleHttpNetworkRequester::SendRequest(const LittleRequest& request) {
    // The weak handle is made here, before the first wait, while the sender is still known to be
    // alive.
    StartCoroutine(Post(request.address, request.data, std::make_shared<WeakListener<ILittleReceiver>>(request.sender)));
}

void LittleHttpNetworkRequester::DownloadSprite(const LittleRequest& request) {
    StartCoroutine(Download(request.address, std::make_shared<WeakListener<ILittleReceiver>>(request.sender)));
}

engine::Routine LittleHttpNetworkRequester::Post(std::string address, std::string body,
                                                 std::shared_ptr<WeakListener<ILittleReceiver>> receiver) {
    // An empty body still goes out as one zero byte, as the servers expect.
    if (body.empty()) body.assign(1, '\0');
    if (address.rfind("http", 0) != 0) {
        // No server to ask (the game server's address is not known): no reply, a frame later.
        co_await engine::NextFrame{};
        // The result keeps its default of false, so the receiver sees the same outcome as for a
        // failed call.
        LittleResponse none;
        none.address = address;
        Tell(*receiver, none);
        co_return;
    }
    auto request = engine::WebRequest::Post(address, std::move(body), {{"Content-Type", "application/json"}});
    request->timeout = kTimeout;
    request->SetOwner(this);
    request->Send();
    co_await request;
    LittleResponse response;
    response.address = address;
    response.requestType = LittleRequestType::HttpRequest;
    response.result = !request->isNetworkError() && !request->isHttpError() &&
                      request->result() == engine::WebRequest::Result::Success;
    // The body of a failed reply is dropped, so a receiver never finds an error page in the data.
    if (response.result) response.data = request->data();
    Tell(*receiver, response);
}

engine::Routine LittleHttpNetworkRequester::Download(std::string address,
                                                     std::shared_ptr<WeakListener<ILittleReceiver>> receiver) {
    auto request = engine::WebRequest::Get(address);
    // Pictures come from outside the game server: bounded in time and size.
    request->timeout = kTimeout;
    // A limit of 4 << 20, or 4,194,304 bytes.
    request->maxReplyBytes = kMaxPictureBytes;
    request->SetOwner(this);
    request->Send();
    co_await request;
    LittleResponse response;
    response.address = address;
    response.requestType = LittleRequestType::SpriteDownloadRequest;
    // A download that succeeds but does not decode leaves the sprite null, and the next line turns
    // that into a failed result.
    if (request->result() == engine::WebRequest::Result::Success) response.sprite = SpriteOf(request->data());
    response.result = response.sprite != nullptr;
    Tell(*receiver, response);
}

}  // namespace LittleRequester
