// The UI fixture with the game's bindings and the menu's templates, for the menu's display pieces.
#pragma once
#include <chrono>
#include <functional>

#include "core/UIToolkitFixture.h"
#include "core/server/HttpNetworkManager.h"
#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/Random.h"
#include "game/GameServices.h"

class MenuTest : public UIToolkitTest {
public:
    MenuTest() {
        engine::Random::InitState(5);
        game::Register();
    }
    UserPreferences& Holder() {
        if (auto* h = UserPreferences::FindHolder()) return *h;
        return *engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    }
    // Frames (and replies of the fake server) until done, at most maxSeconds of wall time.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10) {
        auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(maxSeconds)) return false;
            engine::HttpClient::Get().Poll(5);
            engine.RunFrame(kFrame);
        }
        return true;
    }
    // Until no request is under way.
    bool Idle() {
        return RunUntil([] { return !HttpNetworkManager::instance() || HttpNetworkManager::instance()->GetRequestsNumber() == 0; });
    }
};
