// The desktop has no push service: no token is ever handed out, so no topic is subscribed.
#pragma once
#include "engine/platform/PushMessaging.h"

namespace engine {

class DesktopPushMessaging : public PushMessaging {
public:
    void SubscribeToTopic(const std::string&) override {}
};

}  // namespace engine
