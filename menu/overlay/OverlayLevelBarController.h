// The top bar's level: the character level in two texts and the experience towards the next level
// as the width of a bar.
#pragma once
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class OverlayLevelBarController : public engine::Component {
public:
    static constexpr float kFullWidth = 152;

    engine::Text* levelText = nullptr;
    engine::Text* levelTextWhite = nullptr;
    engine::RectTransform* levelBarFill = nullptr;

    // Finds "LevelText", "LevelTextWhite" and "LevelBarFill" below, then Initialize.
    void Awake() override;
    void Initialize();
    void SetLevelBarWidth(float normalizedValue);
    static float BarWidth(float normalizedValue);
};
