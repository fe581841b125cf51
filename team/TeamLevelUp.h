// The team level-up pop-up "UI/UI_TeamLevelUp", opened by the main menu's progress queue after a
// team competition that raised the team's level: the team's name and flag, the new level and what
// the level-ups gave (already granted). Closes from its waiting state by its button or the back key.
#pragma once
#include <memory>
#include <string>

#include "core/ui/BackManager.h"
#include "core/ui/IBackAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Slots.h"
#include "menu/popups/ProgressPopUp.h"

namespace engine {
class Image;
class Text;
class SkeletonAnimation;
struct Sprite;
}  // namespace engine

class TeamLevelUp : public engine::Component, public ProgressPopUp, public IBackAction, public engine::Slots {
public:
    static constexpr const char* kTemplate = "UI/UI_TeamLevelUp";
    static constexpr const char* kPreviewScene = "TeamLevelUpPreview";
    static constexpr const char* kShineName = "CircleShine_SkeletonAnimation";
    static constexpr float kSoundDelay = 0.7f;
    static constexpr float kShinePeriod = 4;

    engine::Ref<engine::Text> bigLevelText, smallLevelText, coinsPrizeText, gemsPrizeText, teamName;
    engine::Ref<engine::Image> teamFlag;
    engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
    int Level = 0;
    int Coins = 0;
    int Gems = 0;
    std::string TeamName;
    std::shared_ptr<engine::Sprite> TeamFlag;

    static void Register();

    TeamLevelUp();
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void OnButtonClick();
    void OnBackAction() override { OnButtonClick(); }
    void EndAnimation();

private:
    engine::Ref<BackManager> backManager_;
    engine::Routine SoundRoutine();
    engine::Routine ShineRoutine();
    bool closing_ = false;
};
