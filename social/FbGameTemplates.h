// The friends-games screen's templates (the screen, a tile, an avatar) and the development scene
// "FriendsGamesPreview": canned rooms in every look of a tile.
#pragma once

namespace FbGameTemplates {
inline constexpr const char* kPreviewScene = "FriendsGamesPreview";
void Register();
}  // namespace FbGameTemplates
