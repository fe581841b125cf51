/*
 * Shows the character's level and the experience towards the next one. Awake finds the parts and
 * calls Initialize, which reads the saved record and sets both texts and the bar; Initialize can
 * be called again to refresh them after the record changes.
 */
#include "menu/overlay/OverlayLevelBarController.h"

#include <cmath>
#include <string>

#include "core/progress/PlayerExp.h"
#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void OverlayLevelBarController::Awake() {
    levelText = engine::GetComponentFromNamedChild<engine::Text>(gameObject(), "LevelText");
    levelTextWhite = engine::GetComponentFromNamedChild<engine::Text>(gameObject(), "LevelTextWhite");
    engine::Transform* fill = engine::FindDeepChild(transform(), "LevelBarFill");
    levelBarFill = fill ? fill->gameObject()->rectTransform() : nullptr;
    Initialize();
}

void OverlayLevelBarController::Initialize() {
    UserPreferences* holder = UserPreferences::FindHolder();
    // Without a preferences holder a default record stands in, so the texts still get a number.
    const JumperData jumper = holder ? holder->playerData.jumperData : JumperData{};
    std::string level = std::to_string(jumper.characterLevel);
    if (levelText) levelText->text = level;
    if (levelTextWhite) levelTextWhite->text = level;
    // The bar stays full when there is no experience table to ask.
    float fraction = 1;
    Globals* globals = Globals::instance();
    if (globals && globals->playerExpInfo) {
        LevelExp row = globals->playerExpInfo->getNextLevel();
        // A row that needs no experience is reached already: a full bar, never a division by zero.
        fraction = row.exp > 0 ? static_cast<float>(static_cast<double>(jumper.currentExp) / row.exp) : 1.0f;
    }
    SetLevelBarWidth(fraction);
}

float OverlayLevelBarController::BarWidth(float f) {
    // NaN is tested by itself because every comparison with it is false and it would otherwise
    // fall through to the full width.
    if (std::isnan(f) || f <= 0.01f) return 0;
    // The 14 is a minimum visible width. With 30 of 120 experience the fraction is 0.25 and the
    // bar is 14 + 129 × 0.25 = 46.25 wide; from 0.99 on it snaps to the full 152.
    if (f < 0.99f) return 14 + 129 * f;
    return kFullWidth;
}

void OverlayLevelBarController::SetLevelBarWidth(float normalizedValue) {
    if (levelBarFill) levelBarFill->sizeDelta.x = BarWidth(normalizedValue);
}
