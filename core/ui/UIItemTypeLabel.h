// The heading tile of a group of items in a slanted grid (it closes its row): "Common" or "Epic"
// with the group's picture.
#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class Sprite;
}

class UIItemTypeLabel : public engine::Component {
public:
    enum class ItemQuality { Normal = 0, Epic = 1 };
    std::shared_ptr<engine::Sprite> normalItemSprite;
    std::shared_ptr<engine::Sprite> epicItemSprite;

    // The first picture on or below the label and its first text follow the quality.
    void SetItemType(ItemQuality quality);
};
