// The game server's action messages of this run: the list fetched after the first server log-in,
// the messages that arrive later as push data, and their removal here and on the server.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/server/INetworkReciver.h"
#include "engine/runtime/Event.h"
#include "social/ActionMessages.h"
#include "social/MessageParser.h"

// Fetches the list; a failed fetch keeps its callback pending for the next try.
class ActionMessagesDownloader : public INetworkReciver {
public:
    void DownloadMessages(std::function<void(const std::string&)> callback);
    // Asks again for the pending callback (nothing when none is pending or a request is in flight).
    void Retry();
    void OnMessageReceived(const HttpResponse& response) override;

    bool HasPending() const { return !pending.empty(); }
    bool InFlight() const { return inFlight; }
    std::function<void()> onFailed;

private:
    void Send();
    std::vector<std::function<void(const std::string&)>> pending;
    bool inFlight = false;
};

class ActionMessagesRemover {
public:
    // Fire and forget.
    void RemoveActionMessage(int id);
};

class ActionMessagingManager {
public:
    using MessagePtr = std::shared_ptr<IMessage>;
    // A failed list fetch is tried again after these delays, and at the next server log-in of the run.
    static constexpr float kRetryDelays[] = {30, 60};

    ActionMessagingManager();
    ~ActionMessagingManager();
    ActionMessagingManager(const ActionMessagingManager&) = delete;
    ActionMessagingManager& operator=(const ActionMessagingManager&) = delete;

    engine::Event<>::Id RegisterOnMessagesLoaded(std::function<void()> callback) { return messagesLoaded.Add(std::move(callback)); }
    void UnregisterOnMessagesLoaded(engine::Event<>::Id id) { messagesLoaded.Remove(id); }
    engine::Event<const MessagePtr&>::Id RegisterOnMessageReceived(std::function<void(const MessagePtr&)> callback) {
        return messageReceived.Add(std::move(callback));
    }
    void UnregisterOnMessageReceived(engine::Event<const MessagePtr&>::Id id) { messageReceived.Remove(id); }
    size_t MessagesLoadedListeners() const { return messagesLoaded.Count(); }

    MessagePtr FindMessage(int id) const;
    // A fresh list: the caller may remove messages while walking it.
    std::vector<MessagePtr> GetMessages(const std::string& type) const;
    template <class T>
    std::vector<std::shared_ptr<T>> GetMessages(const std::string& type) const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& m : GetMessages(type))
            if (auto typed = std::dynamic_pointer_cast<T>(m)) out.push_back(std::move(typed));
        return out;
    }
    void RemoveMessage(int id);
    void RemoveMessage(const MessagePtr& message);

    void OnUserServerLogin();
    void OnActionMessagesReceived(const std::string& data);
    void OnActionMessageDataReceived(const std::map<std::string, std::string>& data);

    bool serverDataReceived = false;
    int downloadRequests() const { return downloadRequests_; }

private:
    void ListenForLogin(bool listen);
    void OnDownloadFailed();

    MessageParser messagesParser;
    std::vector<MessagePtr> messages;
    ActionMessagesDownloader downloader;
    ActionMessagesRemover remover;
    engine::Event<const MessagePtr&> messageReceived;
    engine::Event<> messagesLoaded;

    bool listening_ = false;
    bool downloadStarted_ = false;
    int failures_ = 0;
    int downloadRequests_ = 0;
    std::shared_ptr<char> life_ = std::make_shared<char>();
    int pushHandler_ = 0;
};
