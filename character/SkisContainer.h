// The pictures of one loose ski per skis skin, which the jump scene draws when the skis come off.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"

struct SkisData {
    int id = 0;
    std::shared_ptr<engine::Sprite> sprite;
};

class SkisContainer {
  public:
    // One entry for every skis skin of "Skins/Feet" (normal and VIP) whose picture "Skis/ski_<id>" loads.
    static SkisContainer Load();

    // The first entry's picture for that id; null when there is none.
    std::shared_ptr<engine::Sprite> GetSkis(int id) const;
    int Count() const { return static_cast<int>(skisData.size()); }

    std::vector<SkisData> skisData;
};
