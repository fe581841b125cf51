// A fresh data folder for one test, with settings and platform services back to their defaults
// before and after.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Settings.h"

struct TempDataFolder {
    std::filesystem::path path;
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "platform-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
        engine::DataFolder::SetPath(path.string());
        engine::Settings::Get().ResetToDefaults();
        engine::Platform::Reset();
    }
    ~TempDataFolder() {
        engine::Platform::Reset();
        engine::Settings::Get().ResetToDefaults();
        engine::DataFolder::SetPath("");
        std::filesystem::remove_all(path);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
};
