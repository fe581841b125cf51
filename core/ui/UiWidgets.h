// The one kit every template builder of the game uses: the palette, canvases, placing, panels,
// labels and buttons. docs/ui-toolkit.md says which to call for what.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Math.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UiWidgets {

// ---- palette

// A colour written as 0xRRGGBB.
constexpr engine::Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, alpha};
}
constexpr engine::Color WithAlpha(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Every text keeps a contrast of at least kMinContrast with what is behind it: the print colours
// below are dark enough for the snow plates and the plate colours dark enough for white print.
inline constexpr float kMinContrast = 4.5f;

// Menus and pop-ups: deep night blue, snow white, one warm accent for the action.
inline constexpr engine::Color kNight{0.075f, 0.145f, 0.271f, 1};
inline constexpr engine::Color kNightLight{0.16f, 0.29f, 0.48f, 1};
inline constexpr engine::Color kSnow{0.97f, 0.98f, 1.0f, 1};
inline constexpr engine::Color kInk{0.11f, 0.17f, 0.29f, 1};
inline constexpr engine::Color kAccent{0.75f, 0.3f, 0.02f, 1};
inline constexpr engine::Color kMuted{0.33f, 0.4f, 0.5f, 1};
inline constexpr engine::Color kWarning{0.80f, 0.18f, 0.16f, 1};
// The menus' blue: tab labels, highlight panels ("#0459bf").
inline constexpr engine::Color kBlue = Hex(0x0459bf);
// A light card and an input field on a snow panel.
inline constexpr engine::Color kCard{0.88f, 0.91f, 0.96f, 1};
inline constexpr engine::Color kField{0.84f, 0.88f, 0.95f, 1};
// What a pop-up lays over the screen below it.
inline constexpr engine::Color kDim{0.02f, 0.05f, 0.12f, 0.62f};

// Over the game: see-through and solid navy plates, white print, gold highlights, light grey-blue
// small print.
inline constexpr engine::Color kGlass{0.05f, 0.11f, 0.2f, 0.86f};
inline constexpr engine::Color kNavy{0.07f, 0.14f, 0.26f, 0.97f};
inline constexpr engine::Color kWhite = engine::Color::white();
inline constexpr engine::Color kDeepNight = Hex(0x0b1a2e);
inline constexpr engine::Color kGold{0.99f, 0.76f, 0.18f, 1};
inline constexpr engine::Color kMist{0.72f, 0.8f, 0.9f, 1};
// Buttons by what they do: go on, another way, leave; and a quiet one.
inline constexpr engine::Color kGo{0.13f, 0.5f, 0.22f, 1};
inline constexpr engine::Color kOther{0.17f, 0.42f, 0.8f, 1};
inline constexpr engine::Color kLeave{0.62f, 0.2f, 0.22f, 1};
inline constexpr engine::Color kQuiet = Hex(0x3a4a63);
// The verdict scale, bad to good.
inline constexpr engine::Color kBad{0.8f, 0.16f, 0.14f, 1};
inline constexpr engine::Color kPoor{0.96f, 0.52f, 0.12f, 1};
inline constexpr engine::Color kFair{0.95f, 0.78f, 0.1f, 1};
inline constexpr engine::Color kGood{0.2f, 0.68f, 0.3f, 1};

// The contrast ratio of two opaque colours (1 to 21) by their relative luminance; alpha is not
// looked at (blend a see-through plate with Over first).
float ContrastRatio(engine::Color text, engine::Color background);
// A see-through colour laid over an opaque one.
constexpr engine::Color Over(engine::Color top, engine::Color below) {
    return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
            top.b * top.a + below.b * (1 - top.a), 1};
}
// The plate, snow or deep night, that a print colour reads best on.
engine::Color PlateFor(engine::Color text);

// The sprite of every rounded plate.
inline constexpr const char* kRounded = "UI/panel";

// ---- canvases

// A screen canvas holding at least 1280 x 720 units on every screen: 720 tall on 16:9 and wider,
// 1280 wide on narrower ones (scaled false: canvas units are pixels).
engine::GameObject* ScreenCanvas(const std::string& name, engine::Transform* parent, int order, bool scaled = true);
// The canvas of an overlay over the game, fitted as a screen canvas.
engine::GameObject* HudCanvas(const std::string& name, engine::Transform* parent, int order);

// ---- placing

