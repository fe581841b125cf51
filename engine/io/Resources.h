// Packaged resources by path under the game's data folder (text assets, sprites, sounds). Paths
// built from data or server strings can never reach outside that folder.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    static void SetRoot(std::string folder);
    static const std::string& Root();

    // The file for a relative path inside the root, or none for a path that is absolute, climbs
    // with "..", or resolves (through links) outside the root, or does not exist.
    static std::optional<std::string> Resolve(std::string_view path);
    static bool Exists(std::string_view path) { return Resolve(path).has_value(); }
    static std::optional<std::string> LoadBytes(std::string_view path);
    // A text asset by name without extension ("Hills/hills"): the name itself, then ".ini", then ".txt".
    static std::optional<std::string> LoadText(std::string_view name);
    // Relative paths of the files directly inside a folder of the root, sorted.
    static std::vector<std::string> List(std::string_view folder);
};

}  // namespace engine
