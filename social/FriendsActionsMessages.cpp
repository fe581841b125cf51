#include "social/FriendsActionsMessages.h"

#include "social/ActionMessagingManager.h"

FriendsActionsMessages::FriendsActionsMessages(ActionMessagingManager& actionMessaging) {
    actionMessaging.onMessagesLoaded.push_back([this] { ++loadedCalls; });
    actionMessaging.onMessageReceived.push_back([] {});
}
