// Development scenes: "TournamentStateButtonsPreview" (every state button and trophy on a lobby
// backdrop) and "TournamentInfoPanelPreview" (the info panel of a three-hill tournament).
#pragma once
namespace engine {
class GameObject;
}

namespace OnlineTournamentPreviews {
inline constexpr const char* kButtonsScene = "TournamentStateButtonsPreview";
inline constexpr const char* kInfoScene = "TournamentInfoPanelPreview";
// A canned friends room on its second hill, its summary over the menu backdrop.
inline constexpr const char* kRoomSummaryScene = "RoomSummaryPreview";
// The online folder's scenes and templates.
void Register();
engine::GameObject* ShowButtons();
engine::GameObject* ShowInfoPanel();
void ShowRoomSummary();
}  // namespace OnlineTournamentPreviews
