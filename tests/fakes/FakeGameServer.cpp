/*
 * Sends what reaches the loopback server's fallback to Serve, which records the request and
 * answers it from the script for its path or from the default reply. The scripts, the default and
 * the records share lock_, so a test may change or read them while requests arrive.
 */
#include "fakes/FakeGameServer.h"

namespace fakes {

FakeGameServer::FakeGameServer() : server_(std::make_unique<loopback::Server>()) {
    server_->SetFallback([this](const Received& r) { return Serve(r); });
}

FakeGameServer::~FakeGameServer() { server_.reset(); }

std::string FakeGameServer::baseUrl() const { return server_->baseUrl(); }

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
    // Filters a copy: requests() takes the lock itself, so holding it here as well would deadlock.
    for (auto& r : requests())
        if (r.path == path) out.push_back(r);
    return out;
}

size_t FakeGameServer::requestCount() const {
    std::lock_guard g(lock_);
    return received_.size();
}

FakeGameServer::Reply FakeGameServer::Serve(const Received& r) {
    Handler handler;
    Reply reply;
    {
        std::lock_guard g(lock_);
        received_.push_back(r);
        auto it = scripts_.find(r.path);
        if (it != scripts_.end()) handler = it->second;
        else reply = default_;
    }
    // Runs outside the lock on a copied handler, so a handler may call Script or requests().
    if (handler) reply = handler(r);
    return reply;
}

}  // namespace fakes
