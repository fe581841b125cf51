/*
 * Runs the queued HTTP client against a scripted fake game server and checks what reaches the
 * server and what comes back to the receivers. A test scripts replies by path, queues requests
 * that name a receiver, a type and a body, then runs frames until the client is idle. The client
 * is one shared object fetched through instance(), so timeouts, attempt limits and the base
 * address are set on it or in the settings before the requests they should affect. Receivers live
 * on the test's stack unless their early death is the point of the test.
 */
#include "core/server/HttpNetworkManager.h"

#include <atomic>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tests/core/ServerFixture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"

namespace {
// Keeps a copy of each response before calling onReply, so a callback that throws still leaves its
// response counted. The queue tests rely on this order to tell "called and failed" from "not
// called".
struct Recorder : INetworkReciver {
    std::vector<HttpResponse> responses;
    std::function<void(const HttpResponse&)> onReply;
    void OnMessageReceived(const HttpResponse& r) override {
        responses.push_back(r);
        if (onReply) onReply(r);
    }
};

// A receiver that is also a scene component, so it can be destroyed along with its game object.
// The counter is static because it must still be readable after the instance is gone; a test that
// uses it sets it to zero first.
struct PanelReceiver : engine::Component, INetworkReciver {
    static inline int calls = 0;
    void OnMessageReceived(const HttpResponse&) override { ++calls; }
};

using Reply = fakes::FakeGameServer::Reply;
using Received = fakes::FakeGameServer::Received;
}  // namespace

class HttpNetworkManagerTest : public ServerTest {};

// The types are queued as 2, 1, 19, so the order seen at the server can only come from the queue
// and not from sorting by type number. Each handler notes how many replies had been delivered when
// its request arrived: overlapping requests would show a lower number than 0, 1, 2.
TEST_F(HttpNetworkManagerTest, ServesTheQueueInOrderOneAtATime) {
    Recorder receiver;
    // Atomic, and the vector below is locked, because the reply handlers may run on another thread
    // than the frames that deliver replies.
    std::atomic<int> delivered{0};
    receiver.onReply = [&](const HttpResponse&) { ++delivered; };
    std::vector<int> deliveredOnArrival;
    std::mutex lock;
    auto note = [&](const char* body) {
        // The body pointer is captured by value: it is a parameter of note, and a reference to it
        // would dangle once note has returned the handler.
        return [&, body](const Received&) {
            std::lock_guard guard(lock);
            deliveredOnArrival.push_back(delivered);
            return Reply{200, body};
        };
    };
    server.Script("UserRequests.php?t=2", note(R"({"result":1})"));
    server.Script("UserRequests.php?t=1", note(R"({"result":2})"));
    server.Script("UserRequests.php?t=19", note(R"({"server_time":"2024-05-01 12:00:00"})"));

    HttpNetworkManager* client = HttpNetworkManager::instance();
    EXPECT_EQ(client->GetRequestsNumber(), 0);
    EXPECT_TRUE(client->HttpRequest({&receiver, HttpRequestType::Login, R"({"user_id":"1"})"}));
    // The count includes the request already in flight, so one request on an idle client gives 1
    // and not 0.
    EXPECT_EQ(client->GetRequestsNumber(), 1);
    client->HttpRequest({&receiver, HttpRequestType::Register, R"({"name":"A"})"});
    client->HttpRequest({&receiver, HttpRequestType::GetServerTime, ""});
    // No frame has run since the first call, so nothing has completed and the three requests are
    // still counted.
    EXPECT_EQ(client->GetRequestsNumber(), 3);
    ASSERT_TRUE(RunUntilIdle());

    auto got = server.requests();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].path, "UserRequests.php?t=2");
    EXPECT_EQ(got[1].path, "UserRequests.php?t=1");
    EXPECT_EQ(got[2].path, "UserRequests.php?t=19");
    EXPECT_EQ(got[0].body, R"({"user_id":"1"})");
    EXPECT_EQ(got[2].body, std::string(1, '\0'));  // an empty body leaves as one zero byte
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].Header("Content-Type"), "application/json");
    // Each request reached the server only after the one before had been delivered.
    EXPECT_EQ(deliveredOnArrival, (std::vector<int>{0, 1, 2}));

    ASSERT_EQ(receiver.responses.size(), 3u);
    EXPECT_EQ(receiver.responses[0].requestType, HttpRequestType::Login);
    EXPECT_EQ(receiver.responses[1].requestType, HttpRequestType::Register);
    EXPECT_EQ(receiver.responses[1].data, R"({"result":2})");
    EXPECT_EQ(receiver.responses[2].requestType, HttpRequestType::GetServerTime);
}

