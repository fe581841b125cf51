// The standard set of easing curves, by the names scenes and data use.
#pragma once
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    linear,
    easeInQuad, easeOutQuad, easeInOutQuad,
    easeInCubic, easeOutCubic, easeInOutCubic,
    easeInQuart, easeOutQuart, easeInOutQuart,
    easeInQuint, easeOutQuint, easeInOutQuint,
    easeInSine, easeOutSine, easeInOutSine,
    easeInExpo, easeOutExpo, easeInOutExpo,
    easeInCirc, easeOutCirc, easeInOutCirc,
    easeInBack, easeOutBack, easeInOutBack,
    easeInElastic, easeOutElastic, easeInOutElastic,
    easeInBounce, easeOutBounce, easeInOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::easeOutExpo;

// The eased fraction at t in [0, 1]: 0 at the start, 1 at the end for most curves. Back and
// elastic overshoot; easeOutExpo ends at 1023/1024 (tweens deliver their end value anyway).
float EaseValue(Ease ease, float t);
// start + (end - start) x EaseValue(ease, t).
float EaseLerp(Ease ease, float start, float end, float t);

std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
