// Small layout components: freezing a self-sizing widget once its width is stable, a box as wide
// as its text, and following the screen's shape with scale or canvas match.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

class DisableContentSizeFitter : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine Freeze();
};

// Keeps its rectangle as wide as its text needs plus the room of what sits beside it, never below
// the width it was built with (a countdown "6s" and "00:00:16" share one badge).
class FitWidthToText : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    float padding = 0;   // the rest of the box: icons and margins
    float minWidth = 0;  // 0: the width at the first frame
    void LateUpdate() override;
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
