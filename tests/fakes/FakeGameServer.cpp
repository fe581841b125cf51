#include "fakes/FakeGameServer.h"

#include <httplib.h>

#include <chrono>

namespace fakes {

std::string FakeGameServer::Received::Header(const std::string& name) const {
    for (auto& [k, v] : headers)
        if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    return "";
}

FakeGameServer::FakeGameServer() : server_(std::make_unique<httplib::Server>()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->set_keep_alive_max_count(1);  // one request per connection: stopping never waits on an idle one
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeGameServer::~FakeGameServer() {
    {
        std::lock_guard g(lock_);
        stopped_ = true;
    }
    stopping_.notify_all();  // delayed replies end at once
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string FakeGameServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void FakeGameServer::Script(const std::string& path, Reply reply) {
    Script(path, [reply](const Received&) { return reply; });
}

void FakeGameServer::Script(const std::string& path, Handler handler) {
    std::lock_guard g(lock_);
    scripts_[path] = std::move(handler);
}

void FakeGameServer::SetDefault(Reply reply) {
    std::lock_guard g(lock_);
    default_ = std::move(reply);
}

std::vector<FakeGameServer::Received> FakeGameServer::requests() const {
    std::lock_guard g(lock_);
    return received_;
}

std::vector<FakeGameServer::Received> FakeGameServer::RequestsTo(const std::string& path) const {
    std::vector<Received> out;
    for (auto& r : requests())
        if (r.path == path) out.push_back(r);
    return out;
}

size_t FakeGameServer::requestCount() const {
    std::lock_guard g(lock_);
    return received_.size();
}

void FakeGameServer::Serve(const httplib::Request& req, httplib::Response& res) {
    Received r;
    r.method = req.method;
    r.path = req.target.empty() ? req.path : req.target;
    if (!r.path.empty() && r.path.front() == '/') r.path.erase(0, 1);
    for (auto& [k, v] : req.headers) r.headers.emplace(k, v);
    r.body = req.body;
    Handler handler;
    Reply reply;
    {
        std::lock_guard g(lock_);
        received_.push_back(r);
        auto it = scripts_.find(r.path);
        if (it != scripts_.end()) handler = it->second;
        else reply = default_;
    }
    if (handler) reply = handler(r);
    if (reply.delaySeconds > 0) {
        std::unique_lock g(lock_);
        stopping_.wait_for(g, std::chrono::duration<double>(reply.delaySeconds), [this] { return stopped_; });
    }
    res.status = reply.status;
    if (reply.drop) {
        // Announce a body, then close the connection before sending it.
        res.set_content_provider(reply.body.size() + 64, reply.contentType,
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    res.set_content(reply.body, reply.contentType);
}

}  // namespace fakes
