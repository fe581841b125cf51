// The friends' record messages per hill, fed by the action messages.
#pragma once
#include <map>
#include <string>
#include <vector>

class ActionMessagingManager;

class FriendsActionsMessages {
public:
    explicit FriendsActionsMessages(ActionMessagingManager& actionMessaging);

    std::map<std::string, std::vector<std::string>> messagesPerHill;
    int loadedCalls = 0;
};
