/*
 * Signs in through the desktop game services and checks which player id comes back and what is
 * left in the data folder. The id lives in a file there, so a new service in the same folder has
 * to answer with the same id. Further tests break that file in several ways and expect a new id,
 * or the one from the save if the service was told it before Authenticate. Answers arrive during a
 * later frame, so each sign-in needs one to run.
 */
#include "engine/platform/desktop/DesktopGameServices.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "TempDataFolder.h"
#include "engine/io/FileSystem.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {
// Signs in with a new service, as a new run of the game would.
std::optional<SignInResult> SignInOnce(Engine& engine) {
    // Declared before the service because the callback writes to it; it stays empty if no answer
    // comes.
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
    // One leading letter and 18 digits, as in d123456789012345678. The digit check below starts at
    // index 1 to skip the letter, and 18 digits fit in a signed 64-bit number.
    EXPECT_EQ(first->playerId.size(), 19u);
    EXPECT_EQ(first->playerId.find_first_not_of("0123456789", 1), std::string::npos);
    EXPECT_NE(first->playerId[1], '0') << "leading zeros would be lost when the id becomes a number";
    EXPECT_FALSE(first->userName.empty());

    auto second = SignInOnce(engine);
    ASSERT_TRUE(second && second->success);
    EXPECT_EQ(second->playerId, first->playerId);

    // Another data folder is another player.
    TempDataFolder other;
    // The engine is the same and only the folder is new, so the id must come from the folder.
    auto third = SignInOnce(engine);
    ASSERT_TRUE(third && third->success);
    EXPECT_NE(third->playerId, first->playerId);
}

TEST(DesktopGameServices, SettingPlaysNotSignedIn) {
    TempDataFolder folder;
    Engine engine;
    Settings::Get().Set("platform.sign_in", "false");
    auto answer = SignInOnce(engine);
    // Being signed out is still an answer: the callback comes, with success false and no id, and
    // no id file is written.
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->success);
    EXPECT_TRUE(answer->playerId.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.File(DesktopGameServices::kFileName)));
}

TEST(DesktopGameServices, UnreadableIdFileIsKeptAsideAndANewIdMade) {
    // Three kinds of damage: not JSON at all, an id that is a number instead of text, and text
    // with more than digits after the letter.
    for (const char* broken : {"not json", "{\"playerId\": 12}", "{\"playerId\": \"d12; rm\"}"}) {
        TempDataFolder folder;
        Engine engine;
        std::ofstream(folder.File(DesktopGameServices::kFileName)) << broken;
        LogCapture log;
        auto answer = SignInOnce(engine);
        ASSERT_TRUE(answer && answer->success) << broken;
        EXPECT_EQ(log.ErrorCount(), 1) << broken;
        auto kept = FileSystem::Read(folder.File(std::string(DesktopGameServices::kFileName) + ".bad"));
        // The copy must match the damaged text exactly; a missing copy reads as empty and fails
        // here.
        EXPECT_EQ(kept.value_or(""), broken);
        EXPECT_EQ(SignInOnce(engine)->playerId, answer->playerId) << "the new id is kept";
    }
}

TEST(DesktopGameServices, ADamagedIdFileTakesTheIdBackFromTheSave) {
    // Whatever the damage, the account stays the save's and the damaged thing is kept aside.
    struct Case {
        const char* name;
        // Puts the damaged thing at the id file's path. A directory cannot be read as a file, and
        // opening a FIFO for reading normally waits for a writer, so a service that did so would
        // hang this test rather than fail it.
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"damaged text", [](const std::string& p) { std::ofstream(p) << "{\"playerId\": \"d12"; }},
        {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
    };
    for (const Case& c : cases) {
        TempDataFolder folder;
        Engine engine;
        std::string file = folder.File(DesktopGameServices::kFileName);
        c.make(file);
        LogCapture log;
        std::optional<SignInResult> answer;
        DesktopGameServices services;
        // Must come before Authenticate, which is why SignInOnce is not used here. The saved form
        // is digits only, and the id gains its leading d: 18 digits become 19 characters.
        services.SetSavedPlayerId("123456789012345678");
        services.Authenticate([&](const SignInResult& r) { answer = r; });
        engine.RunFrame(1.0 / 60);
        ASSERT_TRUE(answer && answer->success) << c.name;
        EXPECT_EQ(answer->playerId, "d123456789012345678") << c.name;
        EXPECT_GT(log.ErrorCount(), 0) << c.name;
        // Looks at the entry itself without opening it or following a link, so it works for the
        // directory and the FIFO too.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file + ".bad"))) << c.name;
        // This new service is told no saved id, so the match can only come from the rewritten
        // file.
        EXPECT_EQ(SignInOnce(engine)->playerId, answer->playerId) << c.name << ": the id file is whole again";
    }
}
