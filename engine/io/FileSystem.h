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

    static bool Exists(const std::string& path);
    // The whole file, or none when it is missing or cannot be read (the latter is logged).
    static std::optional<std::string> Read(const std::string& path);
    // Writes a temporary file beside the target, flushes it to disk and renames it over the target,
    // so a crash leaves either the old or the new content. Returns false (and logs) on failure.
    static bool WriteAtomic(const std::string& path, std::string_view bytes);
    // Whether the path is a regular file holding exactly these bytes (quietly false otherwise).
    static bool Holds(const std::string& path, std::string_view bytes);
    // Appends the bytes in a single write, so a crash can cut at most these bytes, never earlier ones.
    // Refuses anything but a regular file.
    static bool Append(const std::string& path, std::string_view bytes);
    // Takes an exclusive lock on the folder for as long as the process lives; -1 when another
    // process holds it (or the folder cannot be used).
    static int LockFolder(const std::string& folder);
    static bool Delete(const std::string& path);
    // Renames an unreadable file to path + ".bad" (".bad.2", ".bad.3"... when taken) so the next save
    // cannot silently replace what the player had. Returns the new path, or "" when nothing was moved.
    static std::string MoveAside(const std::string& path, std::string_view reason);

    // Tests: called after the temporary file is complete and before the rename; returning false
    // abandons the write there, as a crash at that moment would.
    static void SetBeforeRenameHook(std::function<bool(const std::string& path)> hook);
};

}  // namespace engine
