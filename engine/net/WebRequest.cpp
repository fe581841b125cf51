/*
 * Holds one request's settings and outcome, while HttpClient does the transfer. Send starts it
 * once, and Complete records the outcome before Finish ends the operation. A refused address
 * completes inside Send, so the request can already be done when Send returns.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/HttpClient.h"
#include "engine/scene/Component.h"

namespace engine {

WebRequest::WebRequest(std::string method, std::string url, std::string body, Headers headers)
    : method_(std::move(method)), url_(std::move(url)), body_(std::move(body)), headers_(std::move(headers)) {}

WebRequest::~WebRequest() = default;  // the client keeps a request alive while it runs

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, Headers headers) {
    return std::shared_ptr<WebRequest>(new WebRequest("POST", std::move(url), std::move(body), std::move(headers)));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url), {}, {}));
}

void WebRequest::SetOwner(Component* owner) {
    owner_ = owner;
    hasOwner_ = owner != nullptr;
}

std::shared_ptr<WebRequest> WebRequest::Send() {
    // Needs a shared_ptr to exist already, which Post and Get ensure.
    auto self = shared_from_this();
    if (sent_) return self;
    sent_ = true;
    // An owner set by hand wins over the running routine's.
    if (!hasOwner_)
        if (Coroutine* routine = Coroutine::Current()) SetOwner(routine->owner.get());
    HttpClient::Get().Start(self);
    return self;
}

void WebRequest::Abort() {
    if (isDone()) return;
    // The transfer is taken out of curl first, so no later bytes reach a completed request.
    if (handle_) HttpClient::Get().Stop(*this);
    Complete(Result::Aborted, 0, "aborted");
}

void WebRequest::Complete(Result result, long code, std::string error) {
    if (isDone()) return;
    result_ = result;
    responseCode_ = code;
    error_ = std::move(error);
    Finish();
}

}  // namespace engine
