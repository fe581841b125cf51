// Where the jump reads its packaged text assets ("Hills/hills", "Judges", "JumperStatisticsData").
#pragma once
#include <optional>
#include <string>

namespace JumpAssets {

// The text of the packaged asset at a resource path (with or without its file extension), or
// nothing when there is none. Paths never leave the data folder.
std::optional<std::string> LoadText(const std::string& path);
// The packaged data folder (the game sets it at start; tests point it at the source tree).
void SetDataRoot(std::string root);

}  // namespace JumpAssets
