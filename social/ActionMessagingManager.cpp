/*
 * Keeps one in-memory list of server messages, filled by a download and afterwards by push data. A
 * server log-in starts the download; its answer is parsed, freed of repeated ids and announced as
 * a whole, and only from then on are pushes accepted and announced singly. A failed download
 * leaves its callback queued, so a timed retry or the next log-in can ask again for it. Removing a
 * message drops it from the list first, then tells the server without waiting for a reply.
 */
#include "social/ActionMessagingManager.h"

#include <algorithm>
#include <iterator>

#include "core/notifications/PushNotifications.h"
#include "core/save/UserPreferences.h"
#include "core/server/HttpNetworkManager.h"
#include "core/state/GlobalActionsObserver.h"
#include "core/state/Globals.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Routine.h"
#include "social/SocialRecords.h"

namespace {
// Adding and removing both build the pair here, so the observer is given the same object and
// method each time.
GlobalActionsObserver::Callback LoginCallback(ActionMessagingManager* self) {
    return {self, &ActionMessagingManager::OnUserServerLogin};
}

// Fills in the fields that both requests share. With no preferences holder the user id is empty,
// and with no Globals the platform flag is false; the request still goes out.
template <class Record>
Record WithPlayer(Record record) {
    UserPreferences* holder = UserPreferences::FindHolder();
    Globals* globals = Globals::instance();
    record.user_id = holder ? holder->playerData.userId : "";
    record.ios = globals && globals->ios;
    return record;
}

// The coroutine runs on Globals, which can outlive the manager whose pointer the step captured.
// The weak pointer expires with the manager, and the step is then skipped. Parameters are taken by
// value because they must survive the wait.
engine::Routine After(float seconds, std::weak_ptr<char> life, std::function<void()> step) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (!life.expired()) step();
}
}  // namespace

void ActionMessagesDownloader::DownloadMessages(std::function<void(const std::string&)> callback) {
    // Queued before sending, so the callback is kept even if there is no client or the request
    // fails.
    pending.push_back(std::move(callback));
    Send();
}

void ActionMessagesDownloader::Retry() {
    if (!pending.empty() && !inFlight) Send();
}

void ActionMessagesDownloader::Send() {
    HttpNetworkManager* client = HttpNetworkManager::instance();
    // With no client nothing counts as in flight and onFailed is not called; the callback stays
    // pending for a later Retry.
    if (!client) return;
    // Set before the request: if the answer came during the call, setting it afterwards would
    // leave it true and block each later Retry.
    inFlight = true;
    client->HttpRequest({this, HttpRequestType::GetActionMessages, engine::Json::Write(WithPlayer(NetworkDownloadActionMessages{}))});
}

void ActionMessagesDownloader::OnMessageReceived(const HttpResponse& response) {
    if (response.requestType != HttpRequestType::GetActionMessages) return;
    inFlight = false;
    if (response.result != HttpResponseResult::Ok) {
        engine::Debug::LogWarning("action messages: the download failed");
        if (onFailed) onFailed();
        return;
    }
    // The list is emptied before the calls, so a callback that asks for another download adds to a
    // fresh list and not to the one being walked.
    auto callbacks = std::move(pending);
    pending.clear();
    for (auto& callback : callbacks)
        if (callback) callback(response.data);
}

void ActionMessagesRemover::RemoveActionMessage(int id) {
    NetworkRemoveActionMessage record = WithPlayer(NetworkRemoveActionMessage{});
    record.message = id;
    if (HttpNetworkManager* client = HttpNetworkManager::instance())
        client->HttpRequest({nullptr, HttpRequestType::RemoveActionMessage, engine::Json::Write(record)});
}

ActionMessagingManager::ActionMessagingManager() {
    downloader.onFailed = [this] { OnDownloadFailed(); };
    ListenForLogin(true);
    pushHandler_ = PushNotifications::onPushNotificationReceived().Add(
        [this](const std::map<std::string, std::string>& data) { OnActionMessageDataReceived(data); });
}

