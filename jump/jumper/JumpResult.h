// What the jumper reports when a jump is over: the one hand-over from the jumper to the scene.
#pragma once

#include "jump/jumper/LandType.h"

struct JumpResult {
    float distance = 0;  // metres in half-metre steps; 0 short of the hill's end
    float jumpStrength = 0;
    float jumpQuality = 0;  // how steady the flight was
    LandType landType = LandType::Landfall;
    float landingQuality = 0;  // 0..1; 1 for a touchdown on the slope without a landing
};
