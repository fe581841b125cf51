// A one-line text entry: focus by a press, UTF-8 typing with a character limit, caret keys, value-changed
// and end-edit events (Enter or a press elsewhere ends the edit).
#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;  // shown while the text is empty
    int characterLimit = 0;          // code points; 0 for none
    Color caretColor{0.1f, 0.1f, 0.1f, 1};
    Color selectionColor{0.66f, 0.8f, 1, 0.75f};
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData&) override {}
    void Update() override;
    void LateUpdate() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<InputField>(*this); }

private:
    void Apply(std::string value, bool notify);
    void Refresh();
    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
    Ref<GameObject> caretObject_;
};

}  // namespace engine
