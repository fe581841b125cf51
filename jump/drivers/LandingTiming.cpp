#include "jump/drivers/LandingTiming.h"

#include <algorithm>

namespace {
// Sinking towards the ground faster than this (m/s), the body is coming down: not a rounding
// wobble of the height, and, when faster still, not the dip just past the edge either.
constexpr float kSinking = 0.5f;
constexpr float kClosingIn = 3;
// The landing is allowed this long after the take-off.
constexpr double kControlTime = 0.3;
constexpr float kAboutToTouch = 2.5f;
}  // namespace

bool LandingTiming::Due(std::optional<float> height, double frameTime) {
    airTime_ += frameTime;
    bool due = false;
    if (height && previous_) {
        float sink = (*previous_ - *height) / static_cast<float>(std::max(frameTime, 1e-3));
        float next = *height - (*previous_ - *height);
        bool risen = top_ > target_ + 1;
        bool allowed = airTime_ >= kControlTime;
        if (sink > kClosingIn && risen)
            due = next <= target_ && next >= target_ - 1;
        else if (sink > kClosingIn && allowed)
            due = next <= target_;
        due = due || (sink > kSinking && allowed && next < kAboutToTouch);
    }
    if (height) top_ = std::max(top_, *height);
    previous_ = height;
    return due;
}
