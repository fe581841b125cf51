// The competition modes a GameInfo can run.
#pragma once

enum class GameType : int {
    SINGLEPLAYER = 0,
    HOTSEAT = 1,
    PRACTICE_MODE = 2,
    TOURNAMENT = 3,
    FAST_GAME = 4,
    FRIENDS_GAME = 5,
    ONLINE_TOURNAMENT = 6,
    TEAM_MODE = 7,
};
