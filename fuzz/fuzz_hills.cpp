// Hill data and language tables as packaged assets: the input's first half is the hill catalogue,
// the rest the English table its names come from.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/Resources.h"
#include "engine/runtime/Log.h"
#include "jump/hill/HillsManager.h"

namespace {
// Two asset folders in turn, so the table of names is read again on every input.
std::string Folder(int which) {
    static std::array<std::string, 2> folders = [] {
        auto make = [] {
            std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-hills-XXXXXX").string();
            std::string folder = mkdtemp(pattern.data());
            std::filesystem::create_directories(folder + "/Hills");
            std::filesystem::create_directories(folder + "/Languages");
            return folder;
        };
        return std::array<std::string, 2>{make(), make()};
    }();
    return folders[which];
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    static int turn = 0;
    std::string folder = Folder(turn ^= 1);
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder + "/Hills/hills.ini", std::ios::binary) << bytes.substr(0, size / 2);
    std::ofstream(folder + "/Hills/team_mode_hills.ini", std::ios::binary) << bytes.substr(size / 4, size / 2);
    std::ofstream(folder + "/Languages/Strings_English.ini", std::ios::binary) << bytes.substr(size / 2);
    engine::Resources::SetRoot(folder);
    HillsManager::Reset();
    HillsManager hills;
    for (int id : {0, 1, 8, 149, 180, 1000}) hills.GetHill(id);
    return 0;
}
