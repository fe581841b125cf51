#include "jump/hill/HillProfile.h"

#include <algorithm>
#include <cmath>

#include "jump/hill/SkiHillController.h"

using engine::Vector2;
namespace Mathf = engine::Mathf;

namespace {

// What sets a hill's feel, by K-point; sizes between two rows take the values in between. A jump
// that is to end in a telemark needs 6 to 8 m of air under the jumper well before K: the knoll
// falls away steeply and early, and the slope flattens before K so the jumper comes down to it
// there. On the normal hills (K 70-110) the knoll steepens later and less, so the flight stays
// within 12 m of the slope. The take-off speed (the length of the straight in-run) rises with the
// size. Small hills cannot build that height from a steep slope alone in 20 m; their tables stand
// high above it.
struct SizeClass {
    float k, edgeHeight, steepestAngle, knollEnd, steepEnd, kPointAngle, inrunLength;
};
constexpr SizeClass sizeClasses[] = {
    {45, 1.5f, 37, 0.45f, 0.5f, 6, 42.0f},         {50, 1.5f, 37, 0.45f, 0.5f, 6, 45.0f},
    {60, 1.5f, 37, 0.45f, 0.5f, 9, 51.0f},         {70, 0.9f, 37.7f, 0.46f, 0.47f, 13, 56.0f},
    {80, 3.1f, 35.3f, 0.49f, 0.71f, 13.2f, 56.0f}, {90, 3.9f, 34.4f, 0.48f, 0.8f, 12.6f, 58.0f},
    {100, 4.3f, 36, 0.51f, 0.71f, 19.6f, 60.0f},   {110, 3.8f, 38.4f, 0.58f, 0.72f, 24, 62.0f},
    {130, 3.4f, 39.5f, 0.55f, 0.7f, 22, 62.0f},    {150, 3.0f, 40, 0.45f, 0.6f, 29, 63.0f},
    {168, 2.2f, 40, 0.45f, 0.6f, 29, 63.0f},
    {172, 2.2f, 40, 0.45f, 0.6f, 27, 70.0f},
    {200, 2.5f, 40, 0.45f, 0.6f, 27, 74.0f},
};

SizeClass ClassOf(float k) {
    const auto* first = std::begin(sizeClasses);
    const auto* last = std::end(sizeClasses) - 1;
    if (k <= first->k) return *first;
    if (k >= last->k) return *last;
    const auto* upper = std::find_if(first, last, [k](const SizeClass& c) { return c.k >= k; });
    const SizeClass& a = *(upper - 1);
    const SizeClass& b = *upper;
    float t = (k - a.k) / (b.k - a.k);
    auto lerp = [t](float x, float y) { return Mathf::Lerp(x, y, t); };
    return {k,
            lerp(a.edgeHeight, b.edgeHeight),
            lerp(a.steepestAngle, b.steepestAngle),
            lerp(a.knollEnd, b.knollEnd),
            lerp(a.steepEnd, b.steepEnd),
            lerp(a.kPointAngle, b.kPointAngle),
            lerp(a.inrunLength, b.inrunLength)};
}

// The start bench sits this far below the top of the in-run.
constexpr float benchBelowTop = 2;

// How long the ideal take-off point lies before the edge, at the in-run speed foreseen below: a late
// press within it still takes off with some strength, past the edge with none. The jumper rides at
// 0.85 of that speed on every hill, so the late side lasts 85 ms.
constexpr float lateSideSeconds = 0.1f;

// The speed at the edge that the in-run's pull alone gives from the bench on: 0.9 x 0.6 x g
// (sin + 0.1 cos) of its slope (the jumper's friction 0.1) per metre of x. The jumper's own falls
// short of it in the same share on every hill (the pinning each frame, the body's lag in the bends).
float InrunSpeed(const std::vector<Vector2>& inrun, Vector2 bench) {
    float vSquared = 0;
    for (size_t i = 1; i < inrun.size(); ++i) {
        if (inrun[i].x <= bench.x) continue;
        Vector2 a = inrun[i - 1], b = inrun[i];
        float dx = b.x - std::max(a.x, bench.x);
        float angle = std::atan2(a.y - b.y, b.x - a.x);
        vSquared += 2 * 0.9f * 0.6f * 9.81f * (std::sin(angle) + 0.1f * std::cos(angle)) * dx;
    }
    return std::sqrt(std::max(vSquared, 0.0f));
}

// The in-run's stretch of the given width before the edge, reaching level beyond its top when the
// in-run is shorter.
std::vector<Vector2> ZoneBefore(const std::vector<Vector2>& inrun, float width) {
    std::vector<Vector2> zone;
    for (size_t i = 0; i < inrun.size(); ++i) {
        if (inrun[i].x < -width) continue;
        if (zone.empty()) {
            if (i == 0)
                zone.push_back({-width, inrun[0].y});
            else
                zone.push_back(Vector2::Lerp(inrun[i - 1], inrun[i],
                                             (-width - inrun[i - 1].x) / (inrun[i].x - inrun[i - 1].x)));
        }
        zone.push_back(inrun[i]);
    }
    return zone;
}

Vector2 Direction(float degreesBelowLevel) {
    float a = degreesBelowLevel * Mathf::Deg2Rad;
    return {std::cos(a), -std::sin(a)};
}

// The landing slope's angle at horizontal position u, in units of the K-point's horizontal
// distance: it steepens over the knoll, holds its steepest, flattens towards K and again to HS.
float SlopeAngle(const HillProfileParameters& p, float u, float uHillSize) {
    if (u <= p.knollEnd) return Mathf::Lerp(p.knollAngle, p.steepestAngle, Mathf::SmoothStep(0, 1, u / p.knollEnd));
    if (u <= p.steepEnd) return p.steepestAngle;
    if (u <= 1.0f)
        return Mathf::Lerp(p.steepestAngle, p.kPointAngle, Mathf::SmoothStep(0, 1, (u - p.steepEnd) / (1.0f - p.steepEnd)));
    float t = Mathf::SmoothStep(0, 1, (u - 1.0f) / std::max(uHillSize - 1.0f, 0.01f));
    return Mathf::Lerp(p.kPointAngle, p.hillSizeAngle, t);
}

// Walks the landing slope from its foot below the edge, in steps of `step` metres along it, until
// the horizontal position passes uEnd K-distances; calls out(point, u) at every step.
template <class Out>
void WalkSlope(const HillProfileParameters& p, float edgeHeight, float kHorizontal, float uHillSize, float uEnd,
               float step, Out&& out) {
    Vector2 point{0, -edgeHeight};
    out(point, 0.0f);
    for (int guard = 0; guard < 100000; ++guard) {
        float u = point.x / kHorizontal;
        if (u >= uEnd) break;
        point += Direction(SlopeAngle(p, u, uHillSize)) * step;
        out(point, point.x / kHorizontal);
    }
}

// The point of a polyline at a straight distance from the origin, searching from its start.
Vector2 AtDistance(const std::vector<Vector2>& line, float distance) {
    for (size_t i = 1; i < line.size(); ++i) {
        float a = line[i - 1].magnitude(), b = line[i].magnitude();
        if (a <= distance && b >= distance && b > a) return Vector2::Lerp(line[i - 1], line[i], (distance - a) / (b - a));
    }
    return line.empty() ? Vector2{} : line.back();
}

}  // namespace

