// The team level-up pop-up "UI/UI_TeamLevelUp", opened by the main menu's progress queue after a
// team competition that raised the team's level: the team's name and flag, the new level and what
// the level-ups gave (already granted). Closes from its waiting state by its button or the back key.
#pragma once
#include <memory>
#include <string>

#include "menu/popups/NewLevelPopUp.h"

namespace engine {
class Image;
class Text;
class Sprite;
}  // namespace engine

class TeamLevelUp : public NewLevelPopUp {
public:
    static constexpr const char* kTemplate = "UI/UI_TeamLevelUp";
    static constexpr const char* kPreviewScene = "TeamLevelUpPreview";

    engine::Ref<engine::Text> teamName;
    engine::Ref<engine::Image> teamFlag;
    int Level = 0;
    int Coins = 0;
    int Gems = 0;
    std::string TeamName;
    std::shared_ptr<engine::Sprite> TeamFlag;

    static void Register();

protected:
    void Fill() override;
};