// A reply handler may queue a new request. The client must have cleared its busy flag before it
// calls the receiver, otherwise the new request would have to wait behind one that is already
// finished.
TEST_F(HttpNetworkManagerTest, ARequestSentWhileHandlingAReplyLeavesAtOnce) {
    server.Script("UserRequests.php?t=2", Reply{200, "{}"});
    server.Script("UserRequests.php?t=4", Reply{200, "{}"});
    HttpNetworkManager* client = HttpNetworkManager::instance();
    Recorder receiver;
    bool idleInHandler = false;
    int inFlightAfterSend = -1;
    receiver.onReply = [&](const HttpResponse& r) {
        // Guards against reacting to other replies; only the Login reply may send the follow-up.
        if (r.requestType != HttpRequestType::Login) return;
        idleInHandler = !client->isRequestServed;
        client->HttpRequest({nullptr, HttpRequestType::SaveUserPreferences, "x"});
        // Folds two facts into one number: 1 needs both a request in flight and nothing queued
        // behind it. If the request had merely been queued, the flag would be false and the result
        // 0.
        inFlightAfterSend = client->isRequestServed ? client->GetRequestsNumber() : 0;
    };
    client->HttpRequest({&receiver, HttpRequestType::Login, "{}"});
    // Waits for arrival at the server, not for idleness, so the checks below run as soon as the
    // second request is known to have left.
    ASSERT_TRUE(RunUntil([&] { return server.requestCount() == 2; }));
    EXPECT_TRUE(idleInHandler);
    EXPECT_EQ(inFlightAfterSend, 1);  // in flight, nothing waiting
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(receiver.responses.size(), 1u);  // the second named nobody
}

