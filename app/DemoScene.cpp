/*
 * Builds a demo scene in code: a camera, a polygon slope and a sun in the world, then a canvas
 * with a column of widgets and a separate, partly filled ring. RegisterDemoScene creates none of
 * this itself; it hands the build function to the engine under a scene name. Widgets are game
 * objects with components that point at each other, so the parts of a widget are made first and
 * then wired to the component that drives them.
 */
#include "app/DemoScene.h"

#include "core/ui/UiWidgets.h"
#include "engine/render/Camera.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace app {

namespace {
using namespace engine;

using namespace UiWidgets;

void Build() {
    auto* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->setPosition({0, 2, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0.55f, 0.75f, 0.92f, 1};

    auto* hill = GameObject::Create("Slope");
    auto* poly = hill->AddComponent<PolygonRenderer>();
    // The outline climbs the left edge at x -12 from y -6 to y 5, follows the falling surface to x
    // 12, and closes along the flat bottom at y -6.
    poly->points = {{-12, -6}, {-12, 5}, {-6, 3.5f}, {-2, 0}, {3, -2.5f}, {12, -3}, {12, -6}};
    poly->color = {0.95f, 0.97f, 1, 1};
    poly->outlineColor = {0.55f, 0.65f, 0.8f, 1};
    poly->outlineWidth = 0.08f;
    auto* sun = GameObject::Create("Sun");
    sun->transform()->setPosition({7, 6, 5});
    sun->AddComponent<SpriteRenderer>()->sprite = SpriteLibrary::Load("World/sun");

    Transform* root = ScreenCanvas("Canvas", nullptr, 0)->transform();

    auto* panel = Box(root, "Panel", WithAlpha(kSnow, 0.94f));
    Place(panel->gameObject(), {0, 0.5f}, {260, 0}, {440, 600});
    auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding = {28, 28, 24, 24};
    column->spacing = 14;
    // Spare height is not shared out among the rows, so their preferred heights count. The eleven
    // rows add up to 400, the ten gaps to 140 and the padding to 48: 588 of the panel's 600.
    // Another row needs a taller panel.
    column->childForceExpandHeight = false;
    Transform* p = panel->transform();

    auto* title = TextChild(p, "Text", "Widgets", 34, kInk, TextAnchor::MiddleCenter, true);
    title->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 48;

    auto* button = Box(p, "Button", kOther);
    button->raycastTarget = true;
    button->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 64;
    auto* b = button->gameObject()->AddComponent<engine::Button>();
    auto* bl = TextChild(button->transform(), "Text", "Play", 28, kWhite, TextAnchor::MiddleCenter, true);
    // The label's own text is the state: a click turns "Play" into "Pressed" and the next one
    // turns it back. The lambda holds the label's pointer, so the label must live as long as the
    // listener.
    b->onClick.AddListener([bl] { bl->text = bl->text == "Play" ? "Pressed" : "Play"; });

    auto* toggleRow = GameObject::CreateUI("Toggle", p);
    toggleRow->AddComponent<LayoutElement>()->preferredHeight = 44;
    auto* box = Box(toggleRow->transform(), "Box", kCard);
    Place(box->gameObject(), {0, 0.5f}, {22, 0}, {40, 40});
    auto* check = GameObject::CreateUI("Check", box->transform());
    check->rectTransform()->Stretch();
    // With stretched anchors this is a difference in size: the mark is 14 smaller than its 40 by
    // 40 box, so 26 by 26.
    check->rectTransform()->sizeDelta = {-14, -14};
    auto* checkImg = check->AddComponent<Image>();
    checkImg->color = kGo;
    auto* toggle = toggleRow->AddComponent<Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = checkImg;
    // A fully clear colour gives the row a graphic of its own without showing anything.
    toggleRow->AddComponent<Image>()->color = Color::clear();
    auto* tl = TextChild(toggleRow->transform(), "Text", "Sound", 24, kInk, TextAnchor::MiddleLeft);
    // Taking 60 off the width and moving the centre 30 to the right shifts just the left edge,
    // which leaves room for the box.
    tl->rectTransform()->sizeDelta = {-60, 0};
    tl->rectTransform()->anchoredPosition = {30, 0};

    auto* sliderObj = Box(p, "Slider", kCard);
    sliderObj->raycastTarget = true;
    sliderObj->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 24;
    auto* fill = Box(sliderObj->transform(), "Fill", kAccent);
    fill->rectTransform()->Stretch();
    auto* slider = sliderObj->gameObject()->AddComponent<Slider>();
    // The fill is wired before the value is set, so that the slider has something to show it with.
    slider->fillRect = fill->rectTransform();
    slider->setValue(0.6f);

    auto* field = Box(p, "InputField", kField);
    field->raycastTarget = true;
    field->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 52;
    auto* ft = TextChild(field->transform(), "Text", "", 24, kInk, TextAnchor::MiddleLeft);
    ft->rectTransform()->sizeDelta = {-24, 0};
    auto* input = field->gameObject()->AddComponent<InputField>();
    input->textComponent = ft;
    input->characterLimit = 16;
    input->setText("Skoczek");

    const char* lines[] = {"English: Ready", "Polski: Zażółć gęślą", "Čeština: Příliš žluťoučký", "Deutsch: Größe",
                           "Русский: Прыжок", "日本語: ジャンプ"};
    for (const char* s : lines) {
        auto* t = TextChild(p, "Text", s, 22, kInk, TextAnchor::MiddleLeft);
        t->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 28;
    }

    // Parented to the canvas root and not to the panel, which keeps it out of the column's layout.
    auto* fillDemo = GameObject::CreateUI("Progress", root);
    Place(fillDemo, {1, 1}, {-110, -110}, {160, 160});
    auto* ring = fillDemo->AddComponent<Image>();
    ring->sprite = SpriteLibrary::Load("UI/circle");
    ring->type = Image::Type::Filled;
    ring->fillAmount = 0.7f;
    ring->color = kAccent;
}
}  // namespace

void RegisterDemoScene() {
    Engine::RegisterScene("WidgetDemo", Build);
}

}  // namespace app
