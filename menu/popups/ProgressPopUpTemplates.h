// The templates of the main menu's pop-ups (rate the game, new rank, new level, ranked play
// unlocked, new season), their two small skeletons, and the development scene "PopUpsPreview"
// that shows one over the menu (setting popUpsPreview.show: rate, rank, level, ranked, season, or all of the queue).
#pragma once
#include <memory>

namespace engine {
class SkeletonData;
}

struct ProgressPopUpTemplates {
    static constexpr const char* kPreviewScene = "PopUpsPreview";
    static constexpr int kQueueOrder = 70;
    static constexpr int kSeasonOrder = 72;
    static void Register();
    // The new-level pop-up's shining circle ("animation") and the new-rank burst ("rank_up").
    static std::shared_ptr<const engine::SkeletonData> ShineSkeleton();
    static std::shared_ptr<const engine::SkeletonData> BurstSkeleton();
};
