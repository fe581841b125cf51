// Runs one status countdown at a time in one-second steps of game time, down to a floor that it
// then keeps showing; the online rooms start, correct and replace it as the server moves on.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "online/TimerMultiplayerData.h"

class TimerMultiplayer : public engine::Component {
  public:
    // Stops the countdown that runs, writes the prefix and starts counting from startingTime.
    std::shared_ptr<TimerMultiplayerData> addTextToUpdate(engine::Text* textObject, engine::Text* timerObject,
                                                          const std::string& prefix, float startingTime,
                                                          const std::string& suffix, float downTo);
    // The texts keep what they show.
    void stopTimer();
    engine::Routine UpdateTimer(std::shared_ptr<TimerMultiplayerData> data, float downTo);
    // The whole seconds, truncated toward zero, followed by the suffix.
    virtual std::string formatTime(float time, const std::string& suffix) const;

    float timeToWaitToUpdate = 1;

  private:
    engine::RoutineId running_ = 0;
};
