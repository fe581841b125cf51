/*
 * Checks what happens when the push service hands out a device token or delivers a message. A
 * token leads to topic subscriptions that depend on platform and language and, once the player is
 * logged in, to a registration request to the game server. Messages go to listeners of an event
 * shared by the whole class. The fixture's scripted push service and server stand at both ends, so
 * the tests drive the one and inspect the other.
 */
#include "core/notifications/PushNotifications.h"

#include <stdexcept>

#include "tests/core/LaunchFixture.h"
#include "core/server/HttpNetworkManager.h"

class PushNotificationsTest : public LaunchTest {
protected:
    PushNotifications* Push() {
        auto* p = engine::GameObject::Create("PushNotifications")->AddComponent<PushNotifications>();
        engine.RunFrame(0);
        return p;
    }
};

TEST_F(PushNotificationsTest, TopicsFollowThePlatformAndThePolishLanguageInOrder) {
    struct Case {
        engine::RuntimePlatform platform;
        engine::SystemLanguage language;
        std::vector<std::string> topics;
    } cases[] = {
        {engine::RuntimePlatform::Android, engine::SystemLanguage::Polish,
         {"vellmora_ALL", "vellmora_Android", "vellmora_poland", "vellmora_poland_android"}},
        {engine::RuntimePlatform::IPhone, engine::SystemLanguage::English, {"vellmora_ALL", "vellmora_IPhone"}},
        {engine::RuntimePlatform::Desktop, engine::SystemLanguage::Polish,
         {"vellmora_ALL", "vellmora_Default", "vellmora_poland", "vellmora_poland_other"}},
    };
    PushNotifications* p = Push();
    // One component serves all three cases, so platform and language must be read when the token
    // arrives and not when the component starts. Desktop gets "Default" in its platform topic but
    // "other" in the Polish one, and currentPlatform keeps the latter because that case runs last.
    for (const Case& c : cases) {
        device.runtimePlatform = c.platform;
        device.language = c.language;
        push.subscriptions.clear();
        push.HandOutToken("t");
        EXPECT_EQ(push.subscriptions, c.topics);
    }
    EXPECT_EQ(p->currentPlatform, "other");
    EXPECT_EQ(p->token, "t");
}

TEST_F(PushNotificationsTest, ATokenAfterTheLogInIsRegisteredAtOnceWithoutBeingLogged) {
    Holder()->playerData.userId = "77";
    Push();
    // The log-in has to come before the token here, so that the token's arrival is what sends the
    // request.
    Globals::instance()->SetServerLoggedIn(true);
    engine::LogCapture log;
    push.HandOutToken("device-secret");
    ASSERT_TRUE(RunUntilIdle());
    auto sent = server.RequestsTo("UserRequests.php?t=13");
    ASSERT_EQ(sent.size(), 1u);
    auto record = engine::Json::Read<NetworkPushRegisterDevice>(sent[0].body);
    EXPECT_EQ(record.device_id, "device-secret");
    EXPECT_EQ(record.user_id, "77");
    EXPECT_FALSE(log.Contains("device-secret"));
}

TEST_F(PushNotificationsTest, MessagesReachTheListenersAndAThrowingOneDoesNotStopTheGame) {
    Push();
    engine::LogCapture log;
    // The message is not held back for later: the listener added afterwards sees "2" and "3" but
    // not "1".
    push.Deliver({"server", {{"type", "1"}}});  // nobody listens: dropped
    std::vector<std::string> got;
    PushNotifications::onPushNotificationReceived().Add([&](const PushNotifications::Data& d) { got.push_back(d.at("type")); });
    push.Deliver({"server", {{"type", "2"}}});
    EXPECT_EQ(got, (std::vector<std::string>{"2"}));
    // The throwing listener is added second, so the first has already noted "3" when the exception
    // comes.
    PushNotifications::onPushNotificationReceived().Add([](const PushNotifications::Data&) { throw std::runtime_error("gone"); });
    push.Deliver({"server", {{"type", "3"}}});
    EXPECT_EQ(got, (std::vector<std::string>{"2", "3"}));
    EXPECT_TRUE(log.Contains("destroyed listener"));
}
