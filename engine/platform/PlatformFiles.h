// The few file operations the platform stand-ins need, and the folder they keep their files in.
#pragma once
#include <optional>
#include <string>

namespace engine::PlatformFiles {

// The application's private data folder: the one set, else $XDG_DATA_HOME/skijump
// (~/.local/share/skijump).
std::string DataFolder();
void SetDataFolder(std::string folder);
std::string PathOf(const std::string& fileName);

// The whole file; nothing when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Writes a temporary file beside the target and renames it over, so a crash never leaves half a file.
bool WriteFileAtomically(const std::string& path, const std::string& text);
// Appends one line (a newline is added) in a single write.
bool AppendLine(const std::string& path, const std::string& line);
// Keeps a file that cannot be read aside as name + ".bad" instead of overwriting it.
void MoveAside(const std::string& path);

}  // namespace engine::PlatformFiles
