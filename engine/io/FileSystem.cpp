#include "engine/io/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/runtime/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::function<bool(const std::string&)>& BeforeRename() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> FileSystem::Read(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    if (!fs::is_regular_file(path, ec)) {
        Debug::LogError("files: not a regular file: " + path);
        return std::nullopt;
    }
    auto size = fs::file_size(path, ec);
    if (ec || size > kMaxReadBytes) {
        Debug::LogError("files: cannot read " + path + (ec ? "" : " (too large)"));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(size, '\0');
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        Debug::LogError("files: cannot read " + path);
        return std::nullopt;
    }
    return bytes;
}

bool FileSystem::WriteAtomic(const std::string& path, std::string_view bytes) {
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("files: cannot create " + temp + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Debug::LogError("files: cannot write " + temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (auto& hook = BeforeRename(); hook && !hook(path)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Debug::LogError("files: cannot replace " + path + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool FileSystem::Append(const std::string& path, std::string_view bytes) {
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("files: cannot append to " + path + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    ok = (::close(fd) == 0) && ok;
    if (!ok) Debug::LogError("files: cannot append to " + path);
    return ok;
}

bool FileSystem::Delete(const std::string& path) {
    std::error_code ec;
    bool removed = fs::remove(path, ec);
    if (ec) Debug::LogError("files: cannot delete " + path);
    return removed;
}

std::string FileSystem::MoveAside(const std::string& path, std::string_view reason) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return "";
    std::string aside = path + ".bad";
    for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n) aside = path + ".bad." + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        Debug::LogError("files: " + path + " is unreadable (" + std::string(reason) + ") and cannot be moved aside");
        return "";
    }
    Debug::LogError("files: " + path + " is unreadable (" + std::string(reason) + "); kept as " + aside);
    return aside;
}

void FileSystem::SetBeforeRenameHook(std::function<bool(const std::string&)> hook) { BeforeRename() = std::move(hook); }

}  // namespace engine
