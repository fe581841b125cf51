// The state of one second-by-second countdown: where its status text and its count are shown and
// the seconds left, which the owner may correct while it runs.
#pragma once
#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

struct TimerMultiplayerData {
    TimerMultiplayerData(engine::Text* textObject_, engine::Text* timerObject_, std::string prefix_,
                         float startingTime, std::string suffix_)
        : textObject(textObject_),
          timerObject(timerObject_),
          actualTime(startingTime),
          prefix(std::move(prefix_)),
          suffix(std::move(suffix_)) {}

    engine::Ref<engine::Text> textObject;  // may be absent
    engine::Ref<engine::Text> timerObject;
    float actualTime = 0;
    std::string prefix;
    std::string suffix;
};