// Runs one Login per row and compares the raw result, the body, the error reading and the number
// of tries. The rows separate the transport outcome from the meaning of the body: a 200 with
// result -2 is Ok as a transfer, yet an error to the game.
TEST_F(HttpNetworkManagerTest, OutcomesAndTheirReading) {
    int closedPort = 0;
    {
        // Starting a server and letting it go out of scope yields a port number on which nothing
        // listens any more, so a connection to it is refused.
        fakes::FakeGameServer gone;
        closedPort = gone.port();
    }
    std::atomic<int> slowCalls{0};
    // The first call answers after 2.0 seconds, beyond the 1 second timeout set below; the second
    // answers at once. The row therefore expects two attempts and a single successful response.
    auto slowThenFast = [&](const Received&) {
        return ++slowCalls == 1 ? Reply{200, R"({"result":1})", "application/json", 2.0} : Reply{200, R"({"result":1})"};
    };
    auto fixed = [](Reply reply) { return [reply](const Received&) { return reply; }; };

    // result is how the transfer ended, while errorType is what GetErrorType() makes of it with
    // the device online. status is the number GetDataError() reads: 1 or -2 from the JSON, 0 for
    // text that is no JSON, -1 for an empty body. attempts counts requests seen by the fake
    // server, hence 0 when the address points elsewhere.
    struct Case {
        const char* name;
        fakes::FakeGameServer::Handler reply;
        HttpResponseResult result;
        std::string data;
        bool isError;
        HttpResponseResult errorType;
        int status;
        size_t attempts;
        bool noServer = false;
    } cases[] = {
        {"time-out, then ok", slowThenFast, HttpResponseResult::Ok, R"({"result":1})", false, HttpResponseResult::Ok, 1, 2},
        {"two 500s", fixed({500, R"({"result":1})"}), HttpResponseResult::HttpError, "", true,
         HttpResponseResult::HttpError, -1, 2},
        {"refused by the server", fixed({200, R"({"result":-2})"}), HttpResponseResult::Ok, R"({"result":-2})", true,
         HttpResponseResult::HttpError, -2, 1},
        {"no JSON", fixed({200, "hello", "text/plain"}), HttpResponseResult::Ok, "hello", false, HttpResponseResult::Ok, 0,
         1},
        {"empty body", fixed({200, ""}), HttpResponseResult::Ok, "", true, HttpResponseResult::HttpError, -1, 1},
        // A refused connection is a network failure, yet with the device online it reads as a server problem.
        {"no server", fixed({200, "{}"}), HttpResponseResult::NetworkError, "", true, HttpResponseResult::HttpError, -1,
         0, true},
    };
    engine::LogCapture quiet;
    HttpNetworkManager* client = HttpNetworkManager::instance();
    // Must stay below the 2.0 second delay of the slow reply, or the first row would succeed on
    // its first attempt.
    client->timeout = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Script("UserRequests.php?t=2", c.reply);
        std::string base = c.noServer ? "http://127.0.0.1:" + std::to_string(closedPort) + "/" : server.baseUrl();
        engine::Settings::Get().Set("server.baseAddress", base);
        // The server's count keeps growing across the rows, so attempts are measured as a
        // difference.
        size_t before = server.requestCount();
        Recorder receiver;
        client->HttpRequest({&receiver, HttpRequestType::Login, "{}"});
        ASSERT_TRUE(RunUntilIdle());
        // Retries are not visible to the receiver: two attempts still give one response.
        ASSERT_EQ(receiver.responses.size(), 1u);
        const HttpResponse& r = receiver.responses[0];
        EXPECT_EQ(r.requestType, HttpRequestType::Login);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.data, c.data);
        EXPECT_EQ(r.IsError(), c.isError);
        EXPECT_EQ(r.GetErrorType(), c.errorType);
        EXPECT_EQ(r.GetDataError().result, c.status);
        EXPECT_EQ(server.requestCount() - before, c.attempts);
        // Reachability is looked up when GetErrorType() is called, not stored with the response,
        // so the same object changes its answer here.
        device.reachability = engine::NetworkReachability::NotReachable;
        EXPECT_EQ(r.GetErrorType(), HttpResponseResult::NetworkError);  // offline says so, whatever came back
        // Put back before the next row, whose error type is expected with the device online.
        device.reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
}

// A server that takes the connection and never answers: the requests waiting behind the one that
// ran out of time fail with it, unsent; a request sent afterwards is tried again.
TEST_F(HttpNetworkManagerTest, RequestsWaitingBehindAServerThatNeverAnswersFailWithIt) {
    // The delay of 1.5 seconds outlasts the 1 second timeout, and with maxAttempts at 1 there is
    // no second try, so this request ends as a network error.
    server.Script("UserRequests.php?t=14", Reply{200, "{}", "application/json", 1.5});
    server.Script("UserRequests.php?t=2", Reply{200, R"({"result":1})"});
    HttpNetworkManager* client = HttpNetworkManager::instance();
    client->timeout = 1;
    client->maxAttempts = 1;
    Recorder silent, waiting, later;
    bool sent = false;
    waiting.onReply = [&](const HttpResponse&) {
        // This receiver gets two failures, but exchange lets only the first send a request.
        // Without it the second failure would queue another Login, and the counts for later and
        // for t=2 would be two.
        if (!std::exchange(sent, true)) client->HttpRequest({&later, HttpRequestType::Login, "{}"});
    };
    client->HttpRequest({&silent, HttpRequestType::GetRankRangeResponse, "{}"});
    client->HttpRequest({&waiting, HttpRequestType::GetServerTime, ""});
    client->HttpRequest({&waiting, HttpRequestType::Login, "{}"});
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(silent.responses.size(), 1u);
    EXPECT_EQ(silent.responses[0].result, HttpResponseResult::NetworkError);
    ASSERT_EQ(waiting.responses.size(), 2u);
    EXPECT_EQ(waiting.responses[0].requestType, HttpRequestType::GetServerTime);
    EXPECT_EQ(waiting.responses[1].requestType, HttpRequestType::Login);
    for (const HttpResponse& r : waiting.responses) EXPECT_EQ(r.result, HttpResponseResult::NetworkError);
    ASSERT_EQ(later.responses.size(), 1u);
    EXPECT_EQ(later.responses[0].result, HttpResponseResult::Ok);
    EXPECT_EQ(server.RequestsTo("UserRequests.php?t=19").size(), 0u);
    // Two Logins were queued in total. The single arrival is the one sent from the handler; the
    // one that waited behind the silent server failed without being sent.
    EXPECT_EQ(server.RequestsTo("UserRequests.php?t=2").size(), 1u);
}

