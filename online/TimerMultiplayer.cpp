/*
 * One coroutine drives the shown count, and the shared data block links it to the caller, who gets
 * the same block back. The loop reads the remaining time anew after each wait, so a corrected
 * value shows on the next step. Subclasses change only how the number is written.
 */
#include "online/TimerMultiplayer.h"

#include <cmath>

#include "online/TimerMultiplayerFriends.h"

std::shared_ptr<TimerMultiplayerData> TimerMultiplayer::addTextToUpdate(
    engine::Text* textObject, engine::Text* timerObject, const std::string& prefix, float startingTime,
    const std::string& suffix, float downTo) {
    // The old countdown must end first, or two loops could write to the same texts.
    stopTimer();
    auto data = std::make_shared<TimerMultiplayerData>(textObject, timerObject, prefix, startingTime, suffix);
    running_ = StartCoroutine(UpdateTimer(data, downTo));
    return data;
}

void TimerMultiplayer::stopTimer() {
    if (running_ != 0) StopCoroutine(running_);
    running_ = 0;
}

engine::Routine TimerMultiplayer::UpdateTimer(std::shared_ptr<TimerMultiplayerData> data, float downTo) {
    if (engine::Text* text = data->textObject.get()) text->text = data->prefix;
    while (downTo < data->actualTime) {
        if (engine::Text* count = data->timerObject.get())
            count->text = formatTime(data->actualTime, data->suffix);
        co_await engine::WaitForSeconds(timeToWaitToUpdate);
        data->actualTime -= 1;
    }
    // Fractions can overshoot the floor: from 2.5 down to 0 the loop shows 2, 1, 0 and leaves at
    // -0.5, which is set back to 0 here.
    data->actualTime = downTo;
    if (engine::Text* count = data->timerObject.get()) count->text = formatTime(downTo, data->suffix);
}

std::string TimerMultiplayer::formatTime(float time, const std::string& suffix) const {
    return std::to_string(static_cast<long long>(std::trunc(time))) + suffix;
}

std::string TimerMultiplayerFriends::formatTime(float time, const std::string& suffix) const {
    // 3725 gives 1, 2 and 5, shown as "1:02:05"; 125 gives "2:05"; 45 gives "45" and the suffix.
    long long total = static_cast<long long>(std::trunc(time));
    long long hours = total / 3600;
    long long minutes = total / 60 % 60;
    long long seconds = total % 60;
    auto twoDigits = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    if (hours >= 1) return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
    if (minutes >= 1) return std::to_string(minutes) + ":" + twoDigits(seconds);
    return std::to_string(seconds) + suffix;
}
