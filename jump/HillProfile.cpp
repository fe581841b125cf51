#include "jump/HillProfile.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;
namespace Mathf = engine::Mathf;

namespace {

Vector2 Direction(float degreesBelowLevel) {
    float a = degreesBelowLevel * Mathf::Deg2Rad;
    return {std::cos(a), -std::sin(a)};
}

// The landing slope's angle at horizontal position u, in units of the K-point's horizontal
// distance: it steepens over the knoll, is steepest around K and then flattens towards HS.
float SlopeAngle(const HillProfileParameters& p, float u, float uHillSize) {
    if (u <= 0.85f) {
        float t = Mathf::SmoothStep(0, 1, u / 0.85f);
        return p.knollAngle + (p.steepestAngle - p.knollAngle) * t;
    }
    if (u <= 1.0f) return p.steepestAngle;
    float t = Mathf::Clamp01((u - 1.0f) / std::max(uHillSize - 1.0f, 0.01f));
    return p.steepestAngle + (p.hillSizeAngle - p.steepestAngle) * t;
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
    if (p.tableLength <= 0) p.tableLength = std::max(3.0f, 0.055f * k + 0.8f);
    if (p.inrunLength <= 0) p.inrunLength = 0.55f * k + 18;
    if (p.edgeHeight <= 0) p.edgeHeight = 0.02f * k + 0.4f;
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
    // The transition curve turns from the table's angle to the in-run's over about a fifth of K.
    float transition = 0.2f * k + 8;
    for (float s = step; s <= transition + step * 0.5f; s += step) {
        float angle = p.tableAngle + (p.inrunAngle - p.tableAngle) * Mathf::SmoothStep(0, 1, std::min(s, transition) / transition);
        upHill.push_back(point = point - Direction(angle) * step);
    }
    for (float s = step; s <= p.inrunLength + step * 0.5f; s += step) upHill.push_back(point = point - Direction(p.inrunAngle) * step);
    std::reverse(upHill.begin(), upHill.end());
    hill.inrun = upHill;
    hill.table.assign(upHill.end() - static_cast<long>(tableCount), upHill.end());
    // The bench a few metres below the top of the in-run, facing down it.
    hill.bench = AtDistance(std::vector<Vector2>(upHill.rbegin(), upHill.rend()), Vector2::Distance(upHill.front(), hill.edge) - 4);
    hill.bench.y += 0.05f;
    hill.benchAngle = -p.inrunAngle;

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
