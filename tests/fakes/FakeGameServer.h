// A loopback stand-in for the game server (and any other web host the game talks to): replies are
// scripted per path ("UserRequests.php?t=2"), every request is recorded.
#pragma once
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace fakes {

class FakeGameServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        double delaySeconds = 0;  // before answering
        bool drop = false;        // close the connection in the middle of the reply
    };
    struct Received {
        std::string method;
        std::string path;  // with its query, without the leading "/"
        std::multimap<std::string, std::string> headers;
        std::string body;  // the exact bytes
        std::string Header(const std::string& name) const;
    };
    using Handler = std::function<Reply(const Received&)>;

    FakeGameServer();  // listening on 127.0.0.1 at a free port when it returns
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    int port() const { return port_; }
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
    void Serve(const httplib::Request& req, httplib::Response& res);
    mutable std::mutex lock_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::string, Handler> scripts_;
    Reply default_{404, "", "text/plain", 0, false};
    std::vector<Received> received_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace fakes
