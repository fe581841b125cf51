// One jumper's worn skins, equipment and skill levels and progress: the player's own and each team member's.
#pragma once
#include "core/JsonDecoder.h"

// The initial values are also what a loaded save gets for a missing or mistyped key, so changing
// one changes how older saves read.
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
    // Written through FloatValue, so 0.1f stands in the JSON as 0.1 without the digits a plain
    // widening to double would add.
    float travelDistance = 0;

    void unlockNextLevel();
    // The sum of the six equipment and the six skill levels.
    int getPlayerLevelMultiplayer() const;

    // Self is deduced as const for writing and non-const for reading, so this one list serves both
    // directions. A field left out here is neither saved nor loaded and falls back to its initial
    // value on the next run.
    template <class Self, class V>
    static void Visit(Self& r, V&& f) {
        f("head", r.head);
        f("torso", r.torso);
        f("foot", r.foot);
        f("trail", r.trail);
        f("skiesLevel", r.skiesLevel);
        f("goggleLevel", r.goggleLevel);
        f("helmetLevel", r.helmetLevel);
        f("glovesLevel", r.glovesLevel);
        f("skiSuitLevel", r.skiSuitLevel);
        f("bootsLevel", r.bootsLevel);
        f("characterLevel", r.characterLevel);
        f("currentExp", r.currentExp);
        f("difficultyLevel", r.difficultyLevel);
        f("unusedPoints", r.unusedPoints);
        f("jumpLevel", r.jumpLevel);
        f("flightLevel", r.flightLevel);
        f("landingLevel", r.landingLevel);
        f("styleLevel", r.styleLevel);
        f("luckyWindLevel", r.luckyWindLevel);
        f("negotiationsLevel", r.negotiationsLevel);
        f("travelDistance", r.travelDistance);
    }
};
