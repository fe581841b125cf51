// Sprites by resource path ("Flags/pl") from the packaged data folder: PNG files or shape
// descriptions (JSON), a logged-once placeholder for a missing one, and folder listings.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary {
public:
    // The folder that holds the sprite files (data/Sprites); clears the cache.
    static void SetRoot(const std::string& folder);
    static const std::string& root();
    // The sprite at path; a missing or broken one gives the placeholder and one log line per path.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // Null instead of the placeholder.
    static std::shared_ptr<Sprite> TryLoad(const std::string& path);
    // Whether a sprite file is there, without reading or drawing it (catalogues check their pictures
    // at start-up; a broken file still gives the placeholder and its log line on first use).
    static bool Exists(const std::string& path);
    // Paths of every sprite directly in a folder, sorted ("Flags" -> "Flags/at", "Flags/cz", ...).
    static std::vector<std::string> List(const std::string& folder);
    // Sprites made in code join the library under a path.
    static void Register(const std::string& path, std::shared_ptr<Sprite> sprite);
    static std::shared_ptr<Sprite> Placeholder();

    // Pictures decoded from the sprite folder stay within this many bytes; past it the least
    // recently used are let go (a log line says so once) and decoded again when next asked for.
    static constexpr std::size_t kDefaultPictureBudget = std::size_t(256) << 20;
    static void SetPictureBudget(std::size_t bytes);
    static std::size_t decodedPictureBytes();
    // Of those, the ones nothing outside the library holds (the scene that showed them is gone) stay
    // within this many bytes, the most recently asked for first, so a scene come back to finds them;
    // ReleaseUnused (at a change of scene) lets the rest go.
    static constexpr std::size_t kDefaultUnusedPictureBudget = std::size_t(8) << 20;
    static void SetUnusedPictureBudget(std::size_t bytes);
    static void ReleaseUnused();
    // Builds a sprite from the text of a shape description; null (and a log line) when it is broken.
    static std::shared_ptr<Sprite> FromDescription(const std::string& json, const std::string& name);
};

}  // namespace engine
