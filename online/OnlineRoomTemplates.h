// The pieces the online jump room adds to the jump scene: the jump-time badge and the end-of-time panel.
#pragma once

namespace OnlineRoomTemplates {
inline constexpr const char* kCountdownBadge = "Online/UI_LeftTimeToJump";
inline constexpr const char* kTimeUpPanel = "Online/UI_EndTimeForJump";
void Register();
}  // namespace OnlineRoomTemplates
