// The start-up under test: the game's services and scenes, a loopback game server, and scripted
// sign-in, push, analytics and social network; the player's holder on "Utilities".
#pragma once
#include <string>
#include <vector>

#include "tests/core/ServerFixture.h"
#include "core/save/DES.h"
#include "core/state/Globals.h"
#include "core/server/IServerResponse.h"
#include "core/server/NetworkRequests.h"
#include "core/save/SaveKeys.h"
#include "core/save/UserPreferences.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/platform/scripted/ScriptedAnalytics.h"
#include "engine/platform/scripted/ScriptedGameServices.h"
#include "engine/platform/scripted/ScriptedPushMessaging.h"
#include "engine/platform/scripted/ScriptedSocialNetwork.h"
#include "engine/runtime/Log.h"
#include "game/GameServices.h"

// Records every outcome of the account calls, as text.
struct OutcomeRecorder : IServerResponse {
    std::vector<std::string> outcomes;
    std::function<void()> onOutcome;
    void OnLoginResponse(LOGIN_RESPONSE r) override { Note("login " + std::to_string(int(r))); }
    void OnRegisterResponse(REGISTER_RESPONSE r) override { Note("register " + std::to_string(int(r))); }
    void OnUsernameChangeResponse(NEW_USERNAME_RESPONSE r) override { Note("username " + std::to_string(int(r))); }
    void Note(std::string s) {
        outcomes.push_back(std::move(s));
        if (onOutcome) onOutcome();
    }
};

class LaunchTest : public ServerTest {
protected:
    using Reply = fakes::FakeGameServer::Reply;

    LaunchTest() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        game::Register();
        // Calls the test does not script are simply accepted (so none is retried).
        server.SetDefault({200, R"({"result":1})"});
        engine.LoadScene("LaunchTestEmpty");
    }

    static std::string ServerText(const std::string& json) { return DES::EncryptToBase64(json, SaveKeys::ServerCopy()); }

    // A log-in reply carrying this save copy (JSON), these local records (JSON) and world records.
    static std::string LoginReply(const std::string& preferences, const std::string& records = R"({"records":[]})",
                                  const std::string& worldRecords = "[]", bool newSeason = false) {
        return R"({"preferences":")" + ServerText(preferences) + R"(","records":")" + ServerText(records) +
               R"(","world_records":)" + worldRecords + R"(,"new_season":)" + (newSeason ? "true" : "false") + "}";
    }

    UserPreferences* Holder() {
        if (UserPreferences* holder = UserPreferences::FindHolder()) return holder;
        auto* holder = engine::GameObject::Create("Utilities")->AddComponent<UserPreferences>();
        engine.RunFrame(0);
        // Saved lately, so an old server copy does not win by date.
        holder->playerData.saveDate = "2024-01-01 00:00:00";
        return holder;
    }

    // Frames of 1/60 s of game time (the curtain must move) while the network works in real time.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10) {
        auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(maxSeconds)) return false;
            engine::HttpClient::Get().Poll(2);
            engine.RunFrame(1.0 / 60);
        }
        return true;
    }

    bool RunUntilScene(const std::string& scene, double maxSeconds = 10) {
        return RunUntil([&] { return engine.activeScene().name == scene; }, maxSeconds);
    }

    // A base address where nothing listens: every call fails at once.
    void GoOffline() { engine::Settings::Get().Set("server.baseAddress", "http://127.0.0.1:1/"); }

    engine::ScriptedGameServices& signIn = engine::Platform::Install<engine::ScriptedGameServices>();
    engine::ScriptedPushMessaging& push = engine::Platform::Install<engine::ScriptedPushMessaging>();
    engine::ScriptedAnalytics& analytics = engine::Platform::Install<engine::ScriptedAnalytics>();
    engine::ScriptedSocialNetwork& social = engine::Platform::Install<engine::ScriptedSocialNetwork>();

private:
    static bool RegisterEmpty() {
        engine::Engine::RegisterScene("LaunchTestEmpty", [] {});
        return true;
    }
    [[maybe_unused]] bool registered_ = RegisterEmpty();
};
