// A loopback stand-in for the game server (and any other web host the game talks to): replies are
// scripted per path ("UserRequests.php?t=2"), every request is recorded.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "localserver/http/LoopbackServer.h"

namespace fakes {

class FakeGameServer {
public:
    using Reply = loopback::Reply;
    using Received = loopback::Request;
    using Handler = std::function<Reply(const Received&)>;

    FakeGameServer();  // listening on 127.0.0.1 at a free port when it returns
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    int port() const { return server_->port(); }
    std::string baseUrl() const;  // "http://127.0.0.1:<port>/"
    std::string Url(const std::string& path) const { return baseUrl() + path; }

    void Script(const std::string& path, Reply reply);
    void Script(const std::string& path, Handler handler);
    // For paths without a script (a 404 with an empty body unless set).
    void SetDefault(Reply reply);

    std::vector<Received> requests() const;
    std::vector<Received> RequestsTo(const std::string& path) const;
    size_t requestCount() const;

private:
    Reply Serve(const Received& request);
    mutable std::mutex lock_;
    std::map<std::string, Handler> scripts_;
    Reply default_{404, "", "text/plain", 0, false};
    std::vector<Received> received_;
    std::unique_ptr<loopback::Server> server_;  // last: stopped before the scripts go
};

}  // namespace fakes
