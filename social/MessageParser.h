// Reads action messages from the server's list and from push data.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "social/ActionMessages.h"

class ActionMessageFactory {
public:
    // None for any type but "NEW_FRIEND_RECORD" and for fields that do not read.
    static std::shared_ptr<IMessage> GetMessage(const std::string& type, const nlohmann::json& node);
    static std::shared_ptr<IMessage> GetMessage(const std::string& type, const std::map<std::string, std::string>& data);
};

class MessageParser {
public:
    // "notifications" of the reply; nothing for a reply that is no JSON or lacks the member.
    std::vector<std::shared_ptr<IMessage>> ParseReceivedMessages(const std::string& data) const;
    std::shared_ptr<IMessage> ParseMessage(const nlohmann::json& node) const;
    std::shared_ptr<IMessage> ParseMessage(const std::string& text) const;
    std::shared_ptr<IMessage> ParsePushMessage(const std::map<std::string, std::string>& data) const;
};
