#include "app/DemoScene.h"

#include "engine/render/Camera.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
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

RectTransform* Place(GameObject* o, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* rt = o->rectTransform();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Text* Label(Transform* parent, const std::string& s, int size, Color c, TextAnchor a = TextAnchor::MiddleCenter) {
    auto* o = GameObject::CreateUI("Text", parent);
    o->rectTransform()->Stretch();
    auto* t = o->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = c;
    t->alignment = a;
    t->raycastTarget = false;
    return t;
}

Image* Panel(Transform* parent, const std::string& name, Color c) {
    auto* o = GameObject::CreateUI(name, parent);
    auto* img = o->AddComponent<Image>();
    img->sprite = SpriteLibrary::Load("UI/panel");
    img->type = Image::Type::Sliced;
    img->color = c;
    return img;
}

void Build() {
    auto* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->setPosition({0, 2, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0.55f, 0.75f, 0.92f, 1};

    auto* hill = GameObject::Create("Slope");
    auto* poly = hill->AddComponent<PolygonRenderer>();
    poly->points = {{-12, -6}, {-12, 5}, {-6, 3.5f}, {-2, 0}, {3, -2.5f}, {12, -3}, {12, -6}};
    poly->color = {0.95f, 0.97f, 1, 1};
    poly->outlineColor = {0.55f, 0.65f, 0.8f, 1};
    poly->outlineWidth = 0.08f;
    auto* sun = GameObject::Create("Sun");
    sun->transform()->setPosition({7, 6, 5});
    sun->AddComponent<SpriteRenderer>()->sprite = SpriteLibrary::Load("World/sun");

    auto* canvasObj = GameObject::CreateUI("Canvas");
    canvasObj->AddComponent<Canvas>();
    auto* scaler = canvasObj->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 1;
    Transform* root = canvasObj->transform();

    auto* panel = Panel(root, "Panel", {1, 1, 1, 0.94f});
    Place(panel->gameObject(), {0, 0.5f}, {260, 0}, {440, 600});
    auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding = {28, 28, 24, 24};
    column->spacing = 14;
    column->childForceExpandHeight = false;
    Transform* p = panel->transform();

    auto* title = Label(p, "Widgets", 34, {0.12f, 0.2f, 0.35f, 1});
    title->fontStyle = FontStyle::Bold;
    title->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 48;

    auto* button = Panel(p, "Button", {0.2f, 0.5f, 0.85f, 1});
    button->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 64;
    auto* b = button->gameObject()->AddComponent<Button>();
    auto* bl = Label(button->transform(), "Play", 28, Color::white());
    bl->fontStyle = FontStyle::Bold;
    b->onClick.AddListener([bl] { bl->text = bl->text == "Play" ? "Pressed" : "Play"; });

    auto* toggleRow = GameObject::CreateUI("Toggle", p);
    toggleRow->AddComponent<LayoutElement>()->preferredHeight = 44;
    auto* box = Panel(toggleRow->transform(), "Box", {0.85f, 0.88f, 0.93f, 1});
    Place(box->gameObject(), {0, 0.5f}, {22, 0}, {40, 40});
    auto* check = GameObject::CreateUI("Check", box->transform());
    check->rectTransform()->Stretch();
    check->rectTransform()->sizeDelta = {-14, -14};
    auto* checkImg = check->AddComponent<Image>();
    checkImg->color = {0.2f, 0.6f, 0.3f, 1};
    auto* toggle = toggleRow->AddComponent<Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = checkImg;
    toggleRow->AddComponent<Image>()->color = Color::clear();
    auto* tl = Label(toggleRow->transform(), "Sound", 24, {0.15f, 0.15f, 0.2f, 1}, TextAnchor::MiddleLeft);
    tl->rectTransform()->sizeDelta = {-60, 0};
    tl->rectTransform()->anchoredPosition = {30, 0};

    auto* sliderObj = Panel(p, "Slider", {0.85f, 0.88f, 0.93f, 1});
    sliderObj->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 24;
    auto* fill = Panel(sliderObj->transform(), "Fill", {0.95f, 0.6f, 0.15f, 1});
    fill->rectTransform()->Stretch();
    auto* slider = sliderObj->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill->rectTransform();
    slider->setValue(0.6f);

    auto* field = Panel(p, "InputField", {0.94f, 0.95f, 0.97f, 1});
    field->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 52;
    auto* ft = Label(field->transform(), "", 24, {0.1f, 0.1f, 0.15f, 1}, TextAnchor::MiddleLeft);
    ft->rectTransform()->sizeDelta = {-24, 0};
    auto* input = field->gameObject()->AddComponent<InputField>();
    input->textComponent = ft;
    input->characterLimit = 16;
    input->setText("Skoczek");

    const char* lines[] = {"English: Ready", "Polski: Zażółć gęślą", "Čeština: Příliš žluťoučký", "Deutsch: Größe",
                           "Русский: Прыжок", "日本語: ジャンプ"};
    for (const char* s : lines) {
        auto* t = Label(p, s, 22, {0.2f, 0.22f, 0.3f, 1}, TextAnchor::MiddleLeft);
        t->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 28;
    }

    auto* fillDemo = GameObject::CreateUI("Progress", root);
    Place(fillDemo, {1, 1}, {-110, -110}, {160, 160});
    auto* ring = fillDemo->AddComponent<Image>();
    ring->sprite = SpriteLibrary::Load("UI/circle");
    ring->type = Image::Type::Filled;
    ring->fillAmount = 0.7f;
    ring->color = {0.95f, 0.6f, 0.15f, 1};
}
}  // namespace

void RegisterDemoScene() {
    Engine::RegisterScene("WidgetDemo", Build);
}

}  // namespace app
