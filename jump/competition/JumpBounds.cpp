/*
 * Computes a jump's ceilings without any state: hill size 100 gives 130 m, and even a very short
 * jump keeps the full note sum as its ceiling.
 */
#include "jump/competition/JumpBounds.h"

#include <algorithm>

#include "jump/competition/CalculateKPoints.h"
#include "jump/competition/CalculateNotes.h"

namespace JumpBounds {

float MaximumDistance(int hillSize) { return static_cast<float>(hillSize) * 1.3f; }

float MaximumPoints(int hillSize, int pointK, float distance) {
    float distancePoints = std::max(0.0f, CalculateKPoints::getKPoints(hillSize, pointK, distance));
    return distancePoints + CalculateNotes::kMaxNote * CalculateNotes::kCountedNotes;
}

}  // namespace JumpBounds
