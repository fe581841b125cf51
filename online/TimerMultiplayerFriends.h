// The countdown that writes clock times, for long waits such as the turns of friends games.
#pragma once
#include "online/TimerMultiplayer.h"

class TimerMultiplayerFriends : public TimerMultiplayer {
  public:
    // "h:mm:ss" from an hour on (a day or more shows its total hours), "m:ss" from a minute on,
    // else the seconds followed by the suffix.
    std::string formatTime(float time, const std::string& suffix) const override;
};
