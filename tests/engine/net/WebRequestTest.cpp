/*
 * Runs WebRequest against a FakeGameServer and checks the result, status code and data of each
 * request. Progress needs two things in turn, HttpClient::Poll and an engine frame, and
 * RunUntilDone supplies both until the request is done. Most tests send directly, while Sender
 * sends from a coroutine to show that waiting, resuming and being destroyed work. The HttpClient
 * and the Reachability override are shared by the whole process, so their state is checked or
 * reset at the end of the tests that depend on it.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "fakes/FakeGameServer.h"

using engine::WebRequest;
using Result = engine::WebRequest::Result;
using Clock = std::chrono::steady_clock;

namespace {
// Frames on a fixed clock; the transfers themselves run in real time.
double RunUntilDone(engine::Engine& e, const std::shared_ptr<WebRequest>& r, double maxSeconds = 10) {
    // A steady clock can't jump when the system time changes. Reaching maxSeconds just ends the
    // loop without failing, so callers have to check the result themselves.
    auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    while (!r->isDone() && elapsed() < maxSeconds) {
        engine::HttpClient::Get().Poll(5);
        e.RunFrame(1.0 / 60);
    }
    return elapsed();
}

// Holds the request as a member so that a test can look at it from outside the coroutine. resumed
// turns true only once the co_await has come back.
struct Sender : engine::Component {
    std::shared_ptr<WebRequest> request;
    bool resumed = false;
    // The strings are taken by value because the coroutine outlives the call: its frame keeps
    // them, where references to the caller's temporaries would dangle.
    engine::Routine Send(std::string url, std::string body) {
        request = WebRequest::Post(std::move(url), std::move(body),
                                   {{"Content-Type", "application/json"}, {"X-Test", "yes"}});
        request->timeout = 3;
        co_await request->Send();
        resumed = true;
    }
};
}  // namespace

TEST(WebRequest, PostFromARoutineSendsBodyAndHeadersAsGiven) {
    engine::Engine e;
    fakes::FakeGameServer server;
    server.Script("UserRequests.php?t=2", {200, R"({"result":1})"});
    auto* sender = engine::GameObject::Create("Sender")->AddComponent<Sender>();
    // The routine runs up to its co_await inside StartCoroutine, which is why sender->request can
    // be used on the next line.
    sender->StartCoroutine(sender->Send(server.Url("UserRequests.php?t=2"), std::string(1, '\0')));
    RunUntilDone(e, sender->request);
    // The request may be done before the waiting routine has had its turn, so one more frame lets
    // it resume.
    e.RunFrame(1.0 / 60);
    EXPECT_TRUE(sender->resumed);
    EXPECT_EQ(sender->request->result(), Result::Success);
    EXPECT_EQ(sender->request->responseCode(), 200);
    EXPECT_EQ(sender->request->data(), R"({"result":1})");
    auto got = server.RequestsTo("UserRequests.php?t=2");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].body, std::string(1, '\0'));  // the one-zero-byte body arrives intact
    EXPECT_EQ(got[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(got[0].Header("X-Test"), "yes");
    // With Expect: 100-continue a client may hold the body back until the server agrees; an empty
    // value here means that was not asked for.
    EXPECT_EQ(got[0].Header("Expect"), "");
}

TEST(WebRequest, OutcomesTellNetworkErrorsFromHttpErrors) {
    engine::Engine e;
    engine::LogCapture log;
    fakes::FakeGameServer server;
    int closedPort = 0;
    {
        // The server lives just for this block. Its port number is kept after it has gone, to
        // stand for an address where nothing answers.
        fakes::FakeGameServer gone;
        closedPort = gone.port();
    }
    server.Script("ok", {200, "fine"});
    server.Script("fail", {500, "{\"error\":1}"});
    server.Script("missing", {404, "no such page"});
    // The status arrives before the connection breaks, so this case ends as ConnectionError and
    // still has code 200.
    server.Script("drop", {200, "partial", "application/json", 0, true});
    // 5000 bytes against the maxReplyBytes of 1000 set below gives DataProcessingError, which
    // counts as a network error too.
    server.Script("big", {200, std::string(5000, 'x')});
    struct Case {
        std::string url;
        Result result;
        long code;
        bool network;
    } cases[] = {
        {server.Url("ok"), Result::Success, 200, false},
        {server.Url("fail"), Result::ProtocolError, 500, false},
        {server.Url("missing"), Result::ProtocolError, 404, false},
        {server.Url("drop"), Result::ConnectionError, 200, true},
        {server.Url("big"), Result::DataProcessingError, 200, true},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", Result::ConnectionError, 0, true},
        {"http://example.com/plain", Result::ConnectionError, 0, true},  // plain http off the machine
        {"ftp://127.0.0.1/file", Result::ConnectionError, 0, true},
        {"not an address", Result::ConnectionError, 0, true},
    };
    for (auto& c : cases) {
        auto r = WebRequest::Post(c.url, "body");
        // The limits are set before Send, so they are in place when the transfer starts.
        r->maxReplyBytes = 1000;
        r->timeout = 5;
        r->Send();
        RunUntilDone(e, r);
        EXPECT_EQ(r->result(), c.result) << c.url << ": " << r->error();
        EXPECT_EQ(r->isNetworkError(), c.network) << c.url;
        EXPECT_EQ(r->isHttpError(), c.result == Result::ProtocolError) << c.url;
        // A code of 0 marks the cases that never get a status, and there the code is not checked.
        if (c.code) {
            EXPECT_EQ(r->responseCode(), c.code) << c.url;
        }
        if (c.network) {
            // What did arrive, such as "partial", is not handed out after a network error.
            EXPECT_EQ(r->data(), "") << c.url;
        }
    }
}

TEST(WebRequest, TimeOutIsANetworkErrorAfterItsSeconds) {
    engine::Engine e;
    fakes::FakeGameServer server;
    server.Script("slow", {200, "late", "application/json", 5, false});
    auto r = WebRequest::Post(server.Url("slow"), "");
    r->timeout = 1;
    r->Send();
    double took = RunUntilDone(e, r);
    EXPECT_EQ(r->result(), Result::ConnectionError);
    // The lower bound leaves a little room for timing. The upper one lies far below the 10 seconds
    // of RunUntilDone, so the request must have ended through its own timeout.
    EXPECT_GE(took, 0.9);
    EXPECT_LT(took, 3.0);
}

TEST(WebRequest, GetReturnsTheBytes) {
    engine::Engine e;
    fakes::FakeGameServer server;
    // The length of 11 keeps the two zero bytes; without it the string would stop in front of
    // them.
    std::string png("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    server.Script("photo.png", {200, png, "image/png"});
    // Send hands the request back, so creating and sending fit in one expression.
    auto r = WebRequest::Get(server.Url("photo.png"))->Send();
    RunUntilDone(e, r);
    EXPECT_EQ(r->result(), Result::Success);
    EXPECT_EQ(r->data(), png);
    EXPECT_EQ(server.requests().at(0).method, "GET");
}

TEST(WebRequest, DiesWithTheObjectThatSentIt) {
    engine::Engine e;
    fakes::FakeGameServer server;
    server.Script("slow", {200, "late", "application/json", 2, false});
    auto* go = engine::GameObject::Create("Panel");
    auto* sender = go->AddComponent<Sender>();
    sender->StartCoroutine(sender->Send(server.Url("slow"), "x"));
    // A second owner keeps the request alive, since sender is gone once its object is destroyed.
    auto request = sender->request;
    e.RunFrame(1.0 / 60);
    // Removal is not expected at once; the two frames that follow give it time to take effect.
    engine::Destroy(go, 0);
    e.RunFrame(1.0 / 60);
    e.RunFrame(1.0 / 60);
    // No polling happens here after the destroy, so the request has to be ended by the removal and
    // not by a late reply.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::Aborted);
    // The transfer must also leave the shared client, or it would run on into later tests.
    EXPECT_EQ(engine::HttpClient::Get().activeCount(), 0u);
}

TEST(Reachability, OverrideWinsOverTheDevice) {
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(engine::Reachability::Current(), engine::NetworkReachability::NotReachable);
    // Besides testing the way back to the device, this clears the override for the tests that
    // follow.
    engine::Reachability::SetOverride(std::nullopt);
    auto device = engine::Reachability::Current();
    // The answer depends on the machine that runs the test, so both are accepted.
    EXPECT_TRUE(device == engine::NetworkReachability::NotReachable ||
                device == engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}
