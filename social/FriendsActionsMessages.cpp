/*
 * Keeps one friend-record message per hill, the one with the longest distance, in a map keyed by
 * hill id. The constructor hooks two handlers into the messaging manager: one goes through the
 * loaded batch, the other takes a single arriving message. Both hand their messages to
 * AddFriendBeatRecordMessage, which decides what stays, and only the single-message path raises
 * OnFriendBeatRecordAction.
 */
#include "social/FriendsActionsMessages.h"

#include "engine/runtime/Log.h"
#include "social/ActionMessagingManager.h"

FriendsActionsMessages::FriendsActionsMessages(ActionMessagingManager& actionMessaging_) : actionMessaging(actionMessaging_) {
    loadedHandler_ = actionMessaging.RegisterOnMessagesLoaded([this] { OnMessagesLoaded(); });
    receivedHandler_ = actionMessaging.RegisterOnMessageReceived([this](const std::shared_ptr<IMessage>& m) { OnMessageReceived(m); });
}

// Both handlers capture a raw this, so they must be unregistered before the object goes. The
// manager is held by reference and has to outlive it.
FriendsActionsMessages::~FriendsActionsMessages() {
    actionMessaging.UnregisterOnMessagesLoaded(loadedHandler_);
    actionMessaging.UnregisterOnMessageReceived(receivedHandler_);
}

bool FriendsActionsMessages::AddFriendBeatRecordMessage(const std::shared_ptr<FriendBeatRecordMessage>& message) {
    if (!message) return false;
    auto stored = friendBeatRecordMessages.find(message->HillID());
    if (stored == friendBeatRecordMessages.end()) {
        friendBeatRecordMessages[message->HillID()] = message;
        engine::Debug::Log("AddingMessage: " + message->ToString());
        return true;
    }
    // With 120 stored, a new 118 is removed from the manager and false comes back, while 121 takes
    // its place and the older message is removed.
    if (stored->second->Distance() >= message->Distance()) {
        RemoveNetworkMessage(message->ID());
        return false;
    }
    int replaced = stored->second->ID();
    stored->second = message;
    RemoveNetworkMessage(replaced);
    engine::Debug::Log("Replacing Message: " + message->ToString());
    return true;
}

void FriendsActionsMessages::OnMessagesLoaded() {
    for (const auto& message : actionMessaging.GetMessages<FriendBeatRecordMessage>(ActionMessageType::NEW_FRIEND_RECORD))
        AddFriendBeatRecordMessage(message);
}

void FriendsActionsMessages::OnMessageReceived(const std::shared_ptr<IMessage>& message) {
    if (!message || message->Type() != ActionMessageType::NEW_FRIEND_RECORD) return;
    auto record = std::dynamic_pointer_cast<FriendBeatRecordMessage>(message);
    if (record && AddFriendBeatRecordMessage(record)) OnFriendBeatRecordAction.Invoke(*record);
}

std::shared_ptr<FriendBeatRecordMessage> FriendsActionsMessages::GetMessageForHill(int hillId) const {
    auto it = friendBeatRecordMessages.find(hillId);
    return it == friendBeatRecordMessages.end() ? nullptr : it->second;
}

void FriendsActionsMessages::RemoveMessageForHill(int hillId) {
    auto it = friendBeatRecordMessages.find(hillId);
    if (it == friendBeatRecordMessages.end()) return;
    // The id is read first because the erase may free the message.
    int id = it->second->ID();
    friendBeatRecordMessages.erase(it);
    RemoveNetworkMessage(id);
}

int FriendsActionsMessages::MessagesForHillsCount(const std::vector<int>& hillIds) const {
    int count = 0;
    // An id given twice in hillIds is counted twice.
    for (int id : hillIds) count += friendBeatRecordMessages.count(id) ? 1 : 0;
    return count;
}

void FriendsActionsMessages::RemoveNetworkMessage(int messageId) { actionMessaging.RemoveMessage(messageId); }
