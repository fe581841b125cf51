// The main menu's team-mode section: locked below the team-mode level, else the team card leading to
// the team development screen and the team regions' tiles. A player without a team name gets the
// team editor first.
#pragma once
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "menu/sections/MenuSection.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine
class CanvasPanelAnimation;
class UI_TeamCountryPanel;
struct Region;

class UITeamsPanelLockedModeController : public engine::Component {
public:
    static constexpr float kInTime = 0.2f;
    static constexpr float kOutTime = 0.12f;

    engine::Canvas* canvas = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    bool animationEnded = true;

    void Awake() override;
    void FadeIn();
    void FadeOut();

private:
    engine::Routine Fade(float from, float to, float time, bool disableAtEnd);
};

class UI_TeamWorldsController : public TeamsSection {
public:
    static constexpr const char* TEAM_DEVELOPMENT_SCENE = "TeamDevelopment";

    engine::RectTransform* regionsContent = nullptr;
    CanvasPanelAnimation* canvasAnimation = nullptr;
    engine::Ref<engine::GameObject> unlockedPanelContent;
    engine::Ref<engine::GameObject> lockedPanelContent;
    // A development scene's choice of the form, in place of the player's level.
    std::optional<bool> lockedOverride;
    std::vector<engine::Ref<UI_TeamCountryPanel>> tiles;

    static engine::GameObject* Build(engine::Transform* parent);
    // Puts this section in the main menu in place of the menu's least form.
    static void Register();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FadeIn() override;
    void FadeOut() override;
    bool OnCountrySelected(int regionId) override;
    void OnTeamEditCanvasClosed();
    void OnTeamManagementSelected();
    bool locked() const { return locked_; }

    static bool LockedByLevel();
    static bool TeamHasName();

private:
    void Prepare();
    void BuildTeamCard();
    void RefreshTeamCard();
    void BuildTiles();
    void CountrySelected(const Region& region);
    int teamEdited_ = -1;
    int countrySelected_ = -1;
    bool prepared_ = false;
    bool locked_ = false;
    bool sceneChanging_ = false;
};
