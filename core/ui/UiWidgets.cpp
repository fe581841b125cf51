/*
 * Builds UI objects in layers: small helpers create and place an object, others add an image or
 * text to it, and the panel, caption and button builders combine them. Decorations and texts
 * switch raycastTarget off so that touches reach what lies behind them, and the builders that need
 * touches on such an image switch it back on. Nothing is kept between calls, as the objects belong
 * to the scene tree they are created in. The last functions look up and break texts and choose
 * plate colours by contrast.
 */
#include "core/ui/UiWidgets.h"

#include <algorithm>
#include <cmath>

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

namespace {

// Every scaled canvas keeps the whole 1280 x 720 area on screen, from 4:3 to 21:9 and on a window
// of any shape: the spare room goes to the sides on wide screens and above and below on tall ones.
GameObject* CanvasOf(const std::string& name, engine::Transform* parent, int order, bool scaled) {
    GameObject* root = GameObject::CreateUI(name, parent);
    root->AddComponent<engine::Canvas>()->sortingOrder = order;
    if (scaled) {
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {1280, 720};
        // Expand scales by the smaller of the two ratios. A 1920 x 1440 screen gives min(1.5, 2) =
        // 1.5, so the canvas is 1280 x 960 units; 2560 x 1080 gives min(2, 1.5) = 1.5, about 1707
        // x 720.
        scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    }
    return root;
}

engine::Text* Words(GameObject* o, const std::string& text, int size, Color color, engine::TextAnchor alignment, bool bold) {
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    // A caption that took touches would catch those meant for the button under it.
    label->raycastTarget = false;
    return label;
}

}  // namespace

GameObject* ScreenCanvas(const std::string& name, engine::Transform* parent, int order, bool scaled) {
    return CanvasOf(name, parent, order, scaled);
}

