// A headless engine for core tests: a scripted device (language), the packaged data of the source
// tree or a temporary folder of text assets, and the platform and data root put back afterwards.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/scripted/ScriptedDevice.h"
#include "engine/scene/Engine.h"

class CoreScene {
public:
    explicit CoreScene(engine::SystemLanguage language = engine::SystemLanguage::English)
        : device(engine::Platform::Install<engine::ScriptedDevice>()) {
        device.language = language;
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine.LoadScene("CoreTest");
    }
    ~CoreScene() {
        engine::Platform::Reset();
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        if (!assets_.empty()) std::filesystem::remove_all(assets_);
    }
    CoreScene(const CoreScene&) = delete;
    CoreScene& operator=(const CoreScene&) = delete;

    // Switches the packaged data to a fresh temporary folder and writes one file into it.
    void WriteAsset(const std::string& path, const std::string& text) {
        if (assets_.empty()) {
            static int count = 0;
            assets_ = std::filesystem::temp_directory_path() /
                      ("core_assets_" + std::to_string(::getpid()) + "_" + std::to_string(count++));
            std::filesystem::create_directories(assets_);
            engine::Resources::SetRoot(assets_.string());
        }
        std::filesystem::create_directories((assets_ / path).parent_path());
        std::ofstream(assets_ / path, std::ios::binary) << text;
    }

    engine::Engine engine;
    engine::ScriptedDevice& device;

private:
    static bool RegisterScenes() {
        engine::Engine::RegisterScene("CoreTest", [] {});
        engine::Engine::RegisterScene("CoreTestNext", [] {});
        return true;
    }
    [[maybe_unused]] bool registered_ = RegisterScenes();
    std::filesystem::path assets_;
};
