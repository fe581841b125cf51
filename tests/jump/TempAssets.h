// A temporary packaged-data folder for one test; the real data folder comes back afterwards.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/io/Resources.h"
#include "jump/hill/HillsManager.h"
#include "jump/jumper/JumperStatistics.h"
#include "jump/hill/RegionsManager.h"

// Must be created inside a running test, because current_test_info() is null outside one. Loaded
// data is forgotten at both changes of root, so nothing read from one folder is served for the
// other.
class TempAssets {
public:
    TempAssets() {
        // The process id keeps parallel runs apart, and the running count separates two folders
        // made in one test.
        dir_ = std::filesystem::temp_directory_path() /
               ("jump_assets_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(count()++));
        std::filesystem::create_directories(dir_);
        engine::Resources::SetRoot(dir_.string());
        ForgetLoaded();
    }
    // The root moves back before the folder is deleted, so it never names a folder that is gone.
    ~TempAssets() {
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        ForgetLoaded();
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir_ / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is in the file when
        // Write returns.
        std::ofstream(dir_ / path) << text;
    }
    static void ForgetLoaded() {
        JumperStatistics::Reset();
        HillsManager::Reset();
        RegionsManager::Reset();
    }

private:
    static int& count() {
        static int n = 0;
        return n;
    }
    std::filesystem::path dir_;
};
