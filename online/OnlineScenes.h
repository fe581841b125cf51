// The scenes and templates of online play, and its development previews.
#pragma once

namespace OnlineScenes {
inline constexpr const char* kSummaryPreview = "OnlineSummaryPreview";
inline constexpr const char* kFriendsTurnPreview = "NetworkGameRoomFriendsPreview";
inline constexpr const char* kTournamentTurnPreview = "NetworkGameRoomOnlineTournamentsPreview";
void Register();
}  // namespace OnlineScenes
