// A headless engine over a temporary packaged-data folder: text assets written by the test and
// menu pictures registered in code; the real data folder comes back afterwards.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "engine/io/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "support/TempFolder.h"

class CharacterTest : public ::testing::Test {
  protected:
    CharacterTest() {
        engine::Resources::SetRoot(folder.path());
        engine::SpriteLibrary::SetRoot(folder / "Sprites");
    }
    ~CharacterTest() override {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::SpriteLibrary::SetRoot(SKIJUMP_DATA_DIR "/Sprites");
    }

    void Write(const std::string& asset, const std::string& text) {
        std::filesystem::path file = folder / (asset + ".ini");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Menu pictures "SkinsMenu/<name>".
    static void Pictures(std::initializer_list<std::string> names) {
        for (const std::string& name : names)
            engine::SpriteLibrary::Register(
                "SkinsMenu/" + name,
                engine::Sprite::Create(std::make_shared<engine::Bitmap>(2, 2), {0, 0, 2, 2}));
    }

    testing_support::TempFolder folder;
    engine::Engine engine;
    engine::LogCapture log;
};
