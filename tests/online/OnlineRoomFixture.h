// The quick-game room scene headless against the loopback fake: the game's registration, a player
// record, the fake as the game server with a stepwise room timeline, and a clock that moves in
// frames of 1/60 s while every request is answered before the next frame.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

#include "core/save/UserPreferences.h"
#include "core/server/DeviceClock.h"
#include "core/server/HttpNetworkManager.h"
#include "core/state/Globals.h"
#include "engine/io/Resources.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/scripted/ScriptedDevice.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fakes/FakeGameServer.h"
#include "fakes/RoomTimeline.h"
#include "game/GameServices.h"
#include "jump/drivers/GameRoomDriver.h"
#include "online/GameInfoMultiplayer.h"
#include "online/NetworkGameRoomController.h"
#include "support/TempFolder.h"

// Presses a button inside a frame, as a player's tap does.
struct PressInFrame : engine::Component {
    engine::Ref<engine::Button> button;
    void Update() override {
        if (engine::Button* b = button.get()) {
            button = nullptr;
            b->onClick.Invoke();
        }
    }
};

class OnlineRoomTest : public ::testing::Test {
protected:
    static constexpr const char* kBlank = "OnlineTestBlank";
    static constexpr const char* kRankPointsPath = "UserRequests.php?t=15";

    OnlineRoomTest() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(std::string(SKIJUMP_DATA_DIR) + "/Sprites");
        engine::Settings::Get().ResetToDefaults();
        engine::Settings::Get().Set("server.baseAddress", server.baseUrl());
        server.Script(kRankPointsPath, fakes::FakeGameServer::Reply{200, R"({"user_id":"123","playerRankPoints":140})"});
    }
    ~OnlineRoomTest() override {
        driver.reset();
        DeviceClock::Set(nullptr);
        engine::Platform::Reset();
        engine::Settings::Get().ResetToDefaults();
    }

    // The game's engine on an empty scene with the player "Ola" (user id "123").
    void Boot(const std::string& name = "Ola", bool render = false) {
        driver = std::make_unique<GameRoomDriver>(GameRoomOptions{
            .scene = kBlank, .render = render, .competition = false, .runFirstFrame = false, .boot = [] {
                game::Register();
                engine::Engine::RegisterScene(kBlank, [] {});
            }});
        device = &engine::Platform::Install<engine::ScriptedDevice>();
        holder = UserPreferences::FindHolder();
        holder->playerData.userId = "123";
        holder->playerData.playerName = name;
    }
    // The room model of the timeline's first state in Globals, then the room scene.
    std::shared_ptr<GameInfoMultiplayer> EnterRoom(const NetworkGameRoomData& first) {
        model = GameInfoMultiplayer::Create(GameType::FAST_GAME, GameInfoMultiplayer::HillIds(first),
                                            {holder->playerData.playerName}, first);
        Globals::instance()->gameInfo = model;
        driver->engine().LoadScene(NetworkGameRoomController::kSceneName);
        Frames(1);
        return model;
    }

    // Until every queued request is answered (frames that do not move the clock).
    void Settle() {
        auto start = std::chrono::steady_clock::now();
        while (HttpNetworkManager::instance()->GetRequestsNumber() > 0) {
            ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "the fake did not answer";
            engine::HttpClient::Get().Poll(5);
            driver->engine().RunFrame(0);
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            driver->Frame();
            Settle();
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    NetworkGameRoomController* Controller() const { return engine::FindObjectOfType<NetworkGameRoomController>(); }
    static engine::GameObject* Find(const char* name) { return engine::GameObject::Find(name); }
    static std::string TextOf(const char* name) {
        auto* summary = Find(GameInfoMultiplayer::kSummaryObject);
        auto* text = summary ? engine::GetComponentFromNamedChild<engine::Text>(summary, name) : nullptr;
        return text ? text->text : "<none>";
    }
    // Whether the summary's image of that name draws.
    static bool Drawn(const char* name) {
        auto* summary = Find(GameInfoMultiplayer::kSummaryObject);
        auto* image = summary ? engine::GetComponentFromNamedChild<engine::Image>(summary, name) : nullptr;
        return image && image->enabled() && image->gameObject()->activeInHierarchy();
    }
    // With SKIJUMP_SHOTS set (and a rendering driver), the docs' pictures are kept there.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("SKIJUMP_SHOTS")) {
            EXPECT_TRUE(driver->SaveScreenshot(std::string(folder) + "/" + name + ".png")) << name;
        }
    }
    size_t Requests(const char* path) const { return server.RequestsTo(path).size(); }

    testing_support::TempFolder dataFolder;
    fakes::FakeGameServer server;
    fakes::RoomTimeline timeline{server};
    std::unique_ptr<GameRoomDriver> driver;
    UserPreferences* holder = nullptr;
    engine::ScriptedDevice* device = nullptr;
    std::shared_ptr<GameInfoMultiplayer> model;
};
