/*
 * Finds and loads files by relative path under one root folder that the whole process shares.
 * Resolve and List both send the path through Confine before touching the file it names, and the
 * two loaders go through Resolve. A root set later affects only the calls that follow.
 */
#include "engine/io/Resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/io/FileSystem.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::string& RootPath() {
    static std::string root = "data";
    return root;
}

// The canonical path inside the root, or none when the path would leave it.
std::optional<fs::path> Confine(std::string_view relative) {
    // System calls end a path at a null byte, so the file opened could differ from the path
    // checked.
    if (relative.find('\0') != std::string_view::npos) return std::nullopt;
    fs::path rel(relative);
    // A Windows path such as "C:x" is not absolute yet names a drive, hence the second test.
    if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    // Resolves links on both sides, so a link inside the root that leads elsewhere shows its real
    // target.
    fs::path root = fs::weakly_canonical(RootPath(), ec);
    if (ec) return std::nullopt;
    fs::path full = fs::weakly_canonical(root / rel, ec);
    if (ec) return std::nullopt;
    // Compares whole path components: with the root /srv/data, /srv/database/x fails, though as
    // text it starts the same.
    auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (r != root.end()) return std::nullopt;
    return full;
}
}  // namespace

void Resources::SetRoot(std::string folder) { RootPath() = std::move(folder); }
const std::string& Resources::Root() { return RootPath(); }

std::optional<std::string> Resources::Resolve(std::string_view path) {
    if (path.empty()) return std::nullopt;
    auto full = Confine(path);
    if (!full) {
        Debug::LogError("resources: refused a path outside the data folder: " + std::string(path));
        return std::nullopt;
    }
    std::error_code ec;
    // Folders, missing files and failed queries all end here, without a log line.
    if (!fs::is_regular_file(*full, ec)) return std::nullopt;
    return full->string();
}

std::optional<std::string> Resources::LoadBytes(std::string_view path) {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    return FileSystem::Read(*file);
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    for (const char* ext : {"", ".ini", ".txt"}) {
        std::string candidate = std::string(name) + ext;
        // The first file that exists decides: if reading it fails, the later extensions are not
        // tried.
        if (auto file = Resolve(candidate)) return FileSystem::Read(*file);
    }
    return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> out;
    auto full = Confine(folder.empty() ? std::string_view(".") : folder);
    std::error_code ec;
    if (!full || !fs::is_directory(*full, ec)) return out;
    for (const auto& entry : fs::directory_iterator(*full, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        out.push_back(folder.empty() ? name : std::string(folder) + "/" + name);
    }
    // The directory gives its entries in no fixed order.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
