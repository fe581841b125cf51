// When a scripted player asks for the landing, frame by frame through a flight: on the way down, so
// that the next frame (which reads the fingers) finds the jumper at the target height or within a
// metre below it; a flight that never rises a metre above the target as soon as it comes down from
// its top; and, about to touch the ground, whatever the height.
#pragma once
#include <optional>

class LandingTiming {
  public:
    // The middle of a new jumper's telemark band (3 to 5 m along its down; the jumper statistics).
    static constexpr float kTelemarkMiddle = 4;

    explicit LandingTiming(float targetHeight = kTelemarkMiddle) : target_(targetHeight) {}
    // One frame of flight: the height along the body's down (none: no ground within reach) and the
    // frame's duration. True in the frame the two fingers should come down.
    bool Due(std::optional<float> height, double frameTime);

  private:
    float target_;
    std::optional<float> previous_;
    float top_ = 0;
    double airTime_ = 0;
};