GameObject* HudCanvas(const std::string& name, engine::Transform* parent, int order) {
    return CanvasOf(name, parent, order, true);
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

engine::RectTransform* Place(GameObject* o, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    auto* rt = o->rectTransform();
    // With both anchors at one point, sizeDelta is the object's real size; with anchors apart it
    // would be added to the stretched size.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

// Moves the anchor and takes the same distance off the offset, so nothing shifts on a 1280 x 720
// canvas. A child at (0, 300) with anchor {0.5, 1} has a shift of (0, 360) and ends at (0, -60):
// 60 below the top, also on a canvas 960 tall. Meant for a child anchored at a point, as the size
// is left alone.
engine::RectTransform* KeepToEdge(GameObject* o, Vector2 anchor) {
    auto* rt = o->rectTransform();
    Vector2 centre = (rt->anchorMin + rt->anchorMax) * 0.5f;
    Vector2 shift{(anchor.x - centre.x) * 1280, (anchor.y - centre.y) * 720};
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = rt->anchoredPosition - shift;
    return rt;
}

engine::RectTransform* Column(GameObject* o, float x, float width) {
    auto* rt = o->rectTransform();
    // The anchors span the parent's height, so a sizeDelta.y of 0 means exactly that height, and
    // the pivot's x of 0 makes `x` the left edge.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 0.5f};
    rt->anchoredPosition = {x, 0};
    rt->sizeDelta = {width, 0};
    return rt;
}

engine::Image* Picture(GameObject* o, const char* sprite, Color color, bool sliced) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = engine::SpriteLibrary::Load(sprite);
    image->color = color;
    if (sliced) image->type = engine::Image::Type::Sliced;
    return image;
}

GameObject* Panel(const std::string& name, GameObject* parent, Vector2 position, Vector2 size, Color color) {
    GameObject* o = Child(name, parent, position, size);
    Picture(o, kRounded, color, true);
    return o;
}

engine::Image* Box(engine::Transform* parent, const std::string& name, Color color, const char* sprite) {
    GameObject* o = GameObject::CreateUI(name, parent);
    auto* image = sprite ? Picture(o, sprite, color, true) : o->AddComponent<engine::Image>();
    // Needed for the case without a sprite, where Picture has not set the colour.
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Image* Emblem(GameObject* o, const std::string& sprite, Color color) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = engine::SpriteLibrary::Load(sprite);
    image->color = color;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::Image* Icon(const std::string& name, GameObject* parent, Vector2 position, std::shared_ptr<engine::Sprite> sprite) {
    auto* image = Child(name, parent, position, {0, 0})->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    // Replaces the zero size given to Child, so the sprite has to be assigned before this.
    image->SetNativeSize();
    return image;
}

engine::Image* Dimmer(GameObject* root, const std::string& name, Color color) {
    auto* image = Stretched(name, root)->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Image* Band(GameObject* panel, float y, float width, Color color) {
    auto* image = Child("Band", panel, {0, y}, {width, 8})->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(GameObject* o, const std::string& text, int size, Color color, bool bold, engine::TextAnchor alignment,
                    int minSize) {
    auto* label = Words(o, text, size, color, alignment, bold);
    // Best fit shrinks a long text, for example a longer translation, down to minSize; `size` is
    // the upper limit.
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = minSize;
    label->resizeTextMaxSize = size;
    return label;
}

GameObject* Caption(const std::string& name, GameObject* parent, Vector2 position, Vector2 size, const std::string& text,
                    int fontSize, Color color, bool bold) {
    GameObject* o = Child(name, parent, position, size);
    Label(o, text, fontSize, color, bold);
    return o;
}

engine::Text* TextChild(engine::Transform* parent, const std::string& name, const std::string& text, int size, Color color,
                        engine::TextAnchor alignment, bool bold) {
    GameObject* o = GameObject::CreateUI(name, parent);
    o->rectTransform()->Stretch();
    return Words(o, text, size, color, alignment, bold);
}

GameObject* Button(const std::string& name, GameObject* parent, Vector2 position, Vector2 size, Color color,
                   const std::string& caption, Color captionColor, std::function<void()> onClick) {
    GameObject* o = Panel(name, parent, position, size, color);
    auto* button = o->AddComponent<engine::Button>();
    // An empty std::function throws when called, so it is not added as a listener.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    // The caption keeps 12 units free at each side and 6 above and below. Its largest size is 42%
    // of the height, cut to a whole number: a height of 60 gives 25. Keep the height at 29 or
    // more, since less puts this limit under Label's default minimum of 12.
    Caption(name + "Text", o, {0, 0}, {size.x - 24, size.y - 12}, caption, int(size.y * 0.42f), captionColor, true);
    return o;
}

engine::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& caption, Color color,
                           Vector2 anchor, Vector2 position, Vector2 size, int captionSize) {
    engine::Image* image = Box(parent, name, color);
    // Box switches touches off, and the button could not be pressed without them.
    image->raycastTarget = true;
    Place(image->gameObject(), anchor, position, size);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    if (!caption.empty()) TextChild(image->transform(), "Text", caption, captionSize, kWhite, engine::TextAnchor::MiddleCenter, true);
    return button;
}

engine::Button* IconButton(engine::Transform* parent, const std::string& name, const char* sprite, Vector2 anchor,
                           Vector2 position) {
    GameObject* o = GameObject::CreateUI(name, parent);
    Place(o, anchor, position, {64, 64});
    Picture(o, sprite, engine::Color::white());
    return o->AddComponent<engine::Button>();
}

GameObject* IconButton(const std::string& name, GameObject* parent, Vector2 position, float size, const std::string& sprite,
                       std::function<void()> onClick) {
    GameObject* o = Child(name, parent, position, {size, size});
    // Emblem lets touches through, which suits a badge but not a button.
    Emblem(o, sprite)->raycastTarget = true;
    auto* button = o->AddComponent<engine::Button>();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return o;
}

void OfferTemplate(const std::string& path, engine::Engine::TemplateBuilder builder) {
    // The first builder offered for a path stays and later offers are dropped silently, so the
    // order of registration decides.
    if (!engine::Engine::HasTemplate(path)) engine::Engine::RegisterTemplate(path, std::move(builder));
}

void Backdrop(GameObject* canvas) {
    // The sky is created before the hills so that they are drawn over it.
    GameObject* sky = Stretched("Sky", canvas);
    auto* image = sky->AddComponent<engine::Image>();
    image->color = kNight;
    image->raycastTarget = false;
    const struct {
        // Each hill is a stretched circle centred below the bottom edge, so just its cap shows. On
        // a canvas 720 tall the bottom is at -360; the first hill's top is at -430 + 210 = -220,
        // leaving 140 units in view.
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

std::string BreakAtLastComma(const std::string& title) {
    size_t comma = title.rfind(", ");
    // A separator at the very start would leave an empty first line, so such a title stays whole.
    // Of several separators the last one counts: "A, B, C" becomes "A, B" over "C".
    if (comma == std::string::npos || comma == 0) return title;
    return title.substr(0, comma) + "\n" + title.substr(comma + 2);
}

std::string Text(const std::string& id) {
    LanguageController* language = LanguageController::instance();
    return language ? language->GetLocalizedString(id) : std::string();
}

namespace {
// Undoes the sRGB curve per channel before weighting, since luminance is defined on linear light:
// a channel of 0.5 counts as about 0.21. The weights add up to 1 and the channels are clamped, so
// the result stays within 0 to 1.
float Luminance(engine::Color c) {
    auto channel = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
}  // namespace

float ContrastRatio(Color text, Color background) {
    float lt = Luminance(text), lb = Luminance(background);
    // Sorting the two makes the argument order irrelevant. The 0.05 keeps black from dividing by
    // zero: white on black gives 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(lt, lb) + 0.05f) / (std::min(lt, lb) + 0.05f);
}

// White print scores about 1.05 on snow and about 17 on deep night, so it gets deep night; a tie
// goes to snow. The better plate is returned without a check against kMinContrast.
Color PlateFor(Color text) { return ContrastRatio(text, kSnow) >= ContrastRatio(text, kDeepNight) ? kSnow : kDeepNight; }

}  // namespace UiWidgets
