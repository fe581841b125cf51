// A headless engine on a fixed clock, a loopback game server as the base address, a fresh data
// folder and a scripted device (online, version "1.0.0").
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "core/server/HttpNetworkManager.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/scripted/ScriptedDevice.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "fakes/FakeGameServer.h"
#include "support/TempFolder.h"

class ServerTest : public ::testing::Test {
protected:
    ServerTest() {
        engine::Settings::Get().ResetToDefaults();
        engine::Settings::Get().Set("server.baseAddress", server.baseUrl());
    }
    ~ServerTest() override { engine::Platform::Reset(); }

    // Frames that do not move the clock while the network works in real time; false on time-out.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10) {
        auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(maxSeconds)) return false;
            engine::HttpClient::Get().Poll(5);
            engine.RunFrame(0);
        }
        return true;
    }
    bool RunUntilIdle(double maxSeconds = 10) {
        return RunUntil([] { return HttpNetworkManager::instance()->GetRequestsNumber() == 0; }, maxSeconds);
    }

    testing_support::TempFolder dataFolder;
    engine::Engine engine;
    fakes::FakeGameServer server;
    engine::ScriptedDevice& device = engine::Platform::Install<engine::ScriptedDevice>();
};
