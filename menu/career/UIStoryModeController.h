// The career section of the main menu: the country list behind the map bookmark (a tile per career
// region with its flag, name, medals and friends' badge) and the competitions page.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/runtime/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "menu/HillInfo.h"
#include "menu/sections/MenuSection.h"

namespace engine {
class Button;
class CanvasGroup;
class HorizontalLayoutGroup;
class Image;
class ScrollRect;
class Text;
}  // namespace engine
class AdaptiveTopButton;
struct Region;

// A country's flag by the world name of its regions (career and team worlds), from our data file.
struct CountryFlag {
    // The path handed to SpriteLibrary::Load when the tile shows its flag.
    std::string unlockedSprite;
    // The key of the record. It must equal the region's world name letter for letter.
    std::string worldName;
};
// Names the fields that are read from the data file; a new field of the struct needs an entry here
// as well.
ENGINE_JSON_RECORD(CountryFlag, unlockedSprite, worldName)

struct CountryFlagsList {
    std::vector<CountryFlag> countryFlags;
    // The first flag of exactly that world name, or none.
    const CountryFlag* GetFlag(const std::string& worldName) const;
};
ENGINE_JSON_RECORD(CountryFlagsList, countryFlags)

class CountryFlagsManager : public engine::Component {
public:
    static constexpr const char* kResource = "Career/CountryFlagsList.json";
    // Filled by Awake, and empty if the file could not be read.
    CountryFlagsList countryFlags;
    void Awake() override;
    // Null when the world has no flag; SetCountry accepts that. The pointer belongs to this
    // manager's list, so do not keep it beyond the manager.
    const CountryFlag* GetCountryFlag(const std::string& worldName) const { return countryFlags.GetFlag(worldName); }
    // The scene's manager, made on first use.
    static CountryFlagsManager& Find();
};

// One medal icon with its number. It has no picture of its own until Initialize picks one of the
// three sprites.
class UIStoryModeMedal : public engine::Component {
public:
    std::string goldMedal = "Career/medal_gold", silverMedal = "Career/medal_silver", bronzeMedal = "Career/medal_bronze";
    engine::Ref<engine::Text> medalsCountText;
    engine::Ref<engine::Image> medalImage;
    MEDAL_TYPE kind = MEDAL_TYPE::NONE;
    int count = 0;
    void Initialize(int medalsCount, MEDAL_TYPE medalType);
};

// A row of one to three medals that scales itself to their number.
class UI_CountryMedals : public engine::Component {
public:
    std::string unlockedPanelSprite = "UI/panel";
    engine::Ref<engine::RectTransform> medalsContent;
    engine::Ref<engine::HorizontalLayoutGroup> medalsLayoutGroup;
    // In the order gold, silver, bronze. Its size, not the counts, decides the scale and spacing.
    std::vector<engine::Ref<UIStoryModeMedal>> medals;
    // Applied to a 64 unit icon, these scales give 48 units for three medals, 64 for two and 76.8
    // for one.
    float onThreeMedalsScale = 0.75f;
    int onThreeMedalsSpacing = -25;
    float onTwoMedalsScale = 1;
    int onTwoMedalsSpacing = -50;
    float onOneMedalScale = 1.2f;
    void InitializeMedals(int gold, int silver, int bronze);

private:
    void CreateMedals(int gold, int silver, int bronze);
    void ScalePanel();
};

// Turns the saved results of a country's hills into the three totals that the medal row shows.
class UIStoryModeMedalsPanel : public engine::Component {
public:
    engine::Ref<UI_CountryMedals> countryMedalsUI;
    // Numbers of hills whose best place is first, second or third. A hill counts once, for its
    // best place.
    int goldMedals = 0, silverMedals = 0, bronzeMedals = 0;
    void Initialize(const std::string& worldName);
};

class UI_CountryFlag : public engine::Component {
public:
    std::string unlockedPanelSprite = "UI/panel";
    engine::Ref<engine::Image> countryFlagImage;
    engine::Ref<engine::Text> countryNameText;
    // A missing flag leaves the flag image empty (hidden).
    void SetCountry(const CountryFlag* flag, const std::string& countryName, bool unlocked);
};

class UIStoryModeController;

// One country in the list. It joins flag, medals and badge, and passes a tap on to the map and the
// controller.
class UIStoryModeCountry : public engine::Component {
public:
    static constexpr const char* kTemplate = "Career/CountryTile";
    static constexpr const char* kNotificationTemplate = "Overlay/NotificationObjectOnCountry";
    engine::Ref<UI_CountryFlag> countryUI;
    engine::Ref<UIStoryModeMedalsPanel> medalsPanel;
    engine::Ref<engine::GameObject> notificationOrigin;
    // Stays -1 until Initialize; Tile finds the country by this id.
    int regionId = -1;
    std::string worldName;
    // Looked up in Initialize. While it is empty, OnCountrySelected does nothing.
    engine::Ref<UIStoryModeController> storyModeController;
    // Empty means that the tile has no badge, and SetNotificationNumber decides by that whether to
    // create or to update.
    engine::Ref<engine::GameObject> notificationObject;

    void Initialize(const Region& region);
    void OnCountrySelected();
    void SelectCountry();
    int GetRegionId() const { return regionId; }
    void UpdateNotificationsNumberInRegion();
    void SetupNotification(int value);
    void SetNotificationNumber(int number);
    std::vector<int> CreateListOfHillsInRegion() const;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The id of the subscription for friends' records, or -1 while there is none.
    int listener_ = -1;
};

class UIStoryModeRegionsController : public engine::Component {
public:
    engine::Ref<engine::RectTransform> regionsContent;
    // Holds only tiles that were really made, so its indexes need not match those of the region
    // list.
    std::vector<engine::Ref<UIStoryModeCountry>> tiles;
    // Builds a tile per career region in catalogue order, pads the map positions, saves.
    void Build();
};

// The section's controller: it owns the slide, the two tabs and the saved scroll position, and
// gives the tiles their gate for taps.
class UIStoryModeController : public CareerSection {
public:
    static constexpr float kSlideTime = 0.4f;
    float animationProgress = 1;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> movableContent;
    engine::Vector2 fadeOutOffset;
    // The country list's panel. The slide moves this one, and the competitions panel keeps its
    // place.
    engine::Ref<engine::RectTransform> panelTransform;
    // Both ends of the slide, taken once in Awake from where the panel was built.
    engine::Vector2 initialPanelPosition, finalPanelPosition;
    engine::Ref<engine::ScrollRect> regionsScrollRect;
    // Collected in Start; until then enabling or disabling the buttons has no effect.
    std::vector<engine::Ref<engine::Button>> buttonsInMovableContent;
    // False from FadeIn until the slide arrives at 1 or FadeOut cuts it short.
    bool animationEnded = true;
    engine::Ref<engine::GameObject> mapPanel, competitionPanel;
    engine::Ref<AdaptiveTopButton> mapButton, competitionButton;

    static engine::GameObject* Build(engine::Transform* parent);

    void Awake() override;
    void Start() override;
    void FadeIn() override;
    void FadeOut() override;
    bool IsAnimationEnded() const override { return animationEnded; }
    bool Visible() const { return animationProgress > 0; }
    void OnMapButtonPressed();
    void OnCompetitionButtonPressed() override;
    bool SelectCountry(int regionId) override;
    void SerializeScrollRectPosition();
    void PanelMotionTween(float value);
    UIStoryModeCountry* Tile(int regionId) const;

private:
    void SetAnimationProgress(float progress);
    void SetButtonsState(bool enabled);
    engine::Routine Slide();
    bool sliding_ = false;
};
