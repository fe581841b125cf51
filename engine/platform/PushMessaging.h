// The push-messaging service: the device token, topic subscriptions and data messages.
#pragma once
#include <map>
#include <string>

#include "engine/runtime/Event.h"

namespace engine {

struct PushMessage {
    std::string from;
    std::map<std::string, std::string> data;
};

class PushMessaging {
public:
    virtual ~PushMessaging() = default;
    virtual void SubscribeToTopic(const std::string& topic) = 0;

    // Raised on the main thread; the token is a secret and is never logged.
    Event<const std::string&> tokenReceived;
    Event<const PushMessage&> messageReceived;
};

}  // namespace engine