// A child placed at the centre of its parent (offset and size in canvas units).
engine::GameObject* Child(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                          engine::Vector2 size);
engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent);
// Anchors an object at one point of its parent (0..1 each way) with an offset, size and pivot.
engine::RectTransform* Place(engine::GameObject* o, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                             engine::Vector2 pivot = {0.5f, 0.5f});
// Keeps a child of a screen canvas, placed from the centre of the 1280 x 720 layout, at the same
// distance from the canvas edge `anchor` names ({0.5, 1} the top, {0, 0} the bottom left), so it
// hugs that edge on screens taller or wider than 16:9.
engine::RectTransform* KeepToEdge(engine::GameObject* o, engine::Vector2 anchor);
// A column of a row: x from the row's left edge, the row's full height.
engine::RectTransform* Column(engine::GameObject* o, float x, float width);
template <class Widget>
Widget* Column(Widget* widget, float x, float width) {
    Column(widget->gameObject(), x, width);
    return widget;
}

// ---- panels and pictures

// A rounded panel of the given colour that takes touches.
engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                          engine::Vector2 size, engine::Color color);
// A new child plate that lets touches through: rounded (sliced) with a sprite, a flat rectangle
// with none. Place it, or stretch it over its parent.
engine::Image* Box(engine::Transform* parent, const std::string& name, engine::Color color, const char* sprite = kRounded);
// A picture on an object (sliced for panels that stretch).
engine::Image* Picture(engine::GameObject* o, const char* sprite, engine::Color color, bool sliced = false);
// A picture on an object that keeps its proportions and lets touches through (icons, badges).
engine::Image* Emblem(engine::GameObject* o, const std::string& sprite, engine::Color color = engine::Color::white());
// A centre-placed child showing a sprite at its own size, letting touches through.
engine::Image* Icon(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                    std::shared_ptr<engine::Sprite> sprite);
// A stretched see-through plate that keeps touches from the screen below.
engine::Image* Dimmer(engine::GameObject* root, const std::string& name, engine::Color color = kDim);
// The accent stripe along the top of a panel (centred, `y` from the centre).
engine::Image* Band(engine::GameObject* panel, float y, float width, engine::Color color = kAccent);

// ---- labels

// A best-fit label from minSize up to size on an object.
engine::Text* Label(engine::GameObject* o, const std::string& text, int size, engine::Color color, bool bold,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, int minSize = 12);
// A centre-placed child with a best-fit label.
engine::GameObject* Caption(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                            engine::Vector2 size, const std::string& text, int fontSize, engine::Color color, bool bold);
// A new child label of one size, stretched over its parent (move or shrink it through its rect).
engine::Text* TextChild(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                        engine::Color color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                        bool bold = false);

// ---- buttons

// A rounded button with a bold best-fit caption (its child "<name>Text").
engine::GameObject* Button(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                           engine::Vector2 size, engine::Color color, const std::string& caption,
                           engine::Color captionColor, std::function<void()> onClick);
// An anchored rounded button with a bold white caption of one size (its child "Text").
engine::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& caption,
                           engine::Color color, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           int captionSize = 28);
// A button that is only its picture: anchored and 64 units square, or centre-placed of any size
// (the picture keeping its proportions).
engine::Button* IconButton(engine::Transform* parent, const std::string& name, const char* sprite, engine::Vector2 anchor,
                           engine::Vector2 position);
engine::GameObject* IconButton(const std::string& name, engine::GameObject* parent, engine::Vector2 position, float size,
                               const std::string& sprite, std::function<void()> onClick);

// ---- registering

// Registers a template's builder unless one is there already (a test or a higher folder may have
// put its own in first).
void OfferTemplate(const std::string& path, engine::Engine::TemplateBuilder builder);

// ---- backdrops and texts

// The sky of the start-up scenes: a night gradient with snowy hills at the bottom.
void Backdrop(engine::GameObject* canvas);
// The looked-up text of an id, "" before the language service exists.
std::string Text(const std::string& id);
// A title for a narrow tile: the line breaks after its last ", " ("Spain 2, HS 50" -> "Spain 2" over
// "HS 50"), so wrapping never splits a name from its figures at random.
std::string BreakAtLastComma(const std::string& title);
// The same, for files that use namespace engine (where Text names the component).
inline std::string Tr(const std::string& id) { return Text(id); }

}  // namespace UiWidgets
