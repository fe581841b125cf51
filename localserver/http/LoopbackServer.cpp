/*
 * Serves HTTP on the loopback address from a background thread and answers with whatever the
 * registered handlers return. The constructor binds the port before the thread starts, so the port
 * is known once it returns. Each request is converted to the plain Request type, shown to the
 * observer, passed to its handler and then sent, delayed or cut off as the Reply asks. One mutex
 * guards the handler table, the observer and the stop flag, since requests arrive on other threads
 * than the one that registers handlers.
 */
#include "localserver/http/LoopbackServer.h"

#include <httplib.h>
#include <strings.h>

#include <chrono>

namespace loopback {

std::string Request::Header(const std::string& name) const {
    for (auto& [k, v] : headers)
        if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    return "";
}

// The one-byte string is built by count, because a "\0" literal would be taken as an empty C
// string.
std::string Request::Text() const { return body == std::string(1, '\0') ? std::string() : body; }

Server::Server(int port) : server_(std::make_unique<httplib::Server>()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->set_keep_alive_max_count(1);  // one request per connection: stopping never waits on an idle one
    // The library's default also shares the port (SO_REUSEPORT): a second server on a taken port
    // would silently get half of the requests. Reusing a closed server's address is enough.
    server_->set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else if (server_->bind_to_port("127.0.0.1", port)) {
        port_ = port;
    }
    // A failed bind leaves port_ at zero or below; it becomes 0, listening() reports false, and no
    // thread is started.
    if (port_ <= 0) {
        port_ = 0;
        return;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits up to about two seconds in 1 ms steps for the accept loop, so a caller can connect
    // right away.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

Server::~Server() {
    {
        // The flag is set under the lock so that a delayed reply cannot check it, miss the
        // notification and then sleep on.
        std::lock_guard g(lock_);
        stopped_ = true;
    }
    stopping_.notify_all();  // delayed replies end at once
    server_->stop();
    // The join must finish before the members go, as the serving code still uses them. The check
    // covers a server that never bound.
    if (thread_.joinable()) thread_.join();
}

std::string Server::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

// The key must match the request exactly, query included and without the leading slash:
// "UserRequests.php?t=2" matches, "/UserRequests.php?t=2" does not. A second call for the same
// path replaces the first handler.
void Server::Handle(const std::string& path, Handler handler) {
    std::lock_guard g(lock_);
    handlers_[path] = std::move(handler);
}

void Server::SetFallback(Handler handler) {
    std::lock_guard g(lock_);
    fallback_ = std::move(handler);
}

void Server::SetObserver(std::function<void(const Request&)> observer) {
    std::lock_guard g(lock_);
    observer_ = std::move(observer);
}

void Server::Serve(const httplib::Request& req, httplib::Response& res) {
    Request r;
    r.method = req.method;
    // The target still has the query that path lacks, and handlers are looked up by both together.
    r.path = req.target.empty() ? req.path : req.target;
    if (!r.path.empty() && r.path.front() == '/') r.path.erase(0, 1);
    for (auto& [k, v] : req.headers) r.headers.emplace(k, v);
    r.body = req.body;
    Handler handler;
    std::function<void(const Request&)> observer;
    {
        // Both functions are copied under the lock and run outside it, so a slow handler does not
        // block other requests and a handler may itself call Handle. Handlers can run at the same
        // time and must guard their own shared data.
        std::lock_guard g(lock_);
        auto it = handlers_.find(r.path);
        handler = it != handlers_.end() ? it->second : fallback_;
        observer = observer_;
    }
    if (observer) observer(r);
    Reply reply{404, "", "text/plain", 0, false};
    if (handler) reply = handler(r);
    if (reply.delaySeconds > 0) {
        std::unique_lock g(lock_);
        // The wait releases the lock while it sleeps and ends early once the server is stopping.
        stopping_.wait_for(g, std::chrono::duration<double>(reply.delaySeconds), [this] { return stopped_; });
    }
    res.status = reply.status;
    // The extra 64 keeps the announced length above what is sent, even for an empty body: 10 bytes
    // are announced as 74, and none follow.
    if (reply.drop) {
        // Announce a body, then close the connection before sending it.
        res.set_content_provider(reply.body.size() + 64, reply.contentType,
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    res.set_content(reply.body, reply.contentType);
}

}  // namespace loopback
