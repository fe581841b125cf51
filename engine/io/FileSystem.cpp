/*
 * Does file work through descriptors and checks with fstat what was actually opened, so the
 * verdict holds for the very file read or appended to. Replacing a file goes through a temporary
 * file in the same folder and a final rename, with one shared hook consulted between the two.
 * Failures come back as false, an empty result or a filled-in lock record. The two ways of setting
 * a file aside share one naming scheme. The folder lock lives in its open descriptor, and the
 * reads and writes do not consult it.
 */
#include "engine/io/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/runtime/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Returned by reference, so the setter and WriteAtomic work on the same object; being a local
// static, it exists from its first use on.
std::function<bool(const std::string&)>& BeforeRename() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

// write may take fewer bytes than offered, so the accepted part is dropped and the rest offered
// again: of 100 bytes with 60 taken, the next call starts at byte 60 with 40 left. On false, errno
// still tells the caller why.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal arrived before any byte was written; the same bytes are simply tried again.
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Flushing a file does not flush its folder entry, so a rename needs the folder synced as well. An
// empty path stands for the current folder. Failure is ignored, since the new content is already
// in place by then.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

// Follows links, so a dangling one counts as absent; an error also gives false.
bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileSystem::IsLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::optional<std::string> FileSystem::Read(const std::string& path, Links links, std::size_t maxBytes) {
    std::error_code ec;
    // Looks at the name itself: a missing file returns quietly, while a dangling link goes on to
    // open, fails there and is logged.
    if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
    // Non-blocking, so a FIFO of that name cannot hang the game; anything but a regular file is refused.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        Debug::LogError("files: cannot read " + path + ": " +
                        (errno == ELOOP && links == Links::Refuse ? "a symbolic link" : std::strerror(errno)));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Debug::LogError("files: not a regular file: " + path);
        return std::nullopt;
    }
    // Turns a large file away before anything is read; the loop below checks again because the
    // file can grow after fstat.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        Debug::LogError("files: cannot read " + path + " (too large)");
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // The limit is inclusive: with maxBytes 100 and 70 bytes held, a read of 30 passes and one
        // of 31 is refused.
        if (n < 0 || bytes.size() + static_cast<size_t>(n) > maxBytes) {
            // The error text is taken before close, which may overwrite errno.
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

// The order matters: write, flush, close, hook, second name, rename, folder sync. Every failure up
// to the rename removes the temporary file and leaves the target's name as it was.
bool FileSystem::WriteAtomic(const std::string& path, std::string_view bytes, bool keepPrevious) {
    fs::path target(path);
    std::error_code ec;
    // The error is not looked at here; without the folder, creating the temporary file fails and
    // reports it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // The rename would put a regular file in place of a FIFO or a device (as root, even in /dev).
    struct stat old {};
    // lstat describes a link, not what it points to, so a link to a device passes the check below
    // and is itself replaced.
    bool hadOld = ::lstat(path.c_str(), &old) == 0;
    if (hadOld && (S_ISFIFO(old.st_mode) || S_ISCHR(old.st_mode) || S_ISBLK(old.st_mode) || S_ISSOCK(old.st_mode))) {
        Debug::LogError("files: cannot replace " + path + ": not a regular file");
        return false;
    }
    // A name of its own for every write, so two writers never share (or truncate) one temporary file.
    std::string temp = path + ".tmp.XXXXXX";
    // mkostemp writes the chosen letters into temp itself, so temp holds the real name from here
    // on. The same folder means the same file system, which rename requires. The file starts out
    // private to its owner, hence the fchmod.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        Debug::LogError("files: cannot create a temporary file for " + path + ": " + std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    // The data must reach the disk before the rename does; otherwise a crash could leave the new
    // name on an empty or partial file.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    // close can report a delayed write error, which fails the write too, but an earlier error
    // keeps its own errno.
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
    if (keepPrevious && hadOld && S_ISREG(old.st_mode)) {
        // A second name for the file about to be replaced: the target itself is never missing, so a
        // crash anywhere here leaves the old file whole under its own name.
        std::string previous = PreviousOf(path);
        // link refuses a name that is taken, so the older generation goes first; its absence
        // (ENOENT) is fine. A failure here is only logged and the new content is still put in
        // place.
        if ((::unlink(previous.c_str()) != 0 && errno != ENOENT) || ::link(path.c_str(), previous.c_str()) != 0)
            Debug::LogError("files: cannot keep the previous " + path + ": " + std::strerror(errno));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Debug::LogError("files: cannot replace " + path + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

// For "save.ini.tmp.aB3xYz", 19 characters, the mark is looked for at 19 - 6 - 5 = 8. A name of 11
// characters or fewer has nothing before the mark and is refused, which also keeps the subtraction
// from wrapping.
bool FileSystem::IsTemporaryName(std::string_view name) {
    constexpr std::string_view kMark = ".tmp.";
    constexpr size_t kLetters = 6;  // mkostemp's XXXXXX
    if (name.size() <= kMark.size() + kLetters) return false;
    std::string_view mark = name.substr(name.size() - kLetters - kMark.size(), kMark.size());
    std::string_view letters = name.substr(name.size() - kLetters);
    return mark == kMark &&
           std::all_of(letters.begin(), letters.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Looks at the folder's own entries, not at subfolders. A leftover and a write in progress look
// alike, so this must run while nobody is writing there.
int FileSystem::RemoveTemporaries(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (!IsTemporaryName(name) || entry.is_directory(ec)) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    if (removed > 0)
        Debug::Log("files: removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
                   " an interrupted save left in " + folder);
    return removed;
}

// As blocks match they are cut off the front of bytes, so bytes always holds what is still to be
// compared.
bool FileSystem::Holds(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) == bytes.size();
    // The size alone decides most changes; an equal size is read and compared.
    char buffer[65536];
    while (same) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // At the end of the file all expected bytes must be used up; a read error counts as
            // different.
            same = n == 0 && bytes.empty();
            break;
        }
        size_t got = static_cast<size_t>(n);
        // The length test comes first so that a file which grew after fstat cannot make memcmp run
        // past the expected bytes.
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
    // Never through a link: appending follows it into whatever file it names.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        Debug::LogError("files: cannot append to " + path + ": " + (errno == ELOOP ? "a symbolic link" : std::strerror(errno)));
        return false;
    }
    struct stat st {};
    // With a second name, the appended bytes would show up under that name too. A file just passed
    // to KeepAside has two names and is refused until it is replaced.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1) {
        ::close(fd);
        Debug::LogError("files: not a regular file of one name: " + path);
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

// Exactly one outcome is set: fd, inUse or problem. FolderLock has no destructor, so copies share
// the same descriptor number and none of them closes it.
FileSystem::FolderLock FileSystem::LockFolder(const std::string& folder) {
    FolderLock lock;
    std::error_code ec;
    fs::create_directories(folder, ec);
    struct stat st {};
    // stat follows links, so a link to a folder is accepted. Whether the folder exists now is what
    // counts, not what create_directories reported.
    if (::stat(folder.c_str(), &st) != 0) {
        lock.problem = folder + " cannot be made: " + (ec ? ec.message() : std::strerror(errno));
        return lock;
    }
    if (!S_ISDIR(st.st_mode)) {
        lock.problem = folder + " is not a folder";
        return lock;
    }
    // Every save is a new file in the folder, so a folder the game cannot create files in is no use.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        lock.problem = folder + " is not writable: " + std::strerror(errno);
        return lock;
    }
    std::string path = (fs::path(folder) / ".lock").string();
    // The open below refuses links, so the link is renamed out of the way and a real lock file can
    // be created under the name.
    if (IsLink(path)) MoveAside(path, "a symbolic link where the lock file belongs");
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        lock.problem = path + " is not a regular file";
        return lock;
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        lock.problem = path + " cannot be opened: " + std::strerror(errno);
        return lock;
    }
    // Checked again on the descriptor, since the name could have changed between lstat and open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        lock.problem = path + " is not a regular file";
        return lock;
    }
    // LOCK_NB returns at once instead of waiting; EWOULDBLOCK means the lock is held elsewhere,
    // any other error means it cannot be had.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            lock.inUse = true;
        else
            lock.problem = path + " cannot be locked: " + std::strerror(error);
        return lock;
    }
    // The descriptor stays open on purpose: closing it would release the lock.
    lock.fd = fd;
    return lock;
}

