/*
 * Runs a tab from its first layout to its changes of look. After a short delay the start routine
 * paints the tab, sets its text and scale, then measures the laid-out width and limits it; the
 * first tab of a row is also widened and its label shifted. SetActive later starts colour and
 * scale tweens that call back by slot name, and these callbacks read isActive to know their
 * direction. The label's colour goes through a second component on the label object. Two static
 * builders assemble such tabs and their row.
 */
#include "core/ui/AdaptiveTopButton.h"

#include <cmath>

#include "core/texts/LanguageController.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

// These names must match the strings given to onUpdate and onComplete, since the tweens find their
// callbacks by name.
AdaptiveTopButton::AdaptiveTopButton() {
    Slot("OnButtonColorTweenUpdate", [this](engine::Color c) { OnButtonColorTweenUpdate(c); });
    Slot("OnButtonScaleTweenUpdate", [this](float v) { OnButtonScaleTweenUpdate(v); });
    Slot("OnButtonTweenCompleted", [this] { OnButtonTweenCompleted(); });
}

void AdaptiveTopButton::Start() { StartCoroutine(StartRoutine()); }

// The label has to be the first child: its colour tween and its shift go through this object, and
// null skips both.
engine::RectTransform* AdaptiveTopButton::LabelObject() const {
    return transform()->childCount() > 0 ? dynamic_cast<engine::RectTransform*>(transform()->GetChild(0)) : nullptr;
}

engine::Routine AdaptiveTopButton::StartRoutine() {
    // Only a row laid out from a screen edge lets its first tab grow past that edge; a tab placed
    // by hand inside a card keeps its label centred.
    if (engine::Transform* row = transform()->parent();
        row && row->childCount() > 0 && row->gameObject()->GetComponent<engine::HorizontalLayoutGroup>())
        LeftSideButton = row->GetChild(0)->gameObject()->name() == gameObject()->name();
    co_await engine::WaitForSeconds(0.01f);
    // Reads isActive only now, so a selection made during the delay already counts.
    ChangeButtonAndTextColor(0);
    if (auto* texts = engine::FindObjectOfType<LanguageController>(true))
        if (engine::Text* label = Label()) label->text = LanguageController::WithNewLines(texts->GetLocalizedString(sectionName));
    SetButtonScale();
    engine::Canvas::ForceUpdateCanvases();
    if (engine::Transform* row = transform()->parent())
        engine::LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<engine::RectTransform*>(row));
    co_await ScaleButtonToMaxWidth();
}

engine::Routine AdaptiveTopButton::ScaleButtonToMaxWidth() {
    // By the end of the frame the label's new size is laid out.
    co_await engine::WaitForEndOfFrame{};
    engine::Canvas::ForceUpdateCanvases();
    engine::RectTransform* tab = Tab();
    float w = tab->rect().width;
    // The limit comes before the widening, so a first tab may end up wider: 400 grows to 480.
    if (w > MaxButtonWidth) ManualScaling(tab, static_cast<float>(MaxButtonWidth));
    if (LeftSideButton) {
        w = tab->rect().width;
        // A first tab narrower than the minimum is raised to it, any other grows by a fifth: 150
        // becomes 200 with 50 extra, 300 becomes 360 with 60 extra.
        float width = w < MinLeftButtonWidth ? static_cast<float>(MinLeftButtonWidth) : 1.2f * w;
        float extra = w < MinLeftButtonWidth ? MinLeftButtonWidth - w : 0.2f * w;
        ManualScaling(tab, width);
        engine::RectTransform* label = LabelObject();
        // Half of the extra width moves the label right. With 60 extra, a label at 0 and a
        // sizeDelta.x of 360, the start is 30 and the desired position 30 + 45 = 75.
        textLeftButtonStartPositionX = extra * 0.5f + (label ? std::fabs(label->anchoredPosition.x) : 0);
        textLeftButtonDesiredPositionX = textLeftButtonStartPositionX + 0.125f * tab->sizeDelta.x;
        if (engine::Transform* row = transform()->parent())
            if (auto* group = row->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) {
                float w2 = tab->rect().width;
                // The negative padding pulls the row left past its edge: at a width of 360 it is
                // -(81.8 + 19.3), cut to -101.
                group->padding.left = static_cast<int>(-(w2 * (1 - buttonScaleDisabled) + buttonScaleDisabled * 25));
            }
    }
    // A tween of no length applies the scale and the label position just computed; without a
    // completion slot it leaves isAnimating alone.
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, 0).onUpdate("OnButtonScaleTweenUpdate");
}

void AdaptiveTopButton::ManualScaling(engine::RectTransform* buttonRectTransform, float buttonWidth) {
    // An enabled fitter would set the size back to that of its content.
    for (auto* fitter : gameObject()->GetComponentsInChildren<engine::ContentSizeFitter>(true)) fitter->setEnabled(false);
    buttonRectTransform->SetSizeWithCurrentAnchors(0, buttonWidth);
    engine::Text* label = Label();
    if (!label) return;
    auto* group = GetComponent<engine::HorizontalLayoutGroup>();
    float padding = group ? static_cast<float>(group->padding.right) : 0;
    // The right padding is counted for both sides: a width of 400 with padding 20 leaves 360 for
    // the label, and best fit then sizes the text between 10 and 46.
    label->rectTransform()->SetSizeWithCurrentAnchors(0, buttonWidth - 2 * padding);
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 10;
    label->resizeTextMaxSize = 46;
    label->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
}

