// A vertical scroll view whose content is a column that grows with its rows (ranking lists, hill
// choosers).
#pragma once

#include "engine/runtime/Math.h"

namespace engine {
class GameObject;
class VerticalLayoutGroup;
}  // namespace engine

struct ScrollColumn {
    engine::GameObject* content = nullptr;
    engine::VerticalLayoutGroup* column = nullptr;  // spacing and padding are the caller's
};

// Fills `scroll` with a masked viewport of the given colour and a content object named
// `contentName` that only scrolls up and down.
ScrollColumn BuildScrollColumn(engine::GameObject* scroll, const char* contentName, engine::Color viewportColour);
