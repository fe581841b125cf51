// Small layout components: freezing a self-sizing widget once its
// width is stable, and following the screen's shape with scale or canvas match.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

class DisableContentSizeFitter : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine Freeze();
};

class AspectRatioScaler : public engine::Component {
public:
    static constexpr float defaultScreenRatio = 1.7777778f;
    static constexpr float thinScreenRatio = 2.0f;
    static constexpr float thickScreenRatio = 1.3333334f;
    float scaleAtDefaultScreenRatio = 1;
    float scaleAtThinScreenRatio = 1;
    float scaleAtThickScreenRatio = 1;

    void Start() override { SetTransformScale(); }
    void SetTransformScale();
    float ScaleFor(float aspect) const;
};

class CanvasScalerMatchToAspectRation : public engine::Component {
public:
    void Start() override { CalculateAndSetAspectRatio(); }
    // Follows the height on screens wider than 16:9, else the width.
    void CalculateAndSetAspectRatio();
};
