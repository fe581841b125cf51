// Runs every web request over libcurl's multi interface from the frame loop (BeginFrame), with no
// thread of our own. Certificates are always checked; plain http is allowed only to loopback
// addresses (tests); redirects may only go to https.
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Engine.h"

namespace engine {

class WebRequest;

class HttpClient : public EngineSystem {
public:
    // The process's client, attached to the running engine on first use.
    static HttpClient& Get();
    ~HttpClient() override;

    void BeginFrame() override;
    // Drives transfers without a frame, waiting at most the given milliseconds for activity.
    void Poll(int waitMilliseconds = 0);
    size_t activeCount() const { return active_.size(); }
    // Aborts every running request.
    void AbortAll();

private:
    friend class WebRequest;
    HttpClient();
    void Start(const std::shared_ptr<WebRequest>& request);
    void Stop(WebRequest& request);
    void Attach();
    void Collect();
    static size_t OnData(char* bytes, size_t size, size_t count, void* request);

    void* multi_ = nullptr;
    std::vector<std::shared_ptr<WebRequest>> active_;
    Engine* attached_ = nullptr;
};

}  // namespace engine
