// The widgets the jump scenes' displays are built from: dark rounded panels, labels, buttons,
// canvases scaled from 1280x720, and the summary panel the jump, training and tutorial share.
#pragma once
#include <string>

#include "engine/runtime/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace JumpWidgets {

inline const engine::Color kNavy{0.05f, 0.11f, 0.2f, 0.86f};
inline const engine::Color kNavySolid{0.07f, 0.14f, 0.26f, 0.97f};
inline const engine::Color kAccent{0.99f, 0.76f, 0.18f, 1};
inline const engine::Color kWhite = engine::Color::white();
inline const engine::Color kMuted{0.72f, 0.8f, 0.9f, 1};

// A text of the language tables by id ("" without the language service).
std::string Tr(const std::string& id);
engine::RectTransform* Place(engine::GameObject* o, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size);
engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Color c, const char* sprite = "UI/panel");
engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& s, int size, engine::Color c,
                    engine::TextAnchor a = engine::TextAnchor::MiddleCenter, bool bold = false);
engine::GameObject* CanvasRoot(const std::string& name, engine::Transform* parent, int order);
engine::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& text, engine::Color colour,
                           engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size);
engine::Button* IconButton(engine::Transform* parent, const std::string& name, const char* sprite, engine::Vector2 anchor,
                           engine::Vector2 pos);
// The summary's panel "Panel" with "PlayerInfo" (name, distance, second distance, points, place),
// "UI_Notes_Group" and three canvas groups, sliding in on "Enter" and out on "Exit"; a title
// stands in the name's place for a jump outside a competition.
engine::GameObject* SummaryPanel(engine::Transform* parent, const std::string& name, const std::string& title = "");

}  // namespace JumpWidgets
