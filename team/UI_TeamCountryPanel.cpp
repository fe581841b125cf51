/*
 * Builds and runs one region tile of the teams tab. Build makes an empty tile and wires its flag
 * and medal parts to the panel; Initialize then fills it from a region and from the places stored
 * in UserPreferences. A press travels from the tile's button through OnCountrySelected to one
 * event shared by the tiles, so the section subscribes once instead of to each tile.
 */
#include "team/UI_TeamCountryPanel.h"

#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/ui/UiWidgets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "jump/hill/HillsManager.h"
#include "menu/career/UIStoryModeController.h"

namespace {

using engine::GameObject;
using namespace UiWidgets;

// A type of its own for the event, since Services hands out its instance by type.
struct TileEvents {
    engine::Event<const Region&> selected;
};

}  // namespace

engine::Event<const Region&>& UI_TeamCountryPanel::TeamCountrySelected() { return engine::Services::Get<TileEvents>().selected; }

GameObject* UI_TeamCountryPanel::Build(engine::Transform* parent) {
    GameObject* tile = GameObject::CreateUI("TeamCountryTile", parent);
    tile->rectTransform()->sizeDelta = {356, 136};
    Picture(tile, kRounded, WithAlpha(kSnow, 0.97f), true);
    auto* panel = tile->AddComponent<UI_TeamCountryPanel>();
    // The listener holds a Ref and tests it before the call, so a press after the panel is gone
    // does nothing.
    engine::Ref<UI_TeamCountryPanel> self = panel;
    tile->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->OnCountrySelected();
    });
    GameObject* flagPart = Panel("FlagPanel", tile, {0, 0}, {356, 136}, {1, 1, 1, 0});
    // The flag part covers the whole tile. It and the images below are taken out of raycasts so
    // that they don't stand between the pointer and the button on the tile.
    flagPart->GetComponent<engine::Image>()->raycastTarget = false;
    auto* flag = flagPart->AddComponent<UI_CountryFlag>();
    GameObject* flagPlate = Panel("FlagPlate", flagPart, {-108, 0}, {124, 100}, kCard);
    flagPlate->GetComponent<engine::Image>()->raycastTarget = false;
    auto* flagImage = Child("CountryFlag", flagPlate, {0, 0}, {96, 64})->AddComponent<engine::Image>();
    flagImage->preserveAspect = true;
    flagImage->raycastTarget = false;
    flag->countryFlagImage = flagImage;
    flag->countryNameText = Label(Child("CountryName", flagPart, {62, 36}, {204, 40}), "", 26, kInk, true);
    GameObject* row = Child("CountryMedals", tile, {62, -24}, {204, 72});
    auto* rowImage = row->AddComponent<engine::Image>();
    rowImage->raycastTarget = false;
    rowImage->color = kCard;
    rowImage->type = engine::Image::Type::Sliced;
    auto* medals = row->AddComponent<UI_CountryMedals>();
    GameObject* content = Child("MedalsContent", row, {0, 0}, {204, 72});
    auto* layout = content->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // The row centres the medals and leaves their sizes as they are.
    layout->childControlWidth = layout->childControlHeight = false;
    medals->medalsContent = content->rectTransform();
    medals->medalsLayoutGroup = layout;
    panel->countryUI = flag;
    panel->countryMedalsUI = medals;
    return tile;
}

// Each comparison adds 0 or 1, so best places 1, 3, 0 and 1 give two gold, no silver and one
// bronze. The counts are zeroed first, which means a missing holder yields three zeros rather than
// the caller's old values.
void UI_TeamCountryPanel::CountMedals(const std::string& worldName, int& gold, int& silver, int& bronze) {
    gold = silver = bronze = 0;
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) return;
    for (const Hill& hill : HillsManager().GetHills(worldName)) {
        int place = holder->playerData.unlockedLevels.GetBestRankingPosition(std::to_string(hill.id));
        gold += place == 1;
        silver += place == 2;
        bronze += place == 3;
    }
}

// The medals are counted at the moment of this call; a place reached later shows only after
// another Initialize. The region is copied, so the tile does not depend on the caller's list
// staying alive.
void UI_TeamCountryPanel::Initialize(const Region& region_, bool unlocked_, int missingMedals_) {
    region = region_;
    unlocked = unlocked_;
    missingMedals = missingMedals_;
    gameObject()->setName("TeamCountry_" + std::to_string(region.id));
    if (countryUI) countryUI->SetCountry(CountryFlagsManager::Find().GetCountryFlag(region.worldName), region.worldName, true);
    int gold = 0, silver = 0, bronze = 0;
    CountMedals(region.worldName, gold, silver, bronze);
    if (countryMedalsUI) countryMedalsUI->InitializeMedals(gold, silver, bronze);
}

// Also called from code by the section's public OnCountrySelected, which thereby gets the same
// sound and the same event as a real press.
void UI_TeamCountryPanel::OnCountrySelected() {
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
    TeamCountrySelected().Invoke(region);
}
