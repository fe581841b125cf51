// Development aid: draws many chests of each type and writes how often each prize came up to
// "<TYPE>.csv" in the data folder, to check the drop tables by eye.
#pragma once
#include <string>
#include <vector>

#include "core/dev/DevelopmentAids.h"
#include "economy/ItemInfo.h"
#include "engine/scene/Routine.h"

class TestLootBoxDrop : public DevelopmentAid {
  public:
    int openCount = 1000;

    void Start() override;
    // The count lines for a list of draws: most drawn first, ties in reverse order of first appearance.
    static std::string CountLines(const std::vector<ItemInfo>& draws);

  private:
    engine::Routine DrawAll();
};
