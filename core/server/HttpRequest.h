// One game-server call as a caller hands it over: who is told, which call, the body text.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "core/server/HttpRequestType.h"

class INetworkReciver;

struct HttpRequest {
    INetworkReciver* sender = nullptr;  // none: the outcome is dropped
    HttpRequestType requestType = HttpRequestType::Error;
    std::string data;

    bool operator==(const HttpRequest&) const = default;
};

template <>
struct std::hash<HttpRequest> {
    std::size_t operator()(const HttpRequest& r) const noexcept {
        std::size_t h = std::hash<const void*>()(r.sender);
        h = h * 31 + static_cast<std::size_t>(r.requestType);
        return h * 31 + std::hash<std::string>()(r.data);
    }
};
