#include "engine/platform/desktop/DesktopGameServices.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDataFolder.h"
#include "engine/io/FileSystem.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {
// Signs in with a new service, as a new run of the game would.
std::optional<SignInResult> SignInOnce(Engine& engine) {
    std::optional<SignInResult> answer;
    DesktopGameServices services;
    services.Authenticate([&](const SignInResult& r) { answer = r; });
    EXPECT_FALSE(answer) << "the answer comes later, like the platform's";
    engine.RunFrame(1.0 / 60);
    return answer;
}
}  // namespace

TEST(DesktopGameServices, KeepsTheSamePlayerIdAcrossRuns) {
    TempDataFolder folder;
    Engine engine;
    auto first = SignInOnce(engine);
    ASSERT_TRUE(first && first->success);
    EXPECT_EQ(first->playerId.size(), 19u);
    EXPECT_EQ(first->playerId.find_first_not_of("0123456789", 1), std::string::npos);
    EXPECT_NE(first->playerId[1], '0') << "leading zeros would be lost when the id becomes a number";
    EXPECT_FALSE(first->userName.empty());

    auto second = SignInOnce(engine);
    ASSERT_TRUE(second && second->success);
    EXPECT_EQ(second->playerId, first->playerId);

    // Another data folder is another player.
    TempDataFolder other;
    auto third = SignInOnce(engine);
    ASSERT_TRUE(third && third->success);
    EXPECT_NE(third->playerId, first->playerId);
}

TEST(DesktopGameServices, SettingPlaysNotSignedIn) {
    TempDataFolder folder;
    Engine engine;
    Settings::Get().Set("platform.sign_in", "false");
    auto answer = SignInOnce(engine);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->success);
    EXPECT_TRUE(answer->playerId.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.File(DesktopGameServices::kFileName)));
}

TEST(DesktopGameServices, UnreadableIdFileIsKeptAsideAndANewIdMade) {
    for (const char* broken : {"not json", "{\"playerId\": 12}", "{\"playerId\": \"d12; rm\"}"}) {
        TempDataFolder folder;
        Engine engine;
        std::ofstream(folder.File(DesktopGameServices::kFileName)) << broken;
        LogCapture log;
        auto answer = SignInOnce(engine);
        ASSERT_TRUE(answer && answer->success) << broken;
        EXPECT_EQ(log.ErrorCount(), 1) << broken;
        auto kept = FileSystem::Read(folder.File(std::string(DesktopGameServices::kFileName) + ".bad"));
        EXPECT_EQ(kept.value_or(""), broken);
        EXPECT_EQ(SignInOnce(engine)->playerId, answer->playerId) << "the new id is kept";
    }
}
