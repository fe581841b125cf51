// The outline of a ski-jumping hill generated from a few parameters: in-run, take-off table,
// landing slope and out-run, in metres with the take-off edge at the origin and x down the hill.
#pragma once
#include <vector>

#include "engine/runtime/Math.h"

// Zero in a length, height, angle or fraction picks the value of the hill's size class.
struct HillProfileParameters {
    int constructionPoint = 120;
    int hillSize = 140;
    float inrunAngle = 35;       // degrees below level
    float tableAngle = 10.5f;    // degrees below level
    float knollAngle = 9;        // the landing slope just below the edge
    float steepestAngle = 0;     // the steep part between the knoll and K
    float kPointAngle = 0;       // at the K-point, after the slope has flattened
    float hillSizeAngle = 0;     // at the hill size, flattening towards the out-run
    // Where the steep part begins and ends, in units of the K-point's horizontal distance.
    float knollEnd = 0;
    float steepEnd = 0;
    // The straight in-run below the bench; the transition curve from it to the table.
    float inrunLength = 0;
    float transitionLength = 0;
    float tableLength = 0;
    float edgeHeight = 0;
    float outrunLength = 0;
    // The surface is sampled at most this far apart.
    float pointSpacing = 0.5f;
};

struct HillProfile {
    // Left to right: the start of the in-run down to the edge (layer "Najazd").
    std::vector<engine::Vector2> inrun;
    // The take-off table's surface, ending exactly at the edge (0, 0).
    std::vector<engine::Vector2> table;
    // The take-off zone: the in-run's last stretch before the edge, whose box times the take-off
    // (the ideal point lies a share of its width before the edge, and the rest is the late side).
    // Sized from the take-off speed, so the late side lasts as long on every hill.
    std::vector<engine::Vector2> takeOffZone;
    // m/s, the speed at the edge that the in-run's slope and friction give (the jumper reaches 0.85 of it).
    float takeOffSpeed = 0;
    // Left to right: the landing slope and the out-run (layer "Stok").
    std::vector<engine::Vector2> slopeSurface;
    // The surface plus one closing point below it, the lowest of all.
    std::vector<engine::Vector2> slopeOutline;
    engine::Vector2 edge;
    engine::Vector2 bench;
    float benchAngle = 0;
    engine::Vector2 crowd;
    // Where the slope's outline lies at the K-point and the hill size (straight distance from the edge).
    engine::Vector2 kPoint;
    engine::Vector2 hillSizePoint;

    static HillProfile Generate(const HillProfileParameters& parameters);
};
