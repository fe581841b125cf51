/*
 * Keeps the look of a target graphic in step with the widget's state. Press and release apply the
 * transition at once, while hover only sets a flag that the next LateUpdate shows. The look is
 * worked out afresh from the flags each time, so a change of interactable needs no call of its
 * own.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
    if (auto* img = dynamic_cast<Image*>(target())) {
        // Remembered before a swap replaces it, since the swap writes to the same field.
        normalSprite_ = img->sprite;
        haveNormalSprite_ = true;
    }
}

Graphic* Selectable::target() const { return targetGraphic ? targetGraphic : GetComponent<Graphic>(); }

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(this); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared even when the widget is no longer interactable, so a press cannot stick.
    pressed_ = false;
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    Graphic* g = target();
    if (!g) return;
    bool on = IsInteractable();
    if (transition == Transition::ColorTint) {
        // Disabled beats pressed, and pressed beats hovered.
        Color c = !on ? colors.disabledColor : pressed_ ? colors.pressedColor : hovered_ ? colors.highlightedColor : colors.normalColor;
        c = {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier, c.a};
        // The multiplier leaves alpha alone, and results are clamped: 0.78 times 2 is 1.56 and
        // becomes 1.
        g->tint = {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)};
    } else if (transition == Transition::SpriteSwap) {
        auto* img = dynamic_cast<Image*>(g);
        if (!img) return;
        // Catches an image that was not yet the target in Awake.
        if (!haveNormalSprite_) {
            normalSprite_ = img->sprite;
            haveNormalSprite_ = true;
        }
        // A state without a sprite falls through to the next one, and finally to the normal
        // sprite.
        std::shared_ptr<Sprite> s = !on && spriteState.disabledSprite ? spriteState.disabledSprite
                                    : pressed_ && spriteState.pressedSprite ? spriteState.pressedSprite
                                    : hovered_ && spriteState.highlightedSprite ? spriteState.highlightedSprite
                                                                                : normalSprite_;
        img->sprite = s;
    }
}

}  // namespace engine
