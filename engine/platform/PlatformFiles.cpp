/*
 * Finds the data folder and reads, replaces, appends to and sets aside files in it. Failures come
 * back as an empty optional or false, and the write, append and move functions also log. Writers
 * create the parent folder first, so callers need not prepare it.
 */
#include "engine/platform/PlatformFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runtime/Log.h"

namespace engine::PlatformFiles {

namespace fs = std::filesystem;

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}

bool EnsureParent(const fs::path& path) {
    std::error_code ec;
    // A bare file name has no parent to create and counts as success.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    return !ec;
}
}  // namespace

std::string DataFolder() {
    if (!Folder().empty()) return Folder();
    // A variable that is set but empty counts as unset; with neither variable the folder is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/skijump";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/skijump";
    return "skijump-data";
}

void SetDataFolder(std::string folder) { Folder() = std::move(folder); }

// An absolute file name replaces the data folder, as the path's / operator defines.
std::string PathOf(const std::string& fileName) { return (fs::path(DataFolder()) / fileName).string(); }

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    // An empty file gives an empty string, which differs from the missing result above.
    return text.str();
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
    if (!EnsureParent(path)) {
        Debug::LogError("cannot create the folder of " + path);
        return false;
    }
    std::string temp = path + ".tmp";
    // Only the owner may read or write a file created here, and the rename carries that mode over
    // to the target.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Debug::LogError("cannot write " + temp);
        return false;
    }
    const char* data = text.data();
    size_t left = text.size();
    bool ok = true;
    // write may take less than asked: with 10 bytes left and 4 taken, the next round starts 4
    // bytes on with 6 left.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename makes it the target. fsync and close stand
    // before the && so that both run even after a failed write, and the descriptor is released.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // On failure the temporary file goes and the target keeps its old content.
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        Debug::LogError("cannot write " + path);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool AppendLine(const std::string& path, const std::string& line) {
    if (!EnsureParent(path)) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        Debug::LogError("cannot append to " + path);
        return false;
    }
    std::string whole = line + "\n";
    // A short write counts as a failure and is not continued.
    bool ok = ::write(fd, whole.data(), whole.size()) == static_cast<ssize_t>(whole.size());
    ok = ::close(fd) == 0 && ok;
    if (!ok) Debug::LogError("cannot append to " + path);
    return ok;
}

void MoveAside(const std::string& path) {
    std::error_code ec;
    // The error-code form does not throw; on POSIX an earlier .bad file is replaced.
    fs::rename(path, path + ".bad", ec);
    Debug::LogError("unreadable file " + path + (ec ? " (could not be moved aside)" : " moved aside as .bad"));
}

}  // namespace engine::PlatformFiles