void AdaptiveTopButton::SetActive(bool active, bool animating) {
    // Has to be set before the tweens are made: the colours are chosen from it at once and the
    // scale callback reads it at each step.
    isActive = active;
    // Stays true until the completion slot runs, even for a change without animation.
    isAnimating = true;
    // A running change is not stopped: the new tweens take over from their next step.
    float time = animating ? ScalingButtonTime : 0;
    ChangeButtonAndTextColor(animating ? ColorChangeTime : 0);
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, time)
        .onUpdate("OnButtonScaleTweenUpdate")
        .onComplete("OnButtonTweenCompleted");
}

// Fades from the other look's colours to those of the current one, not from the colour on screen.
void AdaptiveTopButton::ChangeButtonAndTextColor(float time) {
    engine::Color buttonFrom = isActive ? DisabledButtonColor : EnabledButtonColor;
    engine::Color buttonTo = isActive ? EnabledButtonColor : DisabledButtonColor;
    engine::Color textFrom = isActive ? DisabledTextColor : EnabledTextColor;
    engine::Color textTo = isActive ? EnabledTextColor : DisabledTextColor;
    engine::Tweens::Value(gameObject(), buttonFrom, buttonTo, time).onUpdate("OnButtonColorTweenUpdate");
    // Started on the label's object, because the slot for it belongs to the TextColorChange there.
    if (engine::RectTransform* label = LabelObject())
        engine::Tweens::Value(label->gameObject(), textFrom, textTo, time).onUpdate("OnTextColorTweenUpdate");
}

void AdaptiveTopButton::SetButtonScale() {
    float s = isActive ? 1 : buttonScaleDisabled;
    transform()->setLocalScale({s, s, 0});
}

void AdaptiveTopButton::OnButtonColorTweenUpdate(engine::Color colour) {
    if (auto* image = GetComponent<engine::Image>()) image->color = colour;
}

void AdaptiveTopButton::OnButtonScaleTweenUpdate(float value) {
    float k = (1 - buttonScaleDisabled) * value;
    // The value runs from 0 to 1 in both directions, so the unselected case is mirrored: halfway
    // both give about 0.886, and at 1 they give full size or buttonScaleDisabled.
    float s = isActive ? buttonScaleDisabled + k : 1 - k;
    transform()->setLocalScale({s, s, 0});
    if (!LeftSideButton) return;
    if (engine::RectTransform* label = LabelObject()) {
        // Selecting moves the label from its start by an eighth of the tab's width; deselecting
        // brings it back to the start at value 1.
        label->anchoredPosition.x =
            isActive ? textLeftButtonStartPositionX + 0.125f * Tab()->sizeDelta.x * value
                     : textLeftButtonStartPositionX + (1 - value) * (textLeftButtonDesiredPositionX - textLeftButtonStartPositionX);
    }
}

TextColorChange::TextColorChange() {
    Slot("OnTextColorTweenUpdate", [this](engine::Color c) { OnTextColorTweenUpdate(c); });
    Slot("OnTextMoveUpdate", [this](float x) { OnTextMoveUpdate(x); });
}

void TextColorChange::OnTextColorTweenUpdate(engine::Color colour) {
    if (auto* text = GetComponent<engine::Text>()) text->color = colour;
}

// Moves the label sideways only: y is kept and z becomes 0.
void TextColorChange::OnTextMoveUpdate(float x) {
    engine::Vector3 p = transform()->localPosition();
    transform()->setLocalPosition({x, p.y, 0});
}

engine::GameObject* AdaptiveTopButton::MakeTab(engine::GameObject* row, const std::string& name, float x,
                                               engine::Vector2 size, engine::Vector2 labelSize, const std::string& textId,
                                               std::function<void()> click) {
    engine::GameObject* tab = UiWidgets::Panel(name, row, {x, 0}, size, UiWidgets::kSnow);
    engine::GameObject* label = UiWidgets::Child(name + "Text", tab, {0, 0}, labelSize);
    UiWidgets::Label(label, UiWidgets::Text(textId), 28, UiWidgets::kInk, true);
    // Without this component on the label the text colour tween would have no receiver.
    label->AddComponent<TextColorChange>();
    auto* top = tab->AddComponent<AdaptiveTopButton>();
    // The fields can be set after the component is added, because the start routine uses them only
    // after its delay.
    top->sectionName = textId;
    top->EnabledButtonColor = UiWidgets::kBlue;
    top->EnabledTextColor = UiWidgets::kSnow;
    top->DisabledButtonColor = {0.86f, 0.9f, 0.95f, 1};
    top->DisabledTextColor = UiWidgets::kInk;
    tab->AddComponent<engine::Button>()->onClick.AddListener(std::move(click));
    return tab;
}

engine::GameObject* AdaptiveTopButton::MakeTabRow(engine::GameObject* parent, const std::string& name,
                                                  engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                                  float spacing) {
    engine::GameObject* row = engine::GameObject::CreateUI(name, parent->transform());
    UiWidgets::Place(row, anchor, position, size, {0, 0.5f});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    // The group must not control sizes, as each tab sets its own width once its label is measured.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->spacing = spacing;
    return row;
}
