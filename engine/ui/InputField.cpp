/*
 * Edits one line of UTF-8 text while focused. A press or ActivateInputField takes the focus and
 * selects the object in the EventSystem; Update then reads the keys and ends the edit once the
 * selection has moved elsewhere. Text changes go through Apply, which enforces the limit, and
 * LateUpdate places the caret bar. The caret is counted in code points and turned into a byte
 * offset wherever the string is cut.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void InputField::setText(const std::string& v) { Apply(v, true); }
void InputField::SetTextWithoutNotify(const std::string& v) { Apply(v, false); }

void InputField::Apply(std::string v, bool notify) {
    // Cuts at a code point boundary, so a multi-byte character is never split.
    if (characterLimit > 0 && CodePointCount(v) > size_t(characterLimit)) v.resize(CodePointOffset(v, characterLimit));
    // Update calls this on each frame that is still being edited, so unchanged text must return
    // before the event.
    if (v == text_) return;
    text_ = std::move(v);
    caret_ = std::min(caret_, int(CodePointCount(text_)));
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    caret_ = int(CodePointCount(text_));
    // Needed for the focus to last: Update ends the edit when another object, or none, is
    // selected.
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    // Makes onEndEdit fire once per edit, however often this is called.
    if (!focused_) return;
    focused_ = false;
    // Releases the selection only while it is still this field, so an object selected in the
    // meantime keeps it.
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!focused_) ActivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    auto* es = EventSystem::current();
    if (!IsInteractable() || (es && es->currentSelectedGameObject() != gameObject())) {
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) || Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    // Edits a copy, because Apply compares it with text_ to decide whether to notify.
    std::string value = text_;
    int count = int(CodePointCount(value));
    // Code point index to byte offset: in a text starting with é, which takes two bytes, index 1
    // is byte 2.
    auto offset = [&](int n) { return CodePointOffset(value, size_t(std::clamp(n, 0, count))); };
    if (Input::GetKeyDown(KeyCode::Backspace) && caret_ > 0) {
        value.erase(offset(caret_ - 1), offset(caret_) - offset(caret_ - 1));
        --caret_;
    }
    if (Input::GetKeyDown(KeyCode::Delete) && caret_ < count) value.erase(offset(caret_), offset(caret_ + 1) - offset(caret_));
    if (Input::GetKeyDown(KeyCode::LeftArrow)) caret_ = std::max(0, caret_ - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) caret_ = std::min(count, caret_ + 1);
    if (Input::GetKeyDown(KeyCode::Home)) caret_ = 0;
    if (Input::GetKeyDown(KeyCode::End)) caret_ = count;
    // Typed text goes in at the caret, up to the limit; control characters are dropped.
    for (size_t i = 0; i < Input::inputString().size();) {
        size_t start = i;
        // Moves i past the character, so its bytes are those from start up to i.
        char32_t c = NextCodePoint(Input::inputString(), i);
        if (c < 0x20 || c == 0x7F) continue;
        int now = int(CodePointCount(value));
        // Stopping here rejects the typed character; leaving it to Apply would cut the end of the
        // text instead.
        if (characterLimit > 0 && now >= characterLimit) break;
        value.insert(CodePointOffset(value, caret_), Input::inputString().substr(start, i - start));
        ++caret_;
    }
    Apply(value, true);
}

void InputField::Refresh() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->setEnabled(text_.empty() && !focused_);
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Repeated each frame because taking the focus does not itself hide the placeholder.
    Refresh();
    if (!textComponent) return;
    // The caret: a thin bar after the character it stands behind, blinking twice a second.
    if (!caretObject_) {
        GameObject* o = GameObject::CreateUI("Caret", textComponent->transform());
        caretObject_ = o;
        auto* img = o->AddComponent<Image>();
        // Keeps the bar from being hit in place of what lies under it.
        img->raycastTarget = false;
    }
    GameObject* o = caretObject_.get();
    bool show = focused_ && std::fmod(Time::unscaledTime(), 1.0) < 0.5;
    auto* img = o->GetComponent<Image>();
    img->color = caretColor;
    img->setEnabled(show);
    auto* rt = o->rectTransform();
    auto* trt = textComponent->rectTransform();
    if (!rt || !trt) return;
    // At the size the text is drawn at: a label with best fit shrinks a long text.
    int size = textComponent->fontSizeUsedForBestFit();
    float x = textComponent->MeasureWidth(text_.substr(0, CodePointOffset(text_, caret_)), size);
    Rect tr = trt->rect();
    float lineH = static_cast<float>(size) * 1.2f;
    rt->anchorMin = rt->anchorMax = {0, 0.5f};
    rt->pivot = {0, 0.5f};
    rt->sizeDelta = {2, lineH};
    // Free space times the alignment fraction: centred text 60 wide in a box of 200 starts at 70,
    // and a caret 25 into it stands at 95.
    float startX = (tr.width - textComponent->MeasureWidth(text_, size)) * HorizontalFraction(textComponent->alignment);
    rt->anchoredPosition = {startX + x, 0};
}

}  // namespace engine
