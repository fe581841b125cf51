// One tab of a row of tabs: a translated label, a width fitted to it within limits, and the
// selected look (full size, enabled colours) or the other (17/22 of the size, disabled colours).
#pragma once
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Slots.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AdaptiveTopButton : public engine::Component, public engine::Slots {
public:
    std::string sectionName;
    engine::Color EnabledButtonColor = engine::Color::white();
    engine::Color EnabledTextColor = engine::Color::black();
    engine::Color DisabledButtonColor{0.7f, 0.7f, 0.7f, 1};
    engine::Color DisabledTextColor{0.3f, 0.3f, 0.3f, 1};
    int MaxButtonWidth = 400;
    int MinLeftButtonWidth = 200;
    float ColorChangeTime = 0.2f;
    float ScalingButtonTime = 0.2f;
    float textLeftButtonStartPositionX = 0;
    float textLeftButtonDesiredPositionX = 0;
    bool LeftSideButton = false;
    float buttonScaleDisabled = 0.77272725f;
    bool isAnimating = false;
    bool isActive = false;

    AdaptiveTopButton();
    void Start() override;

    // A row for tabs: a horizontal layout group placing them left to right, whose left padding the
    // first tab sets so that its extra width goes past the row's left edge (put the row on a
    // screen edge). Placed at `position` from `anchor`, its own left edge there.
    static engine::GameObject* MakeTabRow(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                                          engine::Vector2 position, engine::Vector2 size, float spacing);
    // A tab of the UI kit: a snow plate of `size` at x in its row, the translated label in a box of
    // `labelSize`, the kit's blue and ink as the selected and other looks; `click` on a press.
    static engine::GameObject* MakeTab(engine::GameObject* row, const std::string& name, float x, engine::Vector2 size,
                                       engine::Vector2 labelSize, const std::string& textId, std::function<void()> click);

    void SetActive(bool active, bool animating);
    bool IsActive() const { return isActive; }
    bool IsAnimating() const { return isAnimating; }
    void OnButtonColorTweenUpdate(engine::Color colour);
    void OnButtonScaleTweenUpdate(float value);
    void OnButtonTweenCompleted() { isAnimating = false; }

    void ChangeButtonAndTextColor(float time);
    void SetButtonScale();
    engine::Routine ScaleButtonToMaxWidth();
    void ManualScaling(engine::RectTransform* buttonRectTransform, float buttonWidth);

private:
    engine::Routine StartRoutine();
    engine::Text* Label() const { return GetComponentInChildren<engine::Text>(true); }
    engine::RectTransform* LabelObject() const;
    engine::RectTransform* Tab() const { return gameObject()->rectTransform(); }
};

// On the tab's label object: receives the label's colour tween.
class TextColorChange : public engine::Component, public engine::Slots {
public:
    TextColorChange();
    void OnTextColorTweenUpdate(engine::Color colour);
    void OnTextMoveUpdate(float x);
};
