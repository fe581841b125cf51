// One notice per hill that a friend beat the player's record there, made from the action messages.
// Whatever it drops or replaces is removed from the manager and deleted on the server too, so both
// hold at most one such message per hill.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/runtime/Event.h"
#include "social/ActionMessages.h"

class ActionMessagingManager;

class FriendsActionsMessages {
public:
    explicit FriendsActionsMessages(ActionMessagingManager& actionMessaging_);
    ~FriendsActionsMessages();
    FriendsActionsMessages(const FriendsActionsMessages&) = delete;
    FriendsActionsMessages& operator=(const FriendsActionsMessages&) = delete;

    bool AddFriendBeatRecordMessage(const std::shared_ptr<FriendBeatRecordMessage>& message);
    void OnMessagesLoaded();
    void OnMessageReceived(const std::shared_ptr<IMessage>& message);
    std::shared_ptr<FriendBeatRecordMessage> GetMessageForHill(int hillId) const;
    void RemoveMessageForHill(int hillId);
    int MessagesCount() const { return static_cast<int>(friendBeatRecordMessages.size()); }
    int MessagesForHillsCount(const std::vector<int>& hillIds) const;
    void RemoveNetworkMessage(int messageId);

    // Raised when a message that came as push data has been stored.
    engine::Event<const FriendBeatRecordMessage&> OnFriendBeatRecordAction;

private:
    ActionMessagingManager& actionMessaging;
    std::map<int, std::shared_ptr<FriendBeatRecordMessage>> friendBeatRecordMessages;
    int loadedHandler_ = 0;
    int receivedHandler_ = 0;
};
