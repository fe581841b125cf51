// The one client of the game server: a queue served one request at a time, first in first out,
// each a POST of its body to the path of its type, with a time-out and a second attempt.
#pragma once
#include <deque>
#include <string>

#include "core/server/HttpRequest.h"
#include "core/server/HttpResponse.h"
#include "core/server/INetworkReciver.h"
#include "core/state/ListenerLife.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class HttpNetworkManager : public engine::Component {
public:
    // The known client, else one found among the loaded objects, else a new one on a new
    // object "NetworkManager" kept across scene loads.
    static HttpNetworkManager* instance();
    // The server's base address (the setting, ending in "/"; when it is empty, the local game
    // server's, "" until it answers), shared with the version check.
    static std::string BaseAddress();

    void Awake() override;

    // Queues the request and starts it at once when nothing is in flight. Never fails.
    bool HttpRequest(const ::HttpRequest& request);
    int GetRequestsNumber() const;
    std::string GetUrlFromHttpRequestType(const ::HttpRequest& request) const;
    // The path of a type under the base address; "" for the types that are never sent.
    static const char* PathOf(HttpRequestType type);

    int timeout = 3;  // whole seconds per attempt
    int maxAttempts = 2;
    bool isRequestServed = false;

private:
    struct Waiting {
        ::HttpRequest request;
        WeakListener<INetworkReciver> receiver;
    };
    void ServeNext();
    engine::Routine Serve(Waiting waiting);
    void Deliver(const Waiting& waiting, const HttpResponse& response);

    std::deque<Waiting> requests;
};
