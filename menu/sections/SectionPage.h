// The shared frame of the sections' least forms: a canvas between the top strip and the tab bar
// with a titled white card, and a slide that reports when it has ended.
#pragma once
#include <string>

#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace SectionPage {
inline constexpr int kOrder = 20;
// Root (canvas, canvas group) named `name`, hidden; its child "Content" holds the card.
engine::GameObject* Build(const std::string& name, engine::Transform* parent, const std::string& titleId,
                          const std::string& messageId);
// A wide button on the card, `row` rows under the message.
engine::GameObject* CardButton(engine::GameObject* root, const std::string& name, int row, int column, int columns,
                               const std::string& textId, bool accent);
}  // namespace SectionPage
