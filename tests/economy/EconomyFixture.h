// A headless engine over a temporary packaged-data folder (chest and skin assets written by the
// test) and a temporary save folder, with the player's holder and a small skin catalogue.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "character/SkinsManager.h"
#include "core/save/DES.h"
#include "core/save/SaveKeys.h"
#include "core/save/UserPreferences.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/scripted/ScriptedDevice.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "game/GameServices.h"
#include "support/TempFolder.h"

class EconomyTest : public ::testing::Test {
  protected:
    EconomyTest() {
        engine::Settings::Get().ResetToDefaults();
        std::filesystem::create_directories(assets());
        engine::Resources::SetRoot(assets());
        game::Register();
    }
    ~EconomyTest() override {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::Platform::Reset();
    }

    std::string assets() const { return folder / "assets"; }
    void Write(const std::string& asset, const std::string& text) {
        std::filesystem::path file = assets() + "/" + asset + ".ini";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    template <class Skin>
    static Skin Item(int id, bool elite) {
        Skin skin;
        skin.id = id;
        skin.isElite = elite;
        return skin;
    }
    // Helmets 1, 2 and elite 3; skis 1 and elite 2; suits 1, 2 and elite 3; trails 1 and elite 2;
    // set 5 (helmet, skis and suit 1, no trail) and elite set 6 (helmet 3, skis 2, suit 3, trail 2).
    SkinsManager& Catalogue() {
        SkinsManager& skins = *SkinsManager::instance();
        skins.helmetsSkins = {Item<HelmetSkin>(1, false), Item<HelmetSkin>(2, false),
                              Item<HelmetSkin>(3, true)};
        skins.feetSkins = {Item<FootSkin>(1, false), Item<FootSkin>(2, true)};
        skins.torsosSkins = {Item<TorsoSkin>(1, false), Item<TorsoSkin>(2, false), Item<TorsoSkin>(3, true)};
        skins.trailsSkins = {Item<TrailSkin>(1, false), Item<TrailSkin>(2, true)};
        SetSkin normal = Item<SetSkin>(5, false);
        normal.helmetSkin = skins.helmetsSkins[0];
        normal.footSkin = skins.feetSkins[0];
        normal.torsoSkin = skins.torsosSkins[0];
        SetSkin elite = Item<SetSkin>(6, true);
        elite.helmetSkin = skins.helmetsSkins[2];
        elite.footSkin = skins.feetSkins[1];
        elite.torsoSkin = skins.torsosSkins[2];
        elite.trailSkin = skins.trailsSkins[1];
        skins.setsSkins = {normal, elite};
        skins.lordHelmetSkin.reset();
        skins.lordFootSkin.reset();
        skins.lordTorsoSkin.reset();
        skins.lordTrailSkin.reset();
        skins.lordSetSkin.reset();
        return skins;
    }

    // The holder on "Utilities", started by one frame.
    UserPreferences& StartHolder() {
        auto* holder = engine::GameObject::Create("Utilities")->AddComponent<UserPreferences>();
        engine.RunFrame(1.0 / 60);
        return *holder;
    }
    // The record as the save file holds it; none when there is no readable file.
    static std::optional<PlayerDataNew> Saved() {
        std::optional<std::string> text = engine::DataFolder::ReadText(UserPreferences::kFileName);
        if (!text) return std::nullopt;
        std::optional<engine::Json::Tree> tree =
            engine::Json::Parse(DES::DecryptFromBase64(*text, SaveKeys::UserPreferences()));
        PlayerDataNew record;
        if (!tree || !engine::Json::FromTree(*tree, record)) return std::nullopt;
        return record;
    }

    testing_support::TempFolder folder;
    engine::Engine engine;
    engine::ScriptedDevice& device = engine::Platform::Install<engine::ScriptedDevice>();
    engine::LogCapture log;
};
