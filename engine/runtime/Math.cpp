/*
 * Implements the vector and scalar helpers that are not inline in the header. The angle functions
 * build on each other: Repeat wraps a value, DeltaAngle uses it to find the shorter turn, and
 * LerpAngle and MoveTowardsAngle follow that turn.
 */
#include "engine/runtime/Math.h"

namespace engine {

float Vector2::SignedAngle(Vector2 a, Vector2 b) {
    // Cross product against dot product, so neither vector needs unit length: (1, 0) to (0, 1)
    // gives atan2(1, 0), which is 90 degrees.
    return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * Mathf::Rad2Deg;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float dist = d.magnitude();
    // The zero test matters for a negative maxDelta, where the first test fails and the division
    // below would be by zero.
    if (dist <= maxDelta || dist == 0) return target;
    return current + d / dist * maxDelta;
}

namespace Mathf {

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    if (length == 0) return 0;
    // floor makes negative values wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
    // clamp catches float error at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // Turns the long way into the short one: from 10 to 350 the wrapped difference is 340, which
    // becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d, not target, so the result may leave 0 to 360: 350 towards 20 by 15
    // gives 365.
    return MoveTowards(current, current + d, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve 3t² - 2t³ is flat at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
    // The tolerance is relative, a millionth of the larger value, with a tiny floor so that two
    // zeros still pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

float Round(float v) { return std::nearbyint(v); }  // default rounding mode is to-nearest-even
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

int RoundToIntSaturated(double v) {
    if (std::isnan(v)) return 0;
    double r = std::nearbyint(v);
    // Checked before the cast, since converting a double outside the range of int is undefined.
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

double RoundAwayFromZero(double v, int digits) {
    double scale = std::pow(10.0, digits);
    double scaled = v * scale;
    // Pull values like 2.4999999 (from 0.1-steps) back onto the half before rounding.
    double r = std::round(scaled);
    if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) < 1e-9) r = std::trunc(scaled) + (scaled < 0 ? -1 : 1);
    return r / scale;
}

double RoundHalfEven(double v, int digits) {
    double scale = std::pow(10.0, digits);
    double scaled = v * scale;
    double fl = std::floor(scaled);
    double frac = scaled - fl;
    double r;
    // For a half, the even one of the two neighbours wins: 2.5 has floor 2 and stays 2, while -2.5
    // has floor -3 and goes to -2.
    if (std::fabs(frac - 0.5) < 1e-9)
        r = std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
    else
        r = std::round(scaled);
    return r / scale;
}

}  // namespace Mathf
}  // namespace engine
