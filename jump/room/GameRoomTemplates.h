// The object templates of the jump scene's displays: the game canvas with its banners and bars,
// the pause panel, the jump summary, a stand-in series summary and the two bad-jump pop-ups.
#pragma once

namespace GameRoomTemplates {

void Register();

}  // namespace GameRoomTemplates