HillProfile HillProfile::Generate(const HillProfileParameters& in) {
    HillProfileParameters p = in;
    float k = static_cast<float>(std::max(p.constructionPoint, 10));
    float hs = static_cast<float>(std::max(p.hillSize, p.constructionPoint + 1));
    SizeClass size = ClassOf(k);
    if (p.tableLength <= 0) p.tableLength = std::max(3.0f, 0.055f * k + 0.8f);
    if (p.transitionLength <= 0) p.transitionLength = std::max(2.0f, 0.15f * k - 1);
    if (p.inrunLength <= 0) p.inrunLength = size.inrunLength;
    if (p.edgeHeight <= 0) p.edgeHeight = size.edgeHeight;
    if (p.steepestAngle <= 0) p.steepestAngle = size.steepestAngle;
    if (p.knollEnd <= 0) p.knollEnd = size.knollEnd;
    if (p.steepEnd <= 0) p.steepEnd = size.steepEnd;
    p.steepEnd = std::clamp(p.steepEnd, p.knollEnd, 0.95f);
    if (p.kPointAngle <= 0) p.kPointAngle = size.kPointAngle;
    if (p.hillSizeAngle <= 0) p.hillSizeAngle = std::max(5.0f, p.kPointAngle - 3);
    if (p.outrunLength <= 0) p.outrunLength = 0.45f * k + 45;
    float step = std::clamp(p.pointSpacing, 0.05f, 1.0f);

    HillProfile hill;
    hill.edge = {0, 0};

    // Take-off table and in-run, built backwards up the hill from the edge.
    std::vector<Vector2> upHill;
    Vector2 point = hill.edge;
    upHill.push_back(point);
    Vector2 back = -Direction(p.tableAngle);
    for (float s = step; s < p.tableLength + step * 0.5f; s += step) upHill.push_back(point = hill.edge + back * std::min(s, p.tableLength));
    size_t tableCount = upHill.size();
    float transition = p.transitionLength;
    for (float s = step; s <= transition + step * 0.5f; s += step) {
        float angle = p.tableAngle + (p.inrunAngle - p.tableAngle) * Mathf::SmoothStep(0, 1, std::min(s, transition) / transition);
        upHill.push_back(point = point - Direction(angle) * step);
    }
    // The straight part reaches a little above the bench.
    float straight = p.inrunLength + benchBelowTop;
    for (float s = step; s <= straight + step * 0.5f; s += step) upHill.push_back(point = point - Direction(p.inrunAngle) * step);
    Vector2 belowBench = upHill[upHill.size() - 1 - static_cast<size_t>(std::lround(benchBelowTop / step))];
    std::reverse(upHill.begin(), upHill.end());
    hill.inrun = upHill;
    hill.table.assign(upHill.end() - static_cast<long>(tableCount), upHill.end());
    // The bench near the top of the in-run, facing down it.
    hill.bench = belowBench;
    hill.bench.y += 0.05f;
    hill.benchAngle = -p.inrunAngle;
    hill.takeOffSpeed = InrunSpeed(hill.inrun, hill.bench);
    hill.takeOffZone = ZoneBefore(
        hill.inrun, hill.takeOffSpeed * lateSideSeconds / (SkiHillController::kPercentOnPerfectJump / 100));

    // Landing slope: find the horizontal reach of K so that the straight distance to it is K.
    float kHorizontal = k * std::cos(32 * Mathf::Deg2Rad);
    float uHillSize = 1.2f;
    for (int iteration = 0; iteration < 30; ++iteration) {
        Vector2 atK;
        WalkSlope(p, p.edgeHeight, kHorizontal, uHillSize, 1.0f, 0.05f, [&](Vector2 q, float) { atK = q; });
        Vector2 atHs;
        bool found = false;
        WalkSlope(p, p.edgeHeight, kHorizontal, uHillSize, 3.0f, 0.05f, [&](Vector2 q, float) {
            if (!found && q.magnitude() >= hs) atHs = q, found = true;
        });
        kHorizontal *= k / atK.magnitude();
        if (found) uHillSize = std::max(1.01f, atHs.x / kHorizontal);
    }

    // Sample the slope down to HS, then bend into the out-run and run flat to the crowd.
    std::vector<Vector2> surface;
    WalkSlope(p, p.edgeHeight, kHorizontal, uHillSize, uHillSize, step, [&](Vector2 q, float) { surface.push_back(q); });
    float angle = p.hillSizeAngle;
    float bend = 0.35f * k + 15;
    float perStep = p.hillSizeAngle * step / bend;
    point = surface.back();
    while (angle > 0) {
        angle = std::max(0.0f, angle - perStep);
        surface.push_back(point = point + Direction(angle) * step);
    }
    for (float s = step; s <= p.outrunLength + step * 0.5f; s += step) surface.push_back(point = point + Vector2{step, 0});
    hill.slopeSurface = surface;
    hill.crowd = {surface.back().x - 8, surface.back().y};

    hill.slopeOutline = surface;
    float lowest = surface.back().y;
    for (Vector2 q : surface) lowest = std::min(lowest, q.y);
    hill.slopeOutline.push_back({surface.front().x, lowest - 10});

    hill.kPoint = AtDistance(surface, k);
    hill.hillSizePoint = AtDistance(surface, hs);
    return hill;
}
