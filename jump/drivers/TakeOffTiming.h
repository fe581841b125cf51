// When a scripted player's take-off press comes, stamped with its moment as a platform's touch is
// (the take-off is judged where the jumper was then): the moment the jumper reaches the ideal point,
// foreseen from its place and speed each frame until it has, and an offset from it.
#pragma once
#include <algorithm>
#include <optional>

#include "engine/scene/Engine.h"

class TakeOffTiming {
  public:
    // One frame of the in-run: the jumper at x with speed vx, `point` the ideal point. The press's
    // moment, `offset` seconds from the jumper's reaching the point, once it falls at or before
    // `horizon` (game time); none before.
    std::optional<double> PressAt(float point, float x, float vx, double offset, double horizon) {
        // Half a centimetre short: the pinning moves the jumper by millimetres the foresight misses.
        float aim = point - 0.005f;
        if (x < aim) moment_ = engine::Time::fixedTime() + (aim - x) / std::max(vx, 0.1f);
        if (moment_ < 0 || moment_ + offset > horizon) return std::nullopt;
        return moment_ + offset;
    }

  private:
    double moment_ = -1;
};