ActionMessagingManager::~ActionMessagingManager() {
    ListenForLogin(false);
    PushNotifications::onPushNotificationReceived().Remove(pushHandler_);
}

void ActionMessagingManager::ListenForLogin(bool listen) {
    // Makes repeated calls harmless: the login callback is registered at most once, however often
    // a failure asks to listen again.
    if (listen == listening_) return;
    listening_ = listen;
    if (listen) GlobalActionsObserver::AddSubject(GlobalActionsObserver::ActionType::OnServerLogin, LoginCallback(this));
    else GlobalActionsObserver::RemoveSubject(GlobalActionsObserver::ActionType::OnServerLogin, LoginCallback(this));
}


void ActionMessagingManager::OnUserServerLogin() {
    // Once per run; a failed fetch listens again for the next log-in.
    ListenForLogin(false);
    if (serverDataReceived) return;
    ++downloadRequests_;
    // Only the first log-in queues the callback. Later ones reuse the one still pending, otherwise
    // one answer would be delivered twice.
    if (!downloadStarted_) {
        downloadStarted_ = true;
        downloader.DownloadMessages([this](const std::string& data) { OnActionMessagesReceived(data); });
    } else {
        downloader.Retry();
    }
}

void ActionMessagingManager::OnDownloadFailed() {
    ListenForLogin(true);
    // The count before this failure is the index of the delay: the first failure waits 30 s, the
    // second 60 s, and the third (index 2) sets no timer and leaves only the next log-in.
    int failure = failures_++;
    if (failure >= static_cast<int>(std::size(kRetryDelays))) return;
    if (Globals* globals = Globals::instance())
        globals->StartCoroutine(After(kRetryDelays[failure], life_, [this] {
            // A log-in during the wait may already have brought the list.
            if (serverDataReceived) return;
            ++downloadRequests_;
            downloader.Retry();
        }));
}

void ActionMessagingManager::OnActionMessagesReceived(const std::string& data) {
    for (auto& message : messagesParser.ParseReceivedMessages(data)) {
        // The first of an id is kept: a twin would break the one notice per hill.
        if (FindMessage(message->ID())) {
            engine::Debug::LogWarning("action message " + std::to_string(message->ID()) + " listed twice: the first kept");
            continue;
        }
        messages.push_back(std::move(message));
    }
    // Set before the event, so listeners that check it see the list as loaded.
    serverDataReceived = true;
    ListenForLogin(false);
    messagesLoaded.Invoke();
}

void ActionMessagingManager::OnActionMessageDataReceived(const std::map<std::string, std::string>& data) {
    for (const auto& [key, value] : data) engine::Debug::Log("Key = " + key + ", Value = " + value);
    // A push that comes before the list is logged and dropped, not queued.
    if (!serverDataReceived) return;
    MessagePtr message = messagesParser.ParsePushMessage(data);
    if (!message || FindMessage(message->ID())) return;
    messages.push_back(message);
    messageReceived.Invoke(message);
}

ActionMessagingManager::MessagePtr ActionMessagingManager::FindMessage(int id) const {
    for (const auto& m : messages)
        if (m->ID() == id) return m;
    return nullptr;
}

std::vector<ActionMessagingManager::MessagePtr> ActionMessagingManager::GetMessages(const std::string& type) const {
    std::vector<MessagePtr> out;
    for (const auto& m : messages)
        if (m->Type() == type) out.push_back(m);
    return out;
}

void ActionMessagingManager::RemoveMessage(int id) {
    if (MessagePtr message = FindMessage(id)) RemoveMessage(message);
}

// Matches by pointer, not by id. Null or a message no longer in the list does nothing, so a second
// removal sends no second request.
void ActionMessagingManager::RemoveMessage(const MessagePtr& message) {
    if (!message) return;
    auto it = std::find(messages.begin(), messages.end(), message);
    if (it == messages.end()) return;
    int id = message->ID();
    messages.erase(it);
    remover.RemoveActionMessage(id);
}
