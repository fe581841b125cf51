/*
 * Converts a jump's points between a float and the text in score, and formats the move for
 * printing; unreadable text counts as 0 points.
 */
#include "core/server/NetworkMove.h"

#include "engine/runtime/Culture.h"

float NetworkMove::Score() const { return engine::Culture::ParseFloat(score).value_or(0.0f); }

void NetworkMove::SetScore(float value) { score = engine::Culture::FloatToString(value, 1); }

std::string NetworkMove::ToString() const {
    return "[NetworkMove: roundId=" + std::to_string(roundId) + ", hillId=" + std::to_string(hillId) +
           ", distance=" + engine::Culture::FloatToString(distance) + ", score=" + score + "]";
}
