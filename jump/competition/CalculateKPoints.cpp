/*
 * Converts a jump length into distance points and a score back into a length. The hill size
 * selects a class, and the class with the K-point selects the points per metre. A jump exactly to
 * K earns the base points, and the metre value is added or taken away for the difference. The
 * functions are static and keep no state.
 */
#include "jump/competition/CalculateKPoints.h"

#include "engine/runtime/Math.h"

namespace {
// Points are shown with one decimal; a single-precision sum like 71.70001 must not show its noise.
float ToOneDecimal(float value) { return static_cast<float>(engine::Mathf::RoundHalfEven(value, 1)); }
}  // namespace

float CalculateKPoints::smallHill(int pointK) {
    if (pointK < 26) return 4.8f;
    if (pointK <= 30) return 4.4f;
    if (pointK <= 34) return 4.0f;
    if (pointK <= 39) return 3.6f;
    return 3.2f;
}

float CalculateKPoints::mediumHill(int pointK) {
    if (pointK < 50) return 3.2f;
    if (pointK <= 59) return 2.8f;
    if (pointK <= 69) return 2.4f;
    return 2.2f;
}

float CalculateKPoints::normalHill(int pointK) { return pointK < 80 ? 2.2f : 2.0f; }
float CalculateKPoints::bigHill(int) { return 1.8f; }
float CalculateKPoints::mammothHill(int) { return 1.2f; }

float CalculateKPoints::getPointsPerMeter(int hillSize, int pointK) {
    // Tested from the largest class down, so each line needs only its lower bound; reordering them
    // would misplace big hills.
    if (hillSize >= 185) return mammothHill(pointK);
    if (hillSize >= 110) return bigHill(pointK);
    if (hillSize >= 85) return normalHill(pointK);
    if (hillSize >= 50) return mediumHill(pointK);
    if (hillSize >= 20) return smallHill(pointK);
    return 0;
}

float CalculateKPoints::basePoints(int pointK) { return pointK > 170 ? 120.0f : 60.0f; }

float CalculateKPoints::calcPointsPerMeter(float pointsPerMeter, int pointK, float jumpLength) {
    // For K 120 at 1.8 per metre, 125.5 m gives 60 + 5.5 * 1.8 = 69.9. Nothing limits the result
    // here, so very short jumps go negative.
    float points = basePoints(pointK) + (jumpLength - static_cast<float>(pointK)) * pointsPerMeter;
    return ToOneDecimal(points);
}

float CalculateKPoints::getKPoints(int hillSize, int pointK, float jumpLength) {
    return calcPointsPerMeter(getPointsPerMeter(hillSize, pointK), pointK, jumpLength);
}

float CalculateKPoints::getJumpLengthFromPoints(int hillSize, int pointK, float score) {
    float perMeter = getPointsPerMeter(hillSize, pointK);
    // A hill below every class has no metre value; the K-point is the only sensible answer there.
    if (perMeter == 0) return static_cast<float>(pointK) + 1.0f;
    // On that same hill 69.9 points give 120 + 5.5 + 1 = 126.5 m.
    float length = static_cast<float>(pointK) + (score - basePoints(pointK)) / perMeter + 1.0f;
    return ToOneDecimal(length);
}
