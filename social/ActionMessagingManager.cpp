#include "social/ActionMessagingManager.h"

#include "core/state/GlobalActionsObserver.h"
#include "engine/runtime/Log.h"

namespace {
GlobalActionsObserver::Callback LoginCallback(ActionMessagingManager* self) {
    return {self, &ActionMessagingManager::OnServerLogin};
}
}  // namespace

ActionMessagingManager::ActionMessagingManager() {
    GlobalActionsObserver::AddSubject(GlobalActionsObserver::ActionType::OnServerLogin, LoginCallback(this));
}

ActionMessagingManager::~ActionMessagingManager() {
    GlobalActionsObserver::RemoveSubject(GlobalActionsObserver::ActionType::OnServerLogin, LoginCallback(this));
}

void ActionMessagingManager::OnServerLogin() {
    // Once per run: the messages are fetched after the first log-in only.
    GlobalActionsObserver::RemoveSubject(GlobalActionsObserver::ActionType::OnServerLogin, LoginCallback(this));
    messagesDownloaded = true;
    for (auto& listener : onMessagesLoaded) listener();
}

void ActionMessagingManager::OnActionMessageDataReceived(const std::map<std::string, std::string>& data) {
    for (const auto& [key, value] : data) engine::Debug::Log("Key = " + key + ", Value = " + value);
}
