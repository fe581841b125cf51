// The chests' fixture with the server clock: the fake server answers the time query with whatever
// the test last set, and the requests still on the wire are drained before the server goes.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "core/server/HttpNetworkManager.h"
#include "economy/EconomyFixture.h"
#include "economy/LootBoxesManager.h"
#include "engine/net/HttpClient.h"
#include "fakes/FakeGameServer.h"

class ChestClockTest : public EconomyTest {
  protected:
    using Reply = fakes::FakeGameServer::Reply;
    static constexpr const char* kTimePath = "UserRequests.php?t=19";
    static Reply Time(const std::string& text) { return {200, R"({"server_time":")" + text + R"("})"}; }

    ChestClockTest() {
        engine::Settings::Get().Set("server.baseAddress", server.baseUrl());
        server.Script(kTimePath, [this](const fakes::FakeGameServer::Received&) {
            std::lock_guard guard(lock);
            return reply;
        });
    }
    // The clock's own time query must not be left on the wire when the server goes.
    ~ChestClockTest() override {
        auto start = std::chrono::steady_clock::now();
        while (HttpNetworkManager::instance()->GetRequestsNumber() > 0 &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            engine::HttpClient::Get().Poll(5);
            engine.RunFrame(0);
        }
    }
    // Once the assets are written: the holder, the manager and one frame.
    void StartChests() {
        holder = &StartHolder();
        manager = LootBoxesManager::instance();
        engine.RunFrame(1.0 / 60);
    }
    void Answer(Reply r) {
        std::lock_guard guard(lock);
        reply = std::move(r);
    }
    bool WaitForReply() {
        auto start = std::chrono::steady_clock::now();
        while (manager->sendWebRequest) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(15)) return false;
            engine::HttpClient::Get().Poll(5);
            engine.RunFrame(0);
        }
        return true;
    }
    std::vector<LootBoxInInventory>& Boxes() { return holder->playerData.lootBoxesInInventory.lootBoxes; }

    fakes::FakeGameServer server;
    std::mutex lock;
    Reply reply = Time("2024-05-01 12:00:00");
    UserPreferences* holder = nullptr;
    LootBoxesManager* manager = nullptr;
};
