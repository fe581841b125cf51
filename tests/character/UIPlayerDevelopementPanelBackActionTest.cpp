/*
 * Checks what leaving the room does: whether a copy of the player's data goes to the server, and
 * that the scene changes once. A local fake server counts the posts, so the tests wait on real
 * network traffic as well as on simulated frames.
 */
#include <chrono>

#include "DevelopmentRoomFixture.h"
#include "core/server/HttpNetworkManager.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/Settings.h"
#include "fakes/FakeGameServer.h"

class LeavingTheRoomTest : public DevelopmentRoomTest {
public:
    LeavingTheRoomTest() {
        // The server member is built before this body runs, so its address is already valid here.
        engine::Settings::Get().Set("server.baseAddress", server.baseUrl());
        server.Script("UserRequests.php?t=4", {200, "{}"});
    }
    // The server copies that reached the server once the client has nothing left to send.
    size_t Posts() {
        auto start = std::chrono::steady_clock::now();
        // The deadline uses the real clock because the requests are real. Frames of length 0 let
        // the engine handle replies without moving game time on. After 10 s the count so far is
        // returned.
        while (HttpNetworkManager::instance()->GetRequestsNumber() > 0 &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            engine::HttpClient::Get().Poll(5);
            engine.RunFrame(0);
        }
        return server.RequestsTo("UserRequests.php?t=4").size();
    }
    fakes::FakeGameServer server;
};

// What counts is the difference between entering and leaving, not the writes in between: a head
// set to 5 and back to 1 posts nothing. The server's count keeps growing over the cases, so each
// one looks at its increase.
TEST_F(LeavingTheRoomTest, OnlyANetChangePostsTheServerCopyAtOnce) {
    struct Case {
        const char* name;
        void (*change)(JumperData&);
        size_t posts;
    } cases[] = {{"nothing", [](JumperData&) {}, 0},
                 {"undone", [](JumperData& j) { j.head = 5, j.head = 1; }, 0},
                 {"a skin", [](JumperData& j) { j.torso = 3; }, 1},
                 {"a level", [](JumperData& j) { j.glovesLevel += 1; }, 1}};
    size_t before = 0;
    for (const Case& c : cases) {
        OpenRoom();
        c.change(Holder().playerData.jumperData);
        PressBack();
        Frames(1);
        // Counted one frame after the back press and before the menu has loaded, which shows the
        // post goes out on leaving.
        size_t now = Posts();
        EXPECT_EQ(now - before, c.posts) << c.name;
        before = now;
        Seconds(3);
        EXPECT_EQ(engine.activeScene().name, "MainMenu") << c.name;
    }
}

// The back key and the arrow share one guard: the arrow tapped a frame later adds neither a second
// sound nor a second scene load.
TEST_F(DevelopmentRoomTest, TwoQuickBacksInTheDataPanelChangeTheSceneOnceWithOneSound) {
    OpenRoom();
    auto* curtain = engine::FindObjectOfType<LoadingCanvasController>();
    ASSERT_NE(curtain, nullptr);
    int loads = 0;
    LoadingCanvasController::OnLoadingAnimationEnd().Add([&] { ++loads; });
    PressBack();
    Frames(1);
    TapNamed("BackButton");
    Frames(1);
    EXPECT_EQ(PlayingSounds("snd_button"), 1);
    Seconds(3);
    EXPECT_EQ(engine.activeScene().name, "MainMenu");
    EXPECT_EQ(loads, 1);
}
