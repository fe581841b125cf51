// The "new" tags of skin sets: which sets carry one and which of them the player has tried on.
#pragma once
#include <vector>

#include "engine/scene/Component.h"

class NewItemTagManager : public engine::Component {
public:
    std::vector<int> setsWithNewTag;
    std::vector<int> triedOnSets;
};
