// The quick-game lobby's templates (its canvas carries the lobby controller) and the development
// scene "QuickGameLobbyPreview": three players, the hills drawn, the start countdown running.
#pragma once

namespace QuickGameTemplates {
inline constexpr const char* kPreviewScene = "QuickGameLobbyPreview";
void Register();
}  // namespace QuickGameTemplates