// The result speaks for the main file alone. The previous generation is removed even when the main
// file was already gone, and a failure there stays silent.
bool FileSystem::Delete(const std::string& path) {
    std::error_code ec;
    bool removed = fs::remove(path, ec);
    if (ec) Debug::LogError("files: cannot delete " + path);
    fs::remove(PreviousOf(path), ec);
    return removed;
}

namespace {
// Tries ".bad", then ".bad.2" and so on up to ".bad.999". symlink_status makes a dangling link
// count as taken.
std::string AsideName(const std::string& path) {
    std::error_code ec;
    std::string aside = path + ".bad";
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)) && n < 1000; ++n) aside = path + ".bad." + std::to_string(n);
    return aside;
}
}  // namespace

// A link is moved itself, its target stays where it is. When the rename fails the file keeps its
// name, so "" also warns the caller that the name is still occupied.
std::string FileSystem::MoveAside(const std::string& path, std::string_view reason) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return "";
    std::string aside = AsideName(path);
    fs::rename(path, aside, ec);
    if (ec) {
        Debug::LogError("files: " + path + " is unreadable (" + std::string(reason) + ") and cannot be moved aside");
        return "";
    }
    Debug::LogError("files: " + path + " is unreadable (" + std::string(reason) + "); kept as " + aside);
    return aside;
}

// link never overwrites an existing name. Failure is not logged; the caller learns of it from "".
std::string FileSystem::KeepAside(const std::string& path, std::string_view reason) {
    std::string aside = AsideName(path);
    if (::link(path.c_str(), aside.c_str()) != 0) return "";
    Debug::LogError("files: " + path + " is unreadable (" + std::string(reason) + "); kept as " + aside);
    return aside;
}

// An empty function switches the hook off, since WriteAtomic tests it before calling.
void FileSystem::SetBeforeRenameHook(std::function<bool(const std::string&)> hook) { BeforeRename() = std::move(hook); }

}  // namespace engine
