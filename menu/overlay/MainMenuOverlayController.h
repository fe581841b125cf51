// The main menu's top strip and tab bar: the player's name, rank and level, the four section tabs,
// the options and development buttons. It alone decides which section shows, reopens the section
// last left, and is the bottom handler of the back key (which quits from the menu).
#pragma once
#include <string>

#include "core/ui/IBackAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Slots.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine
class UserPreferences;
class OverlayButtonAnimator;
class MenuSection;
class CareerSection;
class RivalrySection;
class TeamsSection;

class MainMenuOverlayController : public engine::Component, public engine::Slots, public IBackAction {
public:
    static constexpr const char* kSceneName = "MainMenu";
    static constexpr const char* kDevelopmentScene = "PlayerDevelopmentRoom";
    static constexpr const char* kSwitchSound = "button_and_swipe";

    bool animationRunning = false;
    engine::Ref<UserPreferences> userPreferences;
    engine::Ref<TeamsSection> teamsPanelController;
    engine::Text* playerNameTextBox = nullptr;
    engine::Image* playerRankIcon = nullptr;
    engine::GameObject* UI_Rivalry = nullptr;
    engine::Ref<engine::GameObject> UI_Chests;
    engine::GameObject* UI_StoryMode = nullptr;
    engine::GameObject* optionsPanel = nullptr;
    engine::Canvas* options = nullptr;
    OverlayButtonAnimator* careerButton = nullptr;
    OverlayButtonAnimator* chestsButton = nullptr;
    OverlayButtonAnimator* rivalryButton = nullptr;
    OverlayButtonAnimator* teamsButton = nullptr;
    engine::Ref<MenuSection> chestsCanvasController;
    bool isSceneChanging = false;

    MainMenuOverlayController();
    void Start() override;

    void OnCareerPanelClick();
    void OnRivalryPanelClick();
    void OnChestsPanelClick();
    void OnTeamsPanelClick();
    void OnOptionsButtonPressed();
    void OnCharacterDevelopementButtonPressed();
    void OnBackButtonPressed();
    void ShowRivalryPanel();
    void ShowChestsPanel();
    void ShowTeamsPanel();
    void OnBackAction() override;

    bool IsAllAnimationEnded();
    void FindChestsPanel();
    void DetectLastScene();
    bool ShowNewSeasonPopUp();

    // The shown form of a name of which `fits` characters can be laid out: whole when it fits,
    // else its first fits − 3 characters and "..."; with room for fewer than three, what fits.
    static std::string FitName(const std::string& name, int fits);
    // How many leading characters of the text fit its box on one line.
    static int LaidOutCharacters(const engine::Text& text);

private:
    CareerSection* Career() const;
    RivalrySection* Rivalry() const;
    MenuSection* CareerMap() const;
    bool Hidden(const engine::GameObject* section) const;
    void PlaySwitchSound();
    void CareerSwitch();
    engine::Routine FitNameRoutine();
    engine::Routine RestoreRoutine();
};
