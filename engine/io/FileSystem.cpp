#include "engine/io/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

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
    if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
    // Non-blocking, so a FIFO of that name cannot hang the game; anything but a regular file is refused.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Debug::LogError("files: cannot read " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Debug::LogError("files: not a regular file: " + path);
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(st.st_size) > kMaxReadBytes) {
        ::close(fd);
        Debug::LogError("files: cannot read " + path + " (too large)");
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || bytes.size() + static_cast<size_t>(n) > kMaxReadBytes) {
            std::string why = n < 0 ? std::strerror(errno) : "too large";
            ::close(fd);
            Debug::LogError("files: cannot read " + path + ": " + why);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool FileSystem::WriteAtomic(const std::string& path, std::string_view bytes) {
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // A name of its own for every write, so two writers never share (or truncate) one temporary file.
    std::string temp = path + ".tmp.XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        Debug::LogError("files: cannot create a temporary file for " + path + ": " + std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        Debug::LogError("files: cannot write " + temp + ": " + std::strerror(error));
        ::unlink(temp.c_str());
        return false;
    }
    if (auto& hook = BeforeRename(); hook && !hook(path)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Debug::LogError("files: cannot replace " + path + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool FileSystem::Holds(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) == bytes.size();
    // The size alone decides most changes; an equal size is read and compared.
    char buffer[65536];
    while (same) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            same = n == 0 && bytes.empty();
            break;
        }
        size_t got = static_cast<size_t>(n);
        same = got <= bytes.size() && std::memcmp(buffer, bytes.data(), got) == 0;
        bytes.remove_prefix(std::min(got, bytes.size()));
    }
    ::close(fd);
    return same;
}

bool FileSystem::Append(const std::string& path, std::string_view bytes) {
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("files: cannot append to " + path + ": " + std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Debug::LogError("files: not a regular file: " + path);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) Debug::LogError("files: cannot append to " + path + ": " + std::strerror(error));
    return ok;
}

int FileSystem::LockFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string path = (fs::path(folder) / ".lock").string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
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
