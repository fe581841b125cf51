// One jump of a player in an online room: series, hill, distance and the points as text.
#pragma once
#include <string>

#include "engine/io/Json.h"

struct NetworkMove {
    int roundId = -1;
    int hillId = -1;
    float distance = 0;
    std::string score = "0.0";

    // The points: written with exactly one decimal, read back from that text (0 when unreadable).
    float Score() const;
    void SetScore(float value);
    std::string ToString() const;
};
ENGINE_JSON_RECORD(NetworkMove, roundId, hillId, distance, score)
