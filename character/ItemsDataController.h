// The item table: a plain second reading of the helmet, suit and skis assets, where the skin
// attachments find the eye colours of a helmet. Loaded when it first starts, or at the first
// look-up before that.
#pragma once
#include <vector>

#include "character/ItemData.h"
#include "engine/scene/Component.h"

class ItemsDataController : public engine::Component {
  public:
    static constexpr const char* helmetsFile = "Skins/Helmets";
    static constexpr const char* footsFile = "Skins/Feet";
    static constexpr const char* torsoFile = "Skins/Torsos";
    static constexpr const char* helmetLordSection = "helmet_lord";

    void Start() override { EnsureLoaded(); }

    // The first helmet with that id: normal helmets in section order, then the VIP helmet.
    const HelmetData* GetHelmetData(int skinId);
    const std::vector<HelmetData>& GetHelmetsItems() { return EnsureLoaded(), helmetsItems; }
    const std::vector<ItemData>& GetFootsItems() { return EnsureLoaded(), footsItems; }
    const std::vector<ItemData>& GetTorsoItems() { return EnsureLoaded(), torsoItems; }

    std::vector<ItemData> torsoItems;
    std::vector<ItemData> footsItems;
    std::vector<HelmetData> helmetsItems;

  private:
    void EnsureLoaded();
    bool loaded_ = false;
};
