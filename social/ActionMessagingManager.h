// The game server's action messages: fetched once after the first server log-in, and from push data.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

class ActionMessagingManager {
public:
    ActionMessagingManager();
    ~ActionMessagingManager();
    ActionMessagingManager(const ActionMessagingManager&) = delete;
    ActionMessagingManager& operator=(const ActionMessagingManager&) = delete;

    void OnServerLogin();
    void OnActionMessageDataReceived(const std::map<std::string, std::string>& data);

    // Listeners of the loaded messages and of each new message.
    std::vector<std::function<void()>> onMessagesLoaded;
    std::vector<std::function<void()>> onMessageReceived;
    bool messagesDownloaded = false;
};
