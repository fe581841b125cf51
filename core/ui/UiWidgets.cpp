#include "core/ui/UiWidgets.h"

#include "core/texts/LanguageController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace UiWidgets {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

GameObject* ScreenCanvas(const std::string& name, engine::Transform* parent, int order, bool scaled) {
    GameObject* root = GameObject::CreateUI(name, parent);
    root->AddComponent<engine::Canvas>()->sortingOrder = order;
    if (scaled) {
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {1280, 720};
        scaler->matchWidthOrHeight = 1;
    }
    return root;
}

GameObject* Child(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::CreateUI(name, parent->transform());
    auto* rt = o->rectTransform();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
}

GameObject* Stretched(const std::string& name, GameObject* parent) {
    GameObject* o = GameObject::CreateUI(name, parent->transform());
    o->rectTransform()->Stretch();
    return o;
}

GameObject* Panel(const std::string& name, GameObject* parent, Vector2 position, Vector2 size, Color color) {
    GameObject* o = Child(name, parent, position, size);
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = engine::SpriteLibrary::Load("UI/panel");
    image->type = engine::Image::Type::Sliced;
    image->color = color;
    return o;
}

engine::Text* Label(GameObject* o, const std::string& text, int size, Color color, bool bold, engine::TextAnchor alignment,
                    int minSize) {
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = minSize;
    label->resizeTextMaxSize = size;
    label->raycastTarget = false;
    return label;
}

GameObject* Button(const std::string& name, GameObject* parent, Vector2 position, Vector2 size, Color color,
                   const std::string& caption, Color captionColor, std::function<void()> onClick) {
    GameObject* o = Panel(name, parent, position, size, color);
    auto* button = o->AddComponent<engine::Button>();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    GameObject* text = Child(name + "Text", o, {0, 0}, {size.x - 24, size.y - 12});
    Label(text, caption, int(size.y * 0.42f), captionColor, true);
    return o;
}

void Backdrop(GameObject* canvas) {
    GameObject* sky = Stretched("Sky", canvas);
    auto* image = sky->AddComponent<engine::Image>();
    image->color = kNight;
    image->raycastTarget = false;
    const struct {
        Vector2 at, size;
        Color color;
    } hills[] = {{{-420, -430}, {900, 420}, {0.80f, 0.87f, 0.95f, 1}}, {{380, -460}, {1100, 440}, {0.90f, 0.94f, 0.99f, 1}}};
    for (const auto& h : hills) {
        GameObject* hill = Child("Hill", canvas, h.at, h.size);
        auto* hi = hill->AddComponent<engine::Image>();
        hi->sprite = engine::SpriteLibrary::Load("UI/circle");
        hi->color = h.color;
        hi->raycastTarget = false;
    }
}

std::string Text(const std::string& id) {
    LanguageController* language = LanguageController::instance();
    return language ? language->GetLocalizedString(id) : std::string();
}

}  // namespace UiWidgets
