// Sets its canvas's scale factor: constant, or from the screen size against a reference resolution,
// matching width (0), height (1) or a blend of the two; or expanding, so that the whole reference
// area is always inside the screen whatever its shape.
#pragma once
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // constant mode
    float referencePixelsPerUnit = 100;

    float ScaleFor(int screenWidth, int screenHeight) const;
};

}  // namespace engine
