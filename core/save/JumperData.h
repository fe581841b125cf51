// One jumper's worn skins, equipment and skill levels and progress: the player's own and each team member's.
#pragma once
#include "engine/io/Json.h"

struct JumperData {
    int head = 1;
    int torso = 1;
    int foot = 1;
    int trail = 0;  // 0: no trail
    int skiesLevel = 0;
    int goggleLevel = 0;
    int helmetLevel = 0;
    int glovesLevel = 0;
    int skiSuitLevel = 0;
    int bootsLevel = 0;
    int characterLevel = 1;
    int currentExp = 0;
    int difficultyLevel = 0;
    int unusedPoints = 1;
    int jumpLevel = 0;
    int flightLevel = 0;
    int landingLevel = 0;
    int styleLevel = 0;
    int luckyWindLevel = 0;
    int negotiationsLevel = 0;
    float travelDistance = 0;

    void unlockNextLevel();
    // The sum of the six equipment and the six skill levels.
    int getPlayerLevelMultiplayer() const;
};
ENGINE_JSON_RECORD(JumperData, head, torso, foot, trail, skiesLevel, goggleLevel, helmetLevel, glovesLevel, skiSuitLevel, bootsLevel, characterLevel, currentExp, difficultyLevel, unusedPoints, jumpLevel, flightLevel, landingLevel, styleLevel, luckyWindLevel, negotiationsLevel, travelDistance)
