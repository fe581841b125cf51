// An HTTP server bound to 127.0.0.1 only: one handler per path with its query
// ("UserRequests.php?t=2"), a fallback for the rest (a 404 with an empty body unless set).
#pragma once
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace loopback {

struct Request {
    std::string method;
    std::string path;  // with its query, without the leading "/"
    std::multimap<std::string, std::string> headers;
    std::string body;  // the exact bytes
    std::string Header(const std::string& name) const;
    // The body as text: the game's empty body (one 0x00 byte) reads as "".
    std::string Text() const;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    double delaySeconds = 0;  // before answering
    bool drop = false;        // close the connection in the middle of the reply
};

using Handler = std::function<Reply(const Request&)>;

class Server {
public:
    // Listening when it returns (port 0: a free one), unless listening() says otherwise.
    explicit Server(int port = 0);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool listening() const { return port_ > 0; }
    int port() const { return port_; }
    std::string baseUrl() const;  // "http://127.0.0.1:<port>/"

    void Handle(const std::string& path, Handler handler);
    void SetFallback(Handler handler);
    // Every request, before its handler (for records of what came in).
    void SetObserver(std::function<void(const Request&)> observer);

private:
    void Serve(const httplib::Request& req, httplib::Response& res);
    mutable std::mutex lock_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::string, Handler> handlers_;
    Handler fallback_;
    std::function<void(const Request&)> observer_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace loopback
