// The career map: one region's winter landscape at a time, scrolled sideways, with a button per hill
// that opens the hill panel. It also starts the menu music and the consent check when the menu opens.
#pragma once
#include <string>

#include "core/ui/IBackAction.h"
#include "core/ui/SceneButtons.h"
#include "engine/runtime/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "menu/HillInfo.h"
#include "menu/sections/MenuSection.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class ScrollRect;
class Text;
}  // namespace engine
class UserPreferences;
class UIStoryModeCountry;
class MainMenuMapController;

class MapLevelButton : public engine::Component {
public:
    enum class DayTime { Day = 0, Night = 1, Sunset = 2 };
    engine::Ref<engine::Button> button;
    std::string idSkoczni;
    bool isBossLevel = false;
    MEDAL_TYPE medalType = MEDAL_TYPE::NONE;
    std::string hillInfoWindow = HillInfo::kTemplate, teamModeHillInfoWindow = HillInfo::kTeamTemplate;
    engine::Ref<HillInfo> window;
    DayTime dayTime = DayTime::Day;
    engine::Ref<MainMenuMapController> mapController;
    engine::Ref<engine::Image> hillImage, shadowImage;
    engine::Ref<engine::Text> kPointText, hillNameText;
    engine::Color firstPlaceTextColor{0.66f, 0.4f, 0.05f, 1}, secondPlaceTextColor{0.38f, 0.44f, 0.52f, 1},
        thirdPlaceTextColor{0.54f, 0.29f, 0.11f, 1}, noPlaceTextColour{0.11f, 0.17f, 0.29f, 1};
    engine::Ref<engine::GameObject> recordNotification;

    void Start() override;
    void SetLevelUnlocked(int bestRankingPosition);
    void SetLevelUnlockingAnimation();
    void SetMedalType(int bestRankingPosition) { medalType = MedalForPlace(bestRankingPosition, medalType); }
    void OnButtonClick();

    // "Levels/normal_level_gold" and the like; the shadow of a boss or normal hill at a time of day.
    static std::string ButtonSprite(bool boss, int bestPlace);
    static std::string ShadowSprite(bool boss, DayTime time);
    static std::string KPointText(bool boss, int kPoint) { return (boss ? "K-" : "K") + std::to_string(kPoint); }

private:
    void DefineConnections();
    void AttachClick();
    engine::Routine FadeLock(engine::Image* lock);
    bool started_ = false;
};

// A leaner hill button whose set-up operations only attach the click.
class MapLevelButtonNew : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    std::string idSkoczni;
    bool isBossLevel = false;
    MEDAL_TYPE medalType = MEDAL_TYPE::NONE;
    engine::Ref<MainMenuMapController> mapController;
    void Awake() override;
    void SetLevelUnlocked(int bestRankingPosition);
    void SetLevelUnlockingAnimation();
    void OnButtonClick();

private:
    engine::Routine FadeLock(engine::Image* lock);
};

// The first hill's pulse on a new save record, ended for good by its first tap.
class FirstLevelShine : public engine::Component {
public:
    float alphaStep = 1.5f;
    engine::Ref<engine::Image> image;
    void Start() override;
    void OnFirstLevelClick();

private:
    engine::Routine Pulse();
};

class MainMenuMapController : public MenuSection, public ICareerMapTopBar, public IBackAction {
public:
    static constexpr float kFadeTime = 0.4f;
    engine::Ref<UserPreferences> userPreferences;
    engine::Ref<engine::GameObject> regionSpawnPoint;
    engine::Ref<engine::GameObject> regionSpawned;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::ScrollRect> worldsScrollRect;
    int levelsPerRegion = 9;
    int regionId = 0;
    engine::Ref<UIStoryModeCountry> ClickedCountryObject;

    static engine::GameObject* Build(engine::Transform* parent);
    // The template of a career region page, made on first use; "" (logged) for no such region.
    static std::string CareerRegionTemplate(int id);

    void Start() override;
    void FadeIn() override;
    void FadeOut() override;
    void ShowTopBar() override;
    void HideTopBar();
    // False (logged) when the region has no template: the map stays closed.
    bool LoadRegionPrefab(int regionId);
    bool LoadTeamModeRegionPrefab(int regionId);
    void OnLevelButtonPressed() {}
    void OnBackAction() override;
    void OnFadeOutCompleted();
    void OnDestroy() override;

private:
    void DefineConnections();
    void FadingTween(float alpha);
    bool SpawnRegion(const std::string& path);
    void LoadMapProgress(bool team);
    void SetWorldPosition();
    void SetCountryScrollRectPosition();
    void SerializeCountryScrollRectPosition();
    engine::Routine Fade(float from, float to, bool completeOut);
    engine::Ref<engine::GameObject> topBar_;
    bool connected_ = false;
};
