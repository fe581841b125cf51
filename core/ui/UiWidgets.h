// Small builders of the game's own screens: canvases, panels, labels, buttons, in one palette.
#pragma once
#include <functional>
#include <string>

#include "engine/runtime/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace UiWidgets {

// Deep night blue, snow white, one warm accent for the action.
inline constexpr engine::Color kNight{0.075f, 0.145f, 0.271f, 1};
inline constexpr engine::Color kNightLight{0.16f, 0.29f, 0.48f, 1};
inline constexpr engine::Color kSnow{0.97f, 0.98f, 1.0f, 1};
inline constexpr engine::Color kInk{0.11f, 0.17f, 0.29f, 1};
inline constexpr engine::Color kAccent{0.98f, 0.55f, 0.14f, 1};
inline constexpr engine::Color kMuted{0.55f, 0.62f, 0.72f, 1};
inline constexpr engine::Color kWarning{0.80f, 0.18f, 0.16f, 1};
// The menus' blue: tab labels, highlight panels ("#0459bf").
inline constexpr engine::Color kBlue{4 / 255.0f, 89 / 255.0f, 191 / 255.0f, 1};

// A screen canvas 720 units tall on every screen (scaled false: canvas units are pixels).
engine::GameObject* ScreenCanvas(const std::string& name, engine::Transform* parent, int order, bool scaled = true);
// A child placed at the centre of its parent (offset and size in canvas units).
engine::GameObject* Child(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                          engine::Vector2 size);
engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent);
// A rounded panel of the given colour.
engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                          engine::Vector2 size, engine::Color color);
// A best-fit label from minSize up to size.
engine::Text* Label(engine::GameObject* o, const std::string& text, int size, engine::Color color, bool bold,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, int minSize = 12);
// A rounded button with a bold caption (its child "<name>Text").
engine::GameObject* Button(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                           engine::Vector2 size, engine::Color color, const std::string& caption,
                           engine::Color captionColor, std::function<void()> onClick);
// The sky of the start-up scenes: a night gradient with snowy hills at the bottom.
void Backdrop(engine::GameObject* canvas);
// The looked-up text of an id, "" before the language service exists.
std::string Text(const std::string& id);

}  // namespace UiWidgets
