/*
 * Changes and sums up a jumper's progress.
 */
#include "core/save/JumperData.h"

#include "core/analytics/AnalyticsController.h"
#include "engine/runtime/Math.h"

void JumperData::unlockNextLevel() {
    characterLevel = engine::Mathf::AddSaturated(characterLevel, 1);
    unusedPoints = engine::Mathf::AddSaturated(unusedPoints, 1);
    difficultyLevel = 0;
    // Experience beyond the level's cost is lost here unless the caller keeps it and writes it
    // back, as PlayerExp::LevelUp does.
    currentExp = 0;
    AnalyticsController::OnLevelUp(characterLevel);
}

int JumperData::getPlayerLevelMultiplayer() const {
    return skiesLevel + goggleLevel + helmetLevel + glovesLevel + skiSuitLevel + bootsLevel + jumpLevel + flightLevel +
           landingLevel + styleLevel + luckyWindLevel + negotiationsLevel;
}
