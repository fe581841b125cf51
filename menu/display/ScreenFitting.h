// Fitting to the screen: an orthographic camera keeps 7.2 units of height on 16:9 and narrower
// screens and 12.8 units of width on wider ones; a sprite is scaled to cover the whole view.
#pragma once
#include "engine/scene/Component.h"

class ResizeCameraToScreen : public engine::Component {
public:
    static constexpr float kSize = 3.6f;
    static constexpr float kReferenceAspect = 0.5625f;  // 9:16

    int screenWidth = 0;
    int screenHeight = 0;

    void OnEnable() override;
    void ResizeCamera();
    // The size for a camera of that aspect (width over height).
    static float SizeFor(float aspect);
};

class ResizeToScreenSize : public engine::Component {
public:
    void Awake() override { ResizeSpriteToScreen(); }
    void ResizeSpriteToScreen();
};
