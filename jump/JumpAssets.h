// Where the jump reads its packaged text assets ("Hills/hills", "Judges", "JumperStatisticsData").
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace JumpAssets {

// The text of the packaged asset at a resource path ("Hills/hills" finds "Hills/hills.ini" or ".txt"), or
// nothing when there is none. Paths never leave the data folder.
std::optional<std::string> LoadText(const std::string& path);
// Resource paths of the sprites directly in a sprite folder ("Flags" -> "Flags/at", ...), sorted.
std::vector<std::string> ListSprites(const std::string& folder);
// The packaged data folder (the game sets it at start; tests point it at the source tree).
void SetDataRoot(std::string root);
const std::string& DataRoot();

}  // namespace JumpAssets
