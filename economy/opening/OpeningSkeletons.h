// The three chests' opening animations: skeletons of crate, lid, locks, lamp, smoke and flash whose
// one animation "open" raises the events the opening scene plays its sounds and white light on.
#pragma once
#include <memory>

#include "core/save/LootBoxesInInventory.h"
#include "engine/skeleton/SkeletonData.h"

class OpeningSkeletons {
public:
    static constexpr const char* kFolder = "LootBoxes/OpeningAnimations/";
    static constexpr const char* kAnimation = "open";

    // "NormalCrateOpeningSkeleton", "RareCrateOpeningSkeleton", "EliteCrateOpeningSkeleton"; "" for
    // any other type.
    static const char* TemplateName(LootBoxType type);
    static std::shared_ptr<const engine::SkeletonData> Data(LootBoxType type);
    // The three templates: each starts "open" on track 0 when it is created.
    static void Register();
};