// Four requests go to receivers in different states: destroyed component, freed object, throwing,
// healthy. The requests are sent all the same, and the last receiver getting its reply shows that
// the queue survived the three before it.
TEST_F(HttpNetworkManagerTest, GoneOrFailingReceiversNeitherGetCalledNorStopTheQueue) {
    server.Script("UserRequests.php?t=2", Reply{200, "{}"});
    HttpNetworkManager* client = HttpNetworkManager::instance();
    PanelReceiver::calls = 0;
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<PanelReceiver>();
    auto gone = std::make_unique<Recorder>();
    Recorder thrower, last;
    thrower.onReply = [](const HttpResponse&) { throw std::runtime_error("broken panel"); };

    client->HttpRequest({panel, HttpRequestType::Login, "1"});
    client->HttpRequest({gone.get(), HttpRequestType::Login, "2"});
    client->HttpRequest({&thrower, HttpRequestType::Login, "3"});
    client->HttpRequest({&last, HttpRequestType::Login, "4"});
    engine::Destroy(panel->gameObject());  // before its reply, and still there until the frame ends
    // Frees the receiver while its request is still queued, so the client has to notice that the
    // receiver is gone before delivering.
    gone.reset();
    // Installed before the frames run, because the exception text is logged during delivery and is
    // looked for afterwards.
    engine::LogCapture log;
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(server.requestCount(), 4u);
    EXPECT_EQ(PanelReceiver::calls, 0);
    EXPECT_EQ(thrower.responses.size(), 1u);
    EXPECT_EQ(last.responses.size(), 1u);
    EXPECT_TRUE(log.Contains("broken panel"));
}

TEST_F(HttpNetworkManagerTest, OneClientFoundOrMadeAndItsAddresses) {
    HttpNetworkManager* client = HttpNetworkManager::instance();
    EXPECT_EQ(client->gameObject()->name(), "NetworkManager");
    EXPECT_EQ(HttpNetworkManager::instance(), client);
    EXPECT_EQ(client->GetUrlFromHttpRequestType({nullptr, HttpRequestType::GetTeamGlobalRecordOnHill, ""}),
              server.baseUrl() + "UserRequests.php?t=22");
    // This type has no path of its own, so the address is the bare base address.
    EXPECT_EQ(client->GetUrlFromHttpRequestType({nullptr, HttpRequestType::SaveHillsRecords, ""}), server.baseUrl());
    EXPECT_EQ(HttpNetworkManager::PathOf(HttpRequestType::SetTournamentMove), std::string("TournamentsRequest.php?t=6"));
    // An address that is no web address ending in "/" is refused; the previous one stays.
    EXPECT_FALSE(engine::Settings::Get().Set("server.baseAddress", "ftp://host/"));
    EXPECT_FALSE(engine::Settings::Get().Set("server.baseAddress", "https://host"));
    EXPECT_EQ(HttpNetworkManager::BaseAddress(), server.baseUrl());
}
