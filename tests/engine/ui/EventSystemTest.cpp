/*
 * Drives buttons and an input field with scripted pointer and keyboard input and counts what their
 * listeners receive. The fixture supplies the canvas, the widgets, the input script and the frame
 * stepping. Input takes effect when a frame runs, so multi-step gestures step a frame after each
 * change. The tests cover which target gets a press, what suppresses a click, and how typed text
 * and the caret behave.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFixture.h"

using namespace engine;

namespace {
// Makes a 100 x 50 button centred on the given point. The Image is the raycast target that lets
// the pointer hit it. The listener keeps a reference to the counter, which therefore has to
// outlive the button's use.
Button* MakeButton(UIFixture& f, const char* name, Vector2 at, int& clicks, Transform* parent = nullptr) {
    auto* o = f.Widget(name, at, {100, 50}, parent);
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
}
}  // namespace

using EventSystemTest = UIFixture;

TEST_F(EventSystemTest, TheTopMostTargetReceivesTheClickAndABlockerStopsIt) {
    int below = 0, above = 0;
    MakeButton(*this, "Below", {200, 200}, below);
    auto* top = MakeButton(*this, "Above", {220, 200}, above);
    // Below spans x 150 to 250 and Above 170 to 270, so 210 lies in both and 160 only in Below.
    Tap({210, 200});  // both rectangles hold the point; the later sibling is drawn on top
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({160, 200});  // only the lower one here
    EXPECT_EQ(below, 1);

    // A full-screen raycast target on a higher canvas blocks both.
    auto* blockerCanvas = GameObject::CreateUI("Blocker");
    blockerCanvas->AddComponent<Canvas>()->sortingOrder = 5;
    auto* blocker = GameObject::CreateUI("Shade", blockerCanvas->transform());
    blocker->rectTransform()->Stretch();
    // Full transparency does not stop an image from taking the press; the raycastTarget flag
    // decides, as the taps before and after it is cleared show.
    blocker->AddComponent<Image>()->color = Color::clear();
    Tap({220, 200});
    EXPECT_EQ(above, 1);
    blocker->GetComponent<Image>()->raycastTarget = false;
    Tap({220, 200});
    EXPECT_EQ(above, 2);

    // A group that does not block raycasts lets the press through to what lies under it.
    auto* group = top->gameObject()->AddComponent<CanvasGroup>();
    // The group sits on Above itself, so the button drops out of the hit test and the press at 210
    // reaches Below, unlike the blocker case where nobody was clicked.
    group->blocksRaycasts = false;
    Tap({210, 200});
    EXPECT_EQ(below, 2);
    EXPECT_EQ(above, 2);
}

TEST_F(EventSystemTest, DisabledOrNonInteractableButtonsIgnoreClicks) {
    int clicks = 0;
    auto* b = MakeButton(*this, "Button", {200, 200}, clicks);
    b->interactable = false;
    Tap({200, 200});
    EXPECT_EQ(clicks, 0);
    b->interactable = true;
    // The group is on the canvas, so its flag has to reach the button through the hierarchy
    // although the button's own flag is true.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({200, 200});
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    b->gameObject()->SetActive(false);
    Tap({200, 200});
    EXPECT_EQ(clicks, 0);
    b->gameObject()->SetActive(true);
    Tap({200, 200});
    // The single click shows that the earlier zeros came from the switches and not from a tap that
    // misses.
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ReleasingOutsideThePressedButtonIsNoClick) {
    int clicks = 0;
    MakeButton(*this, "Button", {200, 200}, clicks);
    script.Press(0, {200, 200});
    // A frame after each step lets the press, the move and the release be seen as separate events.
    Frame();
    script.Move(0, {400, 400});
    Frame();
    script.Release(0);
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ClickListenersCanBeRemovedAndReplaced) {
    int first = 0, second = 0;
    auto* b = MakeButton(*this, "Button", {200, 200}, first);
    // This also drops the counter that MakeButton registered.
    b->onClick.RemoveAllListeners();
    Tap({200, 200});
    EXPECT_EQ(first, 0);
    b->SetOnlyListener([&] { ++second; });
    Tap({200, 200});
    EXPECT_EQ(second, 1);
}

TEST_F(EventSystemTest, InputFieldTakesTypedTextUpToItsLimitAndEndsEditOnEnter) {
    auto* o = Widget("Field", {200, 200}, {200, 40});
    o->AddComponent<Image>();
    auto* label = GameObject::CreateUI("Text", o->transform());
    auto* text = label->AddComponent<Text>();
    auto* field = o->AddComponent<InputField>();
    field->textComponent = text;
    field->characterLimit = 5;
    std::vector<std::string> ended;
    int changes = 0;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    field->onValueChanged.AddListener([&](const std::string&) { ++changes; });

    Tap({200, 200});
    ASSERT_TRUE(field->isFocused());
    script.Type("Łódź");
    Frame();
    script.Type("ab");
    Frame();
    // The first four characters already take seven bytes in UTF-8. One more fits the limit, so "a"
    // is kept and "b" is dropped.
    EXPECT_EQ(field->text(), "Łódźa");  // five characters, not five bytes
    script.PressKey(engine, KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Łódź");
    EXPECT_TRUE(ended.empty());
    script.PressKey(engine, KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "Łódź");
    EXPECT_EQ(text->text, "Łódź");
    // Two typed batches and one Backspace make three changes: a batch counts once however many
    // characters it holds, and Return adds none.
    EXPECT_EQ(changes, 3);
}

// A label that shrinks a long text to fit keeps the caret at the end of the text as drawn.
TEST_F(EventSystemTest, TheCaretStandsAfterAShrunkText) {
    auto* o = Widget("Field", {200, 200}, {200, 40});
    o->AddComponent<Image>();
    auto* label = GameObject::CreateUI("Text", o->transform());
    label->rectTransform()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->fontSize = 32;
    // Overflow keeps the text on one line, so only the smaller font size can make it fit the
    // width.
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 8;
    text->resizeTextMaxSize = 32;
    auto* field = o->AddComponent<InputField>();
    field->textComponent = text;
    Tap({200, 200});
    script.Type("WWWWWWWWWWWWWWWW");
    Frame();
    // Without this the caret check would prove nothing, since the drawn size and the nominal size
    // would be the same.
    ASSERT_LT(text->fontSizeUsedForBestFit(), 32);
    GameObject* caret = FindDeepChildObject(label, "Caret");
    ASSERT_NE(caret, nullptr);
    float end = caret->rectTransform()->anchoredPosition.x;
    // The caret's x is measured from the start of the text, so at the end it equals the width of
    // the layout at the shrunken size.
    EXPECT_NEAR(end, text->Layout().width(), 1.0f);
    EXPECT_LE(end, label->rectTransform()->rect().width + 1);
}
