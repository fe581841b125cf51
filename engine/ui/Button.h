// A pressable widget: click listeners run when a press is released over it while it is interactable.
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Replaces every listener with one.
    void SetOnlyListener(std::function<void()> fn) {
        onClick.RemoveAllListeners();
        onClick.AddListener(std::move(fn));
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }
};

}  // namespace engine
