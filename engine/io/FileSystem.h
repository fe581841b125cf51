// Whole-file reads and atomic writes on real paths; unreadable files are moved aside, never overwritten.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileSystem {
public:
    // Files larger than this are treated as unreadable (no save of ours comes near it).
    static constexpr std::size_t kMaxReadBytes = 64u << 20;

    enum class Links { Follow, Refuse };

    static bool Exists(const std::string& path);
    // Whether the name itself is a symbolic link (dangling ones included).
    static bool IsLink(const std::string& path);
    // The whole file, or none when it is missing or cannot be read (the latter is logged). Anything but
    // a regular file of at most maxBytes is refused without blocking; with Links::Refuse a symbolic
    // link is refused as well.
    static std::optional<std::string> Read(const std::string& path, Links links = Links::Follow,
                                           std::size_t maxBytes = kMaxReadBytes);
    // Writes a temporary file beside the target, flushes it to disk and renames it over the target,
    // so a crash leaves either the old or the new content. A link at the target is replaced, never
    // written through; a FIFO or device there is refused. With keepPrevious the replaced file stays
    // as PreviousOf(path) (a second name of it, so no byte is written twice); at every moment of the
    // write the target holds the old or the new content. Returns false (and logs) on failure.
    static bool WriteAtomic(const std::string& path, std::string_view bytes, bool keepPrevious = false);
    static std::string PreviousOf(const std::string& path) { return path + ".prev"; }
    // Whether a file name is one of the atomic write's temporary files (name + ".tmp." + 6 letters).
    static bool IsTemporaryName(std::string_view fileName);
    // Removes the temporary files a crash left in the folder (only the atomic write's names); returns
    // how many went.
    static int RemoveTemporaries(const std::string& folder);
    // Whether the path is a regular file holding exactly these bytes (quietly false otherwise, links too).
    static bool Holds(const std::string& path, std::string_view bytes);
    // Appends the bytes in a single write, so a crash can cut at most these bytes, never earlier ones.
    // Refuses anything but a regular file with one name: a symbolic link is never followed.
    static bool Append(const std::string& path, std::string_view bytes);

    // The save folder's exclusive lock, held for as long as the process lives (fd >= 0), or why not:
    // another process holds it (inUse), or the folder cannot be used (problem says why).
    struct FolderLock {
        int fd = -1;
        bool inUse = false;
        std::string problem;
    };
    static FolderLock LockFolder(const std::string& folder);
    // Deletes the file and its previous generation.
    static bool Delete(const std::string& path);
    // Renames an unreadable file to path + ".bad" (".bad.2", ".bad.3"... when taken) so the next save
    // cannot silently replace what the player had. Returns the new path, or "" when nothing was moved.
    static std::string MoveAside(const std::string& path, std::string_view reason);
    // The same, but the file also keeps its own name (a second name for it), for a caller that
    // replaces it next: the name is never missing in between. "" when no second name can be made.
    static std::string KeepAside(const std::string& path, std::string_view reason);

    // Tests: called after the temporary file is complete and before the rename; returning false
    // abandons the write there, as a crash at that moment would.
    static void SetBeforeRenameHook(std::function<bool(const std::string& path)> hook);
};

}  // namespace engine
