// A push service played from a script: the test hands out tokens and injects messages; the
// subscriptions are recorded.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/PushMessaging.h"

namespace engine {

class ScriptedPushMessaging : public PushMessaging {
public:
    void SubscribeToTopic(const std::string& topic) override { subscriptions.push_back(topic); }

    void HandOutToken(const std::string& token) { tokenReceived.Invoke(token); }
    void Deliver(const PushMessage& message) { messageReceived.Invoke(message); }

    std::vector<std::string> subscriptions;
};

}  // namespace engine
