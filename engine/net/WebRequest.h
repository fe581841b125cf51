// One HTTP request (POST of raw bytes with headers, or GET of bytes), finished over several frames.
// Routines await it: `auto r = WebRequest::Post(url, body, headers); r->Send(); co_await r;`.
// A request sent from a routine belongs to that routine's component and is cancelled when the
// component's object goes away; its outcome then never arrives.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/AsyncOperation.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class HttpClient;

class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result {
        InProgress,
        Success,
        ConnectionError,     // no connection, no answer, time-out, broken transfer, refused address
        ProtocolError,       // an HTTP status of 400 or more
        DataProcessingError, // the reply was larger than the cap and was cut off
        Aborted,
    };
    using Headers = std::vector<std::pair<std::string, std::string>>;
    static constexpr std::size_t kDefaultMaxReplyBytes = 8u << 20;

    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, Headers headers = {});
    static std::shared_ptr<WebRequest> Get(std::string url);
    ~WebRequest() override;

    // Settings, before Send.
    int timeout = 0;  // whole seconds for the whole request; 0: none
    std::size_t maxReplyBytes = kDefaultMaxReplyBytes;
    void SetOwner(Component* owner);

    // Starts the transfer on the HTTP client of the running engine. Returns this request.
    std::shared_ptr<WebRequest> Send();
    void Abort();

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    Result result() const { return result_; }
    bool isNetworkError() const { return result_ == Result::ConnectionError || result_ == Result::DataProcessingError; }
    bool isHttpError() const { return result_ == Result::ProtocolError; }
    long responseCode() const { return responseCode_; }
    // The reply body; kept for HTTP errors too (callers decide whether to use it).
    const std::string& data() const { return data_; }
    const std::string& error() const { return error_; }
    // The time-out ran out before the transfer ended (a server that accepted and never answered).
    bool timedOut() const { return timedOut_; }

private:
    friend class HttpClient;
    WebRequest(std::string method, std::string url, std::string body, Headers headers);
    void Complete(Result result, long code, std::string error);

    std::string method_, url_, body_;
    Headers headers_;
    Ref<Component> owner_;
    bool hasOwner_ = false;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string data_, error_;
    bool sent_ = false;
    void* handle_ = nullptr;  // the transfer while it runs
    void* headerList_ = nullptr;
    char errorBuffer_[256] = {};
    bool overflow_ = false;
    bool timedOut_ = false;
};

}  // namespace engine
