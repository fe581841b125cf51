/*
 * Maps a time fraction to an eased fraction for each curve in the enum, and converts curves to and
 * from their names. The power, elastic and bounce families share small helpers written for one
 * direction; the other directions come from mirroring, 1 - f(1 - t), and from joining two
 * half-size copies at t = 0.5. Nothing clamps t, so callers keep it within 0 to 1.
 */
#include "engine/anim/Ease.h"

#include <array>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
// Sets how far the back curves overshoot: with this value, about 10% of the range.
constexpr float kBack = 1.70158f;

// Four parabolas of the same steepness. 7.5625 is 2.75 squared, so the first reaches 1 at t =
// 1/2.75; the others are re-centred and raised so that they also meet at 1. For t = 0.5 the second
// applies: t becomes about -0.045, giving 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Amplitude 1, period 0.3 of the duration (0.45 for in-out).
float InElastic(float t, float period) {
    // The formula gives about -0.0005 at t = 0, so the ends are returned exactly.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A quarter-period shift puts the sine at -1 as t reaches 1, so the curve arrives at 1 on a
    // peak.
    float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
// With n = 2, t = 0.25 gives 0.5 squared / 2 = 0.125, and t = 0.75 gives the mirrored 0.875.
float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2 * t, n) / 2 : 1 - Pow(2 - 2 * t, n) / 2;
}

// Must stay in the enum's order and length, because EaseName and EaseFromName cast between index
// and enum value.
constexpr std::array<std::string_view, 31> kNames = {
    "linear",
    "easeInQuad", "easeOutQuad", "easeInOutQuad",
    "easeInCubic", "easeOutCubic", "easeInOutCubic",
    "easeInQuart", "easeOutQuart", "easeInOutQuart",
    "easeInQuint", "easeOutQuint", "easeInOutQuint",
    "easeInSine", "easeOutSine", "easeInOutSine",
    "easeInExpo", "easeOutExpo", "easeInOutExpo",
    "easeInCirc", "easeOutCirc", "easeInOutCirc",
    "easeInBack", "easeOutBack", "easeInOutBack",
    "easeInElastic", "easeOutElastic", "easeInOutElastic",
    "easeInBounce", "easeOutBounce", "easeInOutBounce",
};
}  // namespace

float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::linear: return t;
        case Ease::easeInQuad: return InPow(t, 2);
        case Ease::easeOutQuad: return OutPow(t, 2);
        case Ease::easeInOutQuad: return InOutPow(t, 2);
        case Ease::easeInCubic: return InPow(t, 3);
        case Ease::easeOutCubic: return OutPow(t, 3);
        case Ease::easeInOutCubic: return InOutPow(t, 3);
        case Ease::easeInQuart: return InPow(t, 4);
        case Ease::easeOutQuart: return OutPow(t, 4);
        case Ease::easeInOutQuart: return InOutPow(t, 4);
        case Ease::easeInQuint: return InPow(t, 5);
        case Ease::easeOutQuint: return OutPow(t, 5);
        case Ease::easeInOutQuint: return InOutPow(t, 5);
        case Ease::easeInSine: return 1 - std::cos(t * kPi / 2);
        case Ease::easeOutSine: return std::sin(t * kPi / 2);
        case Ease::easeInOutSine: return (1 - std::cos(t * kPi)) / 2;
        // The expo curves are the plain exponentials: they start or end 1/1024 off their ends.
        case Ease::easeInExpo: return std::pow(2.0f, 10 * (t - 1));
        case Ease::easeOutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::easeInOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : 1 - std::pow(2.0f, -20 * t + 10) / 2;
        // The max keeps rounding, or a t slightly past 1, from handing sqrt a negative number and
        // producing NaN.
        case Ease::easeInCirc: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::easeOutCirc: return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::easeInOutCirc:
            return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                            : (std::sqrt(std::max(0.0f, 1 - (2 - 2 * t) * (2 - 2 * t))) + 1) / 2;
        case Ease::easeInBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::easeOutBack: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::easeInOutBack: {
            // Each half is drawn at half height, which would halve the overshoot; the larger
            // factor brings it back to about 10%.
            float s = kBack * 1.525f;
            float u = 2 * t;
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::easeInElastic: return InElastic(t, 0.3f);
        case Ease::easeOutElastic: return 1 - InElastic(1 - t, 0.3f);
        case Ease::easeInOutElastic:
            return t < 0.5f ? InElastic(2 * t, 0.45f) / 2 : 1 - InElastic(2 - 2 * t, 0.45f) / 2;
        case Ease::easeInBounce: return 1 - OutBounce(1 - t);
        case Ease::easeOutBounce: return OutBounce(t);
        // At t = 0.25 the first half takes OutBounce(0.5) = 0.765625 and returns (1 - 0.765625) /
        // 2, about 0.117.
        case Ease::easeInOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only for a value outside the enum, which then behaves as linear.
    return t;
}

// The end is not forced: easeOutExpo from 0 to 10 gives about 9.99 at t = 1.
float EaseLerp(Ease ease, float start, float end, float t) { return start + (end - start) * EaseValue(ease, t); }

std::string_view EaseName(Ease ease) { return kNames[static_cast<size_t>(ease)]; }

// The match is exact and case-sensitive.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine
