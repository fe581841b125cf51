/*
 * Runs the local HTTP server on the loopback address and sends it real requests through httplib,
 * showing that a route is matched on path and query string together.
 */
#include "localserver/http/LoopbackServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

TEST(LoopbackServer, RoutesByPathWithQueryReadsTheEmptyBodyAndAnswers404Otherwise) {
    loopback::Server server;
    ASSERT_TRUE(server.listening());
    std::vector<std::string> seen;
    server.Handle("UserRequests.php?t=19", [&seen](const loopback::Request& r) {
        seen.push_back(r.Text());
        return loopback::Reply{200, R"({"ok":1})"};
    });
    httplib::Client client("127.0.0.1", server.port());
    // The posted body is a single NUL byte, yet the handler is expected to see an empty text, the
    // first entry of seen.
    auto empty = client.Post("/UserRequests.php?t=19", std::string(1, '\0'), "application/json");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status, 200);
    EXPECT_EQ(empty->body, R"({"ok":1})");
    auto json = client.Post("/UserRequests.php?t=19", R"({"user_id":"a"})", "application/json");
    ASSERT_TRUE(json);
    EXPECT_EQ(seen, (std::vector<std::string>{"", R"({"user_id":"a"})"}));

    auto other = client.Post("/UserRequests.php?t=18", "{}", "application/json");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);
    EXPECT_EQ(other->body, "");
    EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/");
}

TEST(LoopbackServer, APortInUseIsReportedNotTaken) {
    loopback::Server first;
    ASSERT_TRUE(first.listening());
    // The first server still holds this port, so the second must fail to listen rather than share
    // it.
    loopback::Server second(first.port());
    EXPECT_FALSE(second.listening());
}
