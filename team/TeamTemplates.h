// Team mode's part of the game: the menu's team section, the editor and picker templates and the
// development scenes that show them.
#pragma once

namespace TeamTemplates {
inline constexpr const char* kEditorPreview = "TeamEditorPreview";
inline constexpr const char* kLockedPreview = "TeamLockedPreview";
inline constexpr const char* kSectionPreview = "TeamSectionPreview";

void Register();
}  // namespace TeamTemplates
