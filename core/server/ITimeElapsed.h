// A timer that counts down on the server clock's real seconds; held weakly by the server clock.
#pragma once
#include "core/state/ListenerLife.h"

class ITimeElapsed : public virtual ListenerLife {
public:
    // May be negative after a resynchronisation when the frames ran ahead of the server.
    virtual void TimeElapsed(double seconds) = 0;
};
