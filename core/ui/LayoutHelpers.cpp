/*
 * Adjusts sizes and scales to content or to the shape of the screen. The freezing coroutine runs
 * until a width repeats, the text box is checked each frame, and the two screen-shape components
 * set themselves once in Start, so a later change of shape needs another call.
 */
#include "core/ui/LayoutHelpers.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"

void DisableContentSizeFitter::Start() { StartCoroutine("disableCSF", Freeze()); }

engine::Routine DisableContentSizeFitter::Freeze() {
    float lastWidth = -1;
    while (true) {
        co_await engine::WaitForEndOfFrame{};
        auto* fitter = GetComponent<engine::ContentSizeFitter>();
        auto* rect = gameObject()->rectTransform();
        if (!fitter || !fitter->enabled() || !rect) co_return;
        // Brings the layout up to date before the size is read.
        engine::Canvas::ForceUpdateCanvases();
        engine::Vector2 size = rect->rect().size();
        if (size.x == lastWidth) {
            // The fitter goes off before the size is written, so that it cannot replace the fixed
            // size. Axis 0 is the width, 1 the height.
            fitter->setEnabled(false);
            rect->SetSizeWithCurrentAnchors(0, size.x);
            rect->SetSizeWithCurrentAnchors(1, size.y);
            co_return;
        }
        lastWidth = size.x;
    }
}

void FitWidthToText::LateUpdate() {
    auto* rect = gameObject()->rectTransform();
    engine::Text* shown = text.get();
    if (!rect || !shown) return;
    if (minWidth <= 0) minWidth = rect->size().x;
    float width = std::max(minWidth, shown->preferredWidth() + padding);
    // Written only on a change: with a minimum of 100, a text of 90 and padding of 30 give 120,
    // while a text of 50 stays at 100.
    if (width != rect->size().x) rect->SetSizeWithCurrentAnchors(0, width);
}

float AspectRatioScaler::ScaleFor(float a) const {
    if (a > defaultScreenRatio)
        return scaleAtDefaultScreenRatio - (defaultScreenRatio - a) / (defaultScreenRatio - thinScreenRatio) *
                                               (scaleAtDefaultScreenRatio - scaleAtThinScreenRatio);
    if (a < defaultScreenRatio)
        return scaleAtDefaultScreenRatio + (a - defaultScreenRatio) / (thickScreenRatio - defaultScreenRatio) *
                                               (scaleAtThickScreenRatio - scaleAtDefaultScreenRatio);
    return scaleAtDefaultScreenRatio;
}

void AspectRatioScaler::SetTransformScale() {
    engine::Camera* camera = engine::Camera::main();
    float s = ScaleFor(camera ? camera->aspect() : engine::Screen::aspect());
    transform()->setLocalScale({s, s, s});
}

void CanvasScalerMatchToAspectRation::CalculateAndSetAspectRatio() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    // Cast before dividing, as whole numbers would lose the fraction; 2400 by 1080 gives 2.22 and
    // matches the height.
    float ratio = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    scaler->matchWidthOrHeight = ratio > 1.7777778f ? 1.0f : 0.0f;
}
