/*
 * Turns the take-off table's box and the slope's outline into answers about jumps. Awake finds the
 * parts that the other methods rely on. A take-off position is rated by its horizontal distance
 * from the ideal point, with a different scale on each side. A jump distance is placed on the
 * slope by bracketing it between two outline points and stepping from the nearer towards the
 * farther.
 */
#include "jump/hill/SkiHillController.h"

#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"

using engine::Vector2;
using engine::Vector3;

void SkiHillController::Awake() {
    skiHillEnd = engine::FindObjectOfType<SkiHillEnd>();
    slope = engine::FindObjectOfType<Slope>();
    meshRenderer = GetComponent<TakeOffTable>();
}

engine::Rect SkiHillController::TableBox() const {
    if (TakeOffTable* table = meshRenderer.get())
        if (auto box = table->bounds()) return *box;
    // A missing table or missing bounds gives an empty box.
    return {};
}

Vector2 SkiHillController::getSlopPerfectPoint() const {
    engine::Rect box = TableBox();
    Vector2 c = box.center(), s = box.size();
    // Measured back from the right edge: a zone from x 0 to 10 with 4 percent gives 9.6.
    return {c.x + s.x * 0.5f - s.x * percentOnPerfectJump / 100.0f, c.y};
}

Vector2 SkiHillController::getEndOfSlopPosition() const {
    engine::Rect box = TableBox();
    return {box.center().x + box.size().x * 0.5f, box.center().y};
}

float SkiHillController::getJumpRatioFromPosition(Vector2 position) const {
    if (!meshRenderer) return minimalForce;
    Vector2 perfect = getSlopPerfectPoint();
    // A position exactly on the ideal point takes the left branch and scores 1.
    float r = position.x > perfect.x ? getRatioOnRight(position, perfect) : getRatioOnLeft(position, perfect);
    return engine::Mathf::Clamp(r, 0.0f, 1.0f);
}

float SkiHillController::getRatioOnRight(Vector2 position, Vector2 perfectJump) const {
    float dx = std::fabs(position.x - perfectJump.x);
    float span = std::fabs(getEndOfSlopPosition().x - perfectJump.x);
    if (dx > span) return 0;
    // With the default minimum of 0.5 this yields 0.25 to 0.5 up to the edge, and 0 past it.
    return std::max(1 - dx / span, minimalForce) * 0.5f;
}

float SkiHillController::getRatioOnLeft(Vector2 position, Vector2 perfectJump) const {
    float dx = std::fabs(position.x - perfectJump.x);
    // The span reduces to the size of leftDistanceOfJump; at the default 1, half a unit early
    // gives 0.75.
    float span = std::fabs(perfectJump.x - leftDistanceOfJump - perfectJump.x);
    if (dx > span) return minimalForce;
    return engine::Mathf::Clamp((1 - dx / span) * 0.5f + 0.5f, minimalForce, 1.0f);
}

std::vector<Vector2> SkiHillController::getSlopPolygonPoints() const {
    std::vector<Vector2> points = slope ? slope->points : std::vector<Vector2>();
    if (points.empty()) return points;
    // The lowest outline point is left out so that it cannot serve as a bracket; on a tie the
    // first one goes.
    size_t lowest = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i].y < points[lowest].y) lowest = i;
    points.erase(points.begin() + static_cast<long>(lowest));
    return points;
}

std::vector<float> SkiHillController::CalculatePointsDistances(const std::vector<Vector2>& points, Vector2 basePosition,
                                                               float kDistance) {
    std::vector<float> distances;
    // Negative means short of the wanted distance, positive means beyond it.
    for (Vector2 p : points) distances.push_back(Vector2::Distance(p, basePosition) - kDistance);
    return distances;
}

Vector2 SkiHillController::GetNearestPosition(Vector2 smallerPosition, Vector2 biggerPosition, Vector2 basePosition,
                                              float kPoint) {
    Vector2 candidate = smallerPosition;
    float previous = std::numeric_limits<float>::max();
    for (int i = 0; i < 20; ++i) {
        float error = std::fabs(Vector2::Distance(candidate, basePosition) - kPoint);
        if (error >= previous) break;
        // Each step covers a tenth of the remaining gap, so from 90 towards 110 it goes to 92,
        // then 93.8. The loop ends once the error stops shrinking.
        candidate = Vector2::LerpUnclamped(candidate, biggerPosition, 0.1f);
        previous = error;
    }
    return candidate;
}

Vector3 SkiHillController::CalculatePositionOnSlopeDistance(float distance) const {
    if (!slope || !skiHillEnd || slope->points.empty()) return offSlope;
    engine::Transform* slopeTransform = slope->transform();
    // The edge is brought into the slope's local space, where the outline points are stored.
    Vector2 base = slopeTransform->InverseTransformPoint(skiHillEnd->transform()->position());
    std::vector<Vector2> points = getSlopPolygonPoints();
    std::vector<float> d = CalculatePointsDistances(points, base, distance);
    int farther = -1, nearer = -1;
    for (size_t i = 0; i < d.size(); ++i) {
        // Keeps the closest point on each side: for 100, points at 80, 95 and 110 give 95 as
        // nearer and 110 as farther.
        if (d[i] > 0 && (farther < 0 || d[i] < d[farther])) farther = static_cast<int>(i);
        if (d[i] < 0 && (nearer < 0 || d[i] > d[nearer])) nearer = static_cast<int>(i);
    }
    // Without a point on both sides the distance cannot be bracketed.
    if (farther < 0 || nearer < 0) return offSlope;
    Vector2 local = GetNearestPosition(points[nearer], points[farther], base, distance);
    Vector3 world = slopeTransform->TransformPoint(Vector3(local.x, local.y, 0));
    return {world.x, world.y, slopeTransform->position().z - 0.01f};
}
