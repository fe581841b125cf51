/*
 * Checks that Platform hands out the desktop services until a scripted one is installed, and again
 * after Reset. Install returns the scripted object itself, through which a test sets the answers
 * and reads what was asked of it. The calls being checked go through the Platform accessors, as a
 * caller that knows only the interface would make them.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "TempDataFolder.h"
#include "engine/platform/desktop/DesktopDevice.h"
#include "engine/platform/desktop/DesktopPushMessaging.h"
#include "engine/platform/scripted/ScriptedDevice.h"
#include "engine/platform/scripted/ScriptedGameServices.h"
#include "engine/platform/scripted/ScriptedPushMessaging.h"
#include "engine/scene/Engine.h"

using namespace engine;

TEST(Platform, DesktopServicesUnlessReplaced) {
    TempDataFolder folder;
    EXPECT_NE(dynamic_cast<DesktopDevice*>(&Platform::device()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopPushMessaging*>(&Platform::pushMessaging()), nullptr);
    auto& device = Platform::Install<ScriptedDevice>();
    device.regionCode = "pl";
    EXPECT_EQ(Platform::device().region(), "pl");
    EXPECT_FALSE(Platform::device().OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(Platform::device().OpenURL("https://example.com/"));
    // The refused file address must not be recorded, so the list holds just the second call's.
    EXPECT_EQ(device.openedAddresses, (std::vector<std::string>{"https://example.com/"}));
    Platform::Reset();
    EXPECT_NE(dynamic_cast<DesktopDevice*>(&Platform::device()), nullptr);
}

TEST(Platform, ScriptedPushHandsOutTokensAndMessages) {
    TempDataFolder folder;
    auto& push = Platform::Install<ScriptedPushMessaging>();
    std::vector<std::string> seen;
    // The handler calls back into the service while the token is still being handed out, so
    // subscribing has to work from inside the event.
    Platform::pushMessaging().tokenReceived.Add([&](const std::string& token) {
        seen.push_back("token " + token);
        Platform::pushMessaging().SubscribeToTopic("news");
    });
    Platform::pushMessaging().messageReceived.Add(
        [&](const PushMessage& m) { seen.push_back(m.from + " " + m.data.at("type")); });
    push.HandOutToken("t-1");
    push.Deliver({"server", {{"type", "NEW_FRIEND_RECORD"}}});
    EXPECT_EQ(seen, (std::vector<std::string>{"token t-1", "server NEW_FRIEND_RECORD"}));
    EXPECT_EQ(push.subscriptions, (std::vector<std::string>{"news"}));
}

TEST(Platform, ScriptedSignInAnswersOnTheNextFrame) {
    TempDataFolder folder;
    Engine engine;
    auto& services = Platform::Install<ScriptedGameServices>();
    services.result = {true, "g09876", "ala"};
    std::optional<SignInResult> answer;
    Platform::gameServices().Authenticate([&](const SignInResult& r) { answer = r; });
    // The callback must not run inside Authenticate. A caller can finish its own setup first, and
    // the answer comes with the next frame.
    EXPECT_FALSE(answer);
    engine.RunFrame(1.0 / 60);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->playerId, "g09876");
    EXPECT_TRUE(Platform::gameServices().isAuthenticated());
}
