/*
 * Logs each request's type number, then stores a copy; the sender inside stays a bare pointer.
 */
#include "core/HttpNetworkManager.h"

#include "engine/runtime/Log.h"

void HttpNetworkManager::HttpRequest(const ::HttpRequest& request) {
    engine::Debug::Log("HttpNetworkManager: request " + std::to_string(static_cast<int>(request.requestType)) +
                       " kept (no game server client)");
    sentRequests.push_back(request);
}
