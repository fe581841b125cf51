// An on/off widget: a click flips it (within a group, one stays on), showing its check graphic when on.
#pragma once
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle;

class ToggleGroup : public Cloneable<ToggleGroup> {
public:
    bool allowSwitchOff = false;
    std::vector<Toggle*> toggles;
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Graphic* graphic = nullptr;  // shown when on
    ToggleGroup* group = nullptr;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void OnPointerClick(PointerEventData& e) override;
    void LateUpdate() override;
    void SetGroup(ToggleGroup* g);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Toggle>(*this); }

private:
    void Set(bool value, bool notify);
    bool isOn_ = true;
};

}  // namespace engine
