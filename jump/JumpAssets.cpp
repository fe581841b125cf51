/*
 * Reads text assets and lists sprite names below one process-wide root folder, which is "data"
 * until SetDataRoot replaces it. Both lookups first refuse a path that is empty, starts with a
 * slash or contains a backslash or a ".." part. A refusal or a failed lookup comes back as no
 * value or an empty list.
 */
#include "jump/JumpAssets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::string& dataRoot() {
    static std::string root = "data";
    return root;
}

bool StaysInside(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    // Whole path parts are compared, so "a..b" passes while "a/../b" is refused.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}
}  // namespace

namespace JumpAssets {

void SetDataRoot(std::string root) { dataRoot() = std::move(root); }
const std::string& DataRoot() { return dataRoot(); }

std::optional<std::string> LoadText(const std::string& path) {
    if (!StaysInside(path)) return std::nullopt;
    // The bare path comes first, so a name that already has its extension works; then ".ini" wins
    // over ".txt".
    for (const char* extension : {"", ".ini", ".txt"}) {
        fs::path file = fs::path(dataRoot()) / (path + extension);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

std::vector<std::string> ListSprites(const std::string& folder) {
    std::vector<std::string> paths;
    if (!StaysInside(folder)) return paths;
    std::error_code ec;
    // With ec a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : fs::directory_iterator(fs::path(dataRoot()) / "Sprites" / folder, ec))
        if (entry.is_regular_file()) paths.push_back(folder + "/" + entry.path().stem().string());
    std::sort(paths.begin(), paths.end());
    // "at.png" and "at.jpg" share one stem; unique only removes neighbours, so the sort must come
    // first.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

}  // namespace JumpAssets
