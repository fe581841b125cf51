// A headless engine with the game's services installed, a recording analytics back end and a
// skin catalogue with two sets and the VIP set.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character/SkinsManager.h"
#include "core/analytics/AnalyticsController.h"
#include "core/save/UserPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/platform/scripted/ScriptedDevice.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "support/TempFolder.h"

// Keeps some events as text, the callback's name followed by its number, in the order they arrive.
// Chest, game mode and jump events are accepted but not recorded, so a test can't count them here.
struct RecordingAnalytics : IAnalyticsListener {
    std::vector<std::string> events;
    void OnLevelUp(int level) override { events.push_back("OnLevelUp " + std::to_string(level)); }
    void OnHillUnlocked(int id) override { events.push_back("OnHillUnlocked " + std::to_string(id)); }
    void PlayerDevelopementEvents(AnalyticsController::PlayerDevelopementEvent type) override {
        events.push_back("PlayerDevelopementEvents " + std::to_string(static_cast<int>(type)));
    }
    void OnChestBought(LootBoxType) override {}
    void OnChestOpened(LootBoxType) override {}
    void GameModeEvents(AnalyticsController::GameModeEvent) override {}
    void PlayerJumpedEvent(AnalyticsController::JumpType) override {}
    int Count(const std::string& prefix) const {
        int n = 0;
        // This rfind matches only at position 0, so it is a "starts with" test. "OnLevelUp 1"
        // therefore also counts "OnLevelUp 12", and an empty prefix counts every recorded event.
        for (auto& e : events) n += e.rfind(prefix, 0) == 0;
        return n;
    }
};

class CoreTest : public ::testing::Test {
protected:
    static constexpr int kVipSet = 99;

    CoreTest() {
        // Settings are shared by the whole process, so values set by an earlier test are cleared
        // before the services are registered.
        engine::Settings::Get().ResetToDefaults();
        // No packaged assets unless a test asks for them, whatever the test before it used.
        engine::Resources::SetRoot(dataFolder.path());
        game::Register();
        AnalyticsController::SetListener(analytics);
    }
    ~CoreTest() override {
        // The listener and the platform are global too and would otherwise carry over into the
        // next test.
        AnalyticsController::SetListener(nullptr);
        engine::Platform::Reset();
    }

    void FillCatalogue() {
        SkinsManager* skins = SkinsManager::instance();
        // Ids tell part and set apart: tens digit 1 is a helmet, 2 a torso, 3 a foot, 4 a trail,
        // and the last digit is the set, so 26 is the torso of set 6. The VIP set is held
        // separately, outside this list.
        skins->setsSkins = {Set(5, false, 15, 25, 35, std::nullopt), Set(6, true, 16, 26, 36, 46)};
        skins->lordSetSkin = Set(kVipSet, false, 90, 91, 92, 93);
    }

    // Prices keep their defaults. Without a trail id, trailSkin stays empty rather than holding a
    // skin with id 0.
    static SetSkin Set(int id, bool elite, int helmet, int torso, int foot, std::optional<int> trail) {
        SetSkin set;
        set.id = set.skinId = id;
        set.isElite = elite;
        set.helmetSkin.id = helmet;
        set.torsoSkin.id = torso;
        set.footSkin.id = foot;
        if (trail) {
            set.trailSkin = TrailSkin{};
            set.trailSkin->id = *trail;
        }
        return set;
    }

    // The holder on "Utilities", started by one frame.
    UserPreferences* StartHolder() {
        auto* holder = engine::GameObject::Create("Utilities")->AddComponent<UserPreferences>();
        engine.RunFrame(1.0 / 60);
        return holder;
    }

    // Members are built in this order before the constructor's body runs, so the folder, engine
    // and device exist when the services are registered. The folder, built first, is removed last,
    // after the engine is gone.
    testing_support::TempFolder dataFolder;
    engine::Engine engine;
    engine::ScriptedDevice& device = engine::Platform::Install<engine::ScriptedDevice>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};
