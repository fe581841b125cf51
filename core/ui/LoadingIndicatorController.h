// The spinning wait indicator: the ring turns one way, its snowflake the other.
#pragma once
#include "engine/scene/Slots.h"
#include "engine/scene/Transform.h"

class LoadingIndicatorController : public engine::Component, public engine::Slots {
public:
    static constexpr const char* kBrightTemplate = "LoadingIndicatorBrightCanvas";
    static constexpr const char* kDarkTemplate = "LoadingIndicatorDark";
    // A spinner alone (no canvas of its own), to put under any object.
    static constexpr const char* kTemplate = "LoadingIndicator";

    engine::Transform* snowflake = nullptr;
    float rotationSpeed = 180;
    float snowflakeRotationSpeed = -180;

    LoadingIndicatorController();
    void Awake() override;
    void Update() override;

    void SetIndicatorAppearance(bool animatingShowing, float scale);
    void SetScale(float scale);
    // From 0 to the scale in 0.2 s, overshooting a little.
    void AnimateShowingOfIndicator(float targetScale);
};
