// Base of interactive widgets: interactable (with enclosing canvas groups), pressed and highlighted
// states, and the colour-tint or sprite-swap transition of a target graphic.
#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Image;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerEnterHandler, public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Graphic* targetGraphic = nullptr;  // the graphic on the object when left null

    void Awake() override;
    void LateUpdate() override { ApplyTransition(); }
    // Interactable and not switched off by an enclosing canvas group.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData&) override { hovered_ = true; }
    void OnPointerExit(PointerEventData&) override { hovered_ = false; }
    void OnDisable() override { pressed_ = hovered_ = false; }

protected:
    void ApplyTransition();
    Graphic* target() const;
    bool pressed_ = false;
    bool hovered_ = false;
    std::shared_ptr<Sprite> normalSprite_;
    bool haveNormalSprite_ = false;
};

}  // namespace engine
