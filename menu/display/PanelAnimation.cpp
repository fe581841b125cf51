/*
 * Slides a panel from an offset start to its authored place and fades its canvas group, with both
 * updates also reachable by slot name. The two ends are recorded once; a show then holds the panel
 * at progress 0 for the delay, raises the alpha and hands the motion to UnifiedPanelAnimation.
 * Without a rect transform the slide does nothing.
 */
#include "menu/display/PanelAnimation.h"

#include "core/ui/UnifiedPanelAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

PanelAnimation::PanelAnimation() {
    Slot("PanelMotionTween", [this](float v) { PanelMotionTween(v); });
    Slot("OnPanelChangeUpdate", [this](float v) { OnPanelChangeUpdate(v); });
}

void PanelAnimation::Start() { TakePositions(); }

// A show asked for before the first frame still slides from the authored place.
void PanelAnimation::TakePositions() {
    // Without this guard a Start that follows an early FadeIn would take the already displaced
    // panel for the final place.
    if (started_) return;
    started_ = true;
    panelTransform = gameObject()->rectTransform();
    if (!panelTransform) return;
    engine::Vector2 p = panelTransform->anchoredPosition;
    finalPanelPosition = {p.x, p.y, 0};
    initialPanelPosition = finalPanelPosition + UnifiedPanelAnimation::GetMotionValues();
}

engine::CanvasGroup* PanelAnimation::Group() { return GetComponent<engine::CanvasGroup>(); }

void PanelAnimation::FadeIn(float delayTime) {
    TakePositions();
    StartCoroutine(Show(delayTime));
}

engine::Routine PanelAnimation::Show(float delayTime) {
    PanelMotionTween(0);
    co_await engine::WaitForSeconds(delayTime);
    if (auto* group = Group()) group->alpha = 1;
    UnifiedPanelAnimation::StartMotion(gameObject());
}

void PanelAnimation::FadeOut() {
    if (auto* group = Group()) group->alpha = 0;
}

void PanelAnimation::PanelMotionTween(float value) {
    if (!panelTransform) return;
    engine::Vector3 p = UnifiedPanelAnimation::CalculateMotion(initialPanelPosition, finalPanelPosition, value);
    panelTransform->anchoredPosition = {p.x, p.y};
}

// The left inset moves by the offset's x alone: the right edge stays where it is.
void PanelAnimation::OnPanelChangeUpdate(float value) {
    if (auto* rt = gameObject()->rectTransform()) {
        // Example: x 0, width delta -40, pivot 0.5 give left 20. At value 0.5 the inset is 25, so
        // delta is 5, x becomes 2.5 and the width delta -45; the right edge stays at -20.
        float left = rt->anchoredPosition.x - rt->sizeDelta.x * rt->pivot.x;
        float inset = (1 - value) * 50;
        float delta = inset - left;
        rt->anchoredPosition.x += delta * (1 - rt->pivot.x);
        rt->sizeDelta.x -= delta;
    }
    if (auto* group = Group()) group->alpha = value;
}
