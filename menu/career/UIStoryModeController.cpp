/*
 * Builds the career section of the main menu and runs it: a scrolling row of country tiles on one
 * tab and the competitions page on the other. Regions come from RegionsManager, and each tile
 * gathers its flag by world name, its medals from the saved best rankings and its badge from the
 * message count. Picking a tile loads the region map, hides the section and saves the scroll
 * position, which Start restores. Build must register the tile template and add the controller
 * before the tiles are made. The animationEnded flag, shared by the slide and the tiles, holds
 * back taps while the list moves.
 */
#include "menu/career/UIStoryModeController.h"

#include <algorithm>
#include <cmath>

#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/state/LastActiveMenu.h"
#include "core/texts/LanguageController.h"
#include "core/ui/AdaptiveTopButton.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Ease.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "jump/hill/HillsManager.h"
#include "jump/hill/RegionsManager.h"
#include "menu/MenuServices.h"
#include "menu/career/MainMenuMapController.h"
#include "menu/overlay/MainMenuOverlayController.h"
#include "menu/sections/SectionPage.h"
#include "modes/tournaments/TournamentsController.h"

using namespace UiWidgets;
using engine::GameObject;

namespace {

// A tile with its gap takes 250 units, so the left edges in the list stand at 24, 274, 524 and so
// on.
constexpr float kTileWidth = 232, kTileGap = 18, kListPadding = 24;

// The finite test comes first because std::clamp hands a NaN back unchanged. A NaN or an infinity
// becomes 0, so a damaged saved position sends the list to its start.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Returns null when the scene has no preferences holder, and callers must test for it.
// EnsureLoaded runs before the pointer is handed out, so nobody reads or saves data that has not
// been loaded yet.
UserPreferences* Prefs() {
    UserPreferences* p = UserPreferences::FindHolder();
    if (p) p->EnsureLoaded();
    return p;
}

// With an empty sprite name the image stays without a picture until an Initialize or SetCountry
// call fills it. Raycasts are turned off so that a picture lying on a tile does not take the tap
// meant for the tile's button.
engine::Image* Picture(GameObject* o, const std::string& sprite, bool preserveAspect = true) {
    auto* image = o->AddComponent<engine::Image>();
    if (!sprite.empty()) image->sprite = engine::SpriteLibrary::Load(sprite);
    image->preserveAspect = preserveAspect;
    image->raycastTarget = false;
    return image;
}

// The icon has no sprite yet, because the kind of medal is known only when
// UIStoryModeMedal::Initialize runs. The references are bound here, so Initialize needs no search
// by name.
GameObject* BuildMedal(engine::Transform* parent) {
    GameObject* o = GameObject::CreateUI("Medal", parent);
    o->rectTransform()->sizeDelta = {64, 64};
    auto* medal = o->AddComponent<UIStoryModeMedal>();
    medal->medalImage = Picture(o, "");
    GameObject* count = GameObject::CreateUI("MedalsCountText", o->transform());
    count->rectTransform()->sizeDelta = {40, 30};
    count->rectTransform()->anchoredPosition = {0, -6};
    medal->medalsCountText = Label(count, "0", 24, kInk, true);
    medal->medalsCountText->resizeTextForBestFit = false;  // a short number: no fitting for 78 icons
    return o;
}

// Makes a tile that knows no region yet: its id stays -1 and its texts and flag stay empty until
// UIStoryModeCountry::Initialize. The inner panels give up raycasts so that a tap anywhere on them
// reaches the button on the root.
GameObject* BuildTile(engine::Transform* parent) {
    GameObject* tile = GameObject::CreateUI("CountryTile", parent);
    auto* rt = tile->rectTransform();
    rt->sizeDelta = {kTileWidth, 400};
    auto* bg = tile->AddComponent<engine::Image>();
    bg->sprite = engine::SpriteLibrary::Load("UI/panel");
    bg->type = engine::Image::Type::Sliced;
    bg->color = kSnow;
    tile->AddComponent<engine::Button>();
    auto* country = tile->AddComponent<UIStoryModeCountry>();
    // The flag part.
    GameObject* flagPart = Panel("FlagPanel", tile, {0, 86}, {208, 210}, {0.91f, 0.94f, 0.98f, 1});
    flagPart->GetComponent<engine::Image>()->raycastTarget = false;
    auto* flag = flagPart->AddComponent<UI_CountryFlag>();
    // The aspect is not kept here, so flags of different proportions fill the same 168 by 112 box.
    flag->countryFlagImage = Picture(Child("CountryFlag", flagPart, {0, 26}, {168, 112}), "", false);
    flag->countryNameText = Label(Child("CountryName", flagPart, {0, -72}, {196, 46}), "", 28, kInk, true);
    // The medals part.
    GameObject* medalsPart = Panel("MedalsPanel", tile, {0, -90}, {208, 110}, {1, 1, 1, 0});
    medalsPart->GetComponent<engine::Image>()->raycastTarget = false;
    auto* medals = medalsPart->AddComponent<UIStoryModeMedalsPanel>();
    GameObject* row = Child("CountryMedals", medalsPart, {0, 0}, {208, 90});
    auto* rowImage = row->AddComponent<engine::Image>();
    rowImage->raycastTarget = false;
    rowImage->color = {0.91f, 0.94f, 0.98f, 1};
    rowImage->type = engine::Image::Type::Sliced;
    auto* countryMedals = row->AddComponent<UI_CountryMedals>();
    GameObject* content = Child("MedalsContent", row, {0, 0}, {208, 80});
    auto* layout = content->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // The layout group places the medals but leaves their size alone, so they keep their own 64 by
    // 64 box and the scale that ScalePanel sets.
    layout->childControlWidth = layout->childControlHeight = false;
    countryMedals->medalsContent = content->rectTransform();
    countryMedals->medalsLayoutGroup = layout;
    medals->countryMedalsUI = countryMedals;
    Label(Child("PlayCaption", tile, {0, -170}, {200, 36}), Text("Career_Open"), 22, kBlue, true);
    GameObject* origin = Child("NotificationOrigin", tile, {96, 184}, {40, 40});
    country->countryUI = flag;
    country->medalsPanel = medals;
    country->notificationOrigin = origin;
    // The listener holds a Ref and tests it, so a click that arrives after the component is gone
    // does nothing.
    engine::Ref<UIStoryModeCountry> self = country;
    tile->GetComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->OnCountrySelected();
    });
    return tile;
}

// The name NotificationPanelText is a contract with SetNotificationNumber, which finds the text by
// it. A renamed child would leave the badge without a number.
GameObject* BuildCountryBadge(engine::Transform* parent) {
    GameObject* badge = GameObject::CreateUI("NotificationObjectOnCountry", parent);
    badge->rectTransform()->sizeDelta = {44, 44};
    Picture(badge, "Overlay/notification_disc");
    GameObject* text = GameObject::CreateUI("NotificationPanelText", badge->transform());
    text->rectTransform()->sizeDelta = {36, 32};
    Label(text, "", 22, kSnow, true);
    return badge;
}

// Awake looks the tabs up by the name given here, so a name changed at the call must be changed
// there too.
GameObject* Bookmark(GameObject* parent, const std::string& name, float x, const std::string& textId, std::function<void()> click) {
    return AdaptiveTopButton::MakeTab(parent, name, x, {250, 58}, {230, 46}, textId, std::move(click));
}

}  // namespace

// Flags.

const CountryFlag* CountryFlagsList::GetFlag(const std::string& worldName) const {
    // The comparison is exact, case included. The pointer leads into the vector, so it holds only
    // until the list is read again or changed.
    for (const CountryFlag& f : countryFlags)
        if (f.worldName == worldName) return &f;
    return nullptr;
}

// Reads the flag list from the resource. When that fails the list stays empty, GetCountryFlag
// returns null for any world, and the tiles show their names without a flag.
void CountryFlagsManager::Awake() {
    auto text = engine::Resources::LoadText(kResource);
    if (!text) {
        engine::Debug::LogError(std::string("CountryFlagsManager: cannot read ") + kResource);
        return;
    }
    countryFlags = engine::Json::Read<CountryFlagsList>(*text);
}

// Looks for an existing manager before making one, so the flag file need not be read again for
// each tile. The caller gets a reference and has no null case to handle.
CountryFlagsManager& CountryFlagsManager::Find() {
    if (auto* m = engine::FindObjectOfType<CountryFlagsManager>(true)) return *m;
    return *GameObject::Create("CountryFlagsManager")->AddComponent<CountryFlagsManager>();
}

// Medals.

void UIStoryModeMedal::Initialize(int medalsCount, MEDAL_TYPE medalType) {
    count = medalsCount;
    kind = medalType;
    if (medalsCountText) medalsCountText->text = std::to_string(medalsCount);
    // Whatever is neither gold nor silver gets the bronze picture, MEDAL_TYPE::NONE included.
    if (medalImage)
        medalImage->sprite = engine::SpriteLibrary::Load(medalType == MEDAL_TYPE::GOLD     ? goldMedal
                                                         : medalType == MEDAL_TYPE::SILVER ? silverMedal
                                                                                           : bronzeMedal);
}

// The medals must exist before ScalePanel, which picks its scale and spacing by how many there
// are.
void UI_CountryMedals::InitializeMedals(int gold, int silver, int bronze) {
    CreateMedals(gold, silver, bronze);
    ScalePanel();
    if (auto* image = GetComponent<engine::Image>()) image->sprite = engine::SpriteLibrary::Load(unlockedPanelSprite);
}

// Gold is shown even at zero, and a lower medal brings the ones above it along, so the row has no
// holes. Counts 2, 0, 1 give three medals reading 2, 0 and 1; counts 0, 1, 0 give gold 0 and
// silver 1; counts 3, 0, 0 give gold alone. With nothing won, all three appear with a zero.
void UI_CountryMedals::CreateMedals(int gold, int silver, int bronze) {
    bool none = gold == 0 && silver == 0 && bronze == 0;
    auto add = [this](int n, MEDAL_TYPE kind) {
        GameObject* o = BuildMedal(medalsContent ? medalsContent.get() : transform());
        auto* medal = o->GetComponent<UIStoryModeMedal>();
        medal->Initialize(n, kind);
        // Medals are appended and the list is not cleared first, so InitializeMedals is to run
        // once per panel.
        medals.push_back(medal);
    };
    add(gold, MEDAL_TYPE::GOLD);
    if (none || silver > 0 || bronze > 0) add(silver, MEDAL_TYPE::SILVER);
    if (none || bronze > 0) add(bronze, MEDAL_TYPE::BRONZE);
}

// Fewer medals are drawn larger to fill the same row: 0.75 for three, 1 for two, 1.2 for one. A
// negative spacing pulls neighbours together. Any other number of medals falls back to scale 1
// without spacing.
void UI_CountryMedals::ScalePanel() {
    float scale = 1;
    float spacing = 0;
    switch (medals.size()) {
        case 3: scale = onThreeMedalsScale, spacing = static_cast<float>(onThreeMedalsSpacing); break;
        case 2: scale = onTwoMedalsScale, spacing = static_cast<float>(onTwoMedalsSpacing); break;
        case 1: scale = onOneMedalScale; break;
        default: break;
    }
    for (auto& m : medals)
        if (m) m->transform()->setLocalScale({scale, scale, 1});
    if (medalsLayoutGroup) medalsLayoutGroup->spacing = spacing;
}

// Sorts the hills of one world by the best place reached on them. Best places 1, 1, 3 and 8 give
// two golds, no silver and one bronze. The totals are added onto the fields, which start at zero,
// so this runs once for a tile.
void UIStoryModeMedalsPanel::Initialize(const std::string& worldName) {
    UserPreferences* prefs = Prefs();
    for (const Hill& hill : HillsManager().GetHills(worldName)) {
        // Hill ids are the keys of the saved results, written as decimal text. Without preferences
        // the largest int stands in, which matches none of the three places, so the hill counts
        // for no medal.
        int best = prefs ? prefs->playerData.unlockedLevels.GetBestRankingPosition(std::to_string(hill.id)) : 2147483647;
        if (best == 1) ++goldMedals;
        if (best == 2) ++silverMedals;
        if (best == 3) ++bronzeMedals;
    }
    if (countryMedalsUI) countryMedalsUI->InitializeMedals(goldMedals, silverMedals, bronzeMedals);
}

// A null flag is a handled case: the image is switched off and an error is logged, while the panel
// and the name still appear. The name goes through Text, so the world name doubles as a text id.
void UI_CountryFlag::SetCountry(const CountryFlag* flag, const std::string& countryName, bool) {
    if (countryFlagImage) {
        countryFlagImage->sprite = flag ? engine::SpriteLibrary::Load(flag->unlockedSprite) : nullptr;
        countryFlagImage->setEnabled(flag != nullptr);
    }
    if (auto* image = GetComponent<engine::Image>()) image->sprite = engine::SpriteLibrary::Load(unlockedPanelSprite);
    if (countryNameText) countryNameText->text = Text(countryName);
    if (flag)
        engine::Debug::Log("UI_CountryFlag: " + countryName + " " + flag->unlockedSprite);
    else
        engine::Debug::LogError("UI_CountryFlag: no flag for " + countryName);
}

// Tiles.

void UIStoryModeCountry::Initialize(const Region& region) {
    // The id and the world name are stored first because the flag, medal and badge lookups and the
    // object's name depend on them.
    regionId = region.id;
    worldName = region.worldName;
    if (countryUI) countryUI->SetCountry(CountryFlagsManager::Find().GetCountryFlag(worldName), worldName, true);
    if (medalsPanel) medalsPanel->Initialize(worldName);
    // The controller is found by a search, so it has to be in the scene before the tiles are
    // initialized. A tile without one ignores taps.
    storyModeController = engine::FindObjectOfType<UIStoryModeController>(true);
    gameObject()->setName("Country_" + std::to_string(regionId));
}

// Subscribes while the tile is enabled, so that a friend's beaten record refreshes the badge.
// OnDisable takes the listener off again; without that pairing a tile enabled twice would be
// called twice.
void UIStoryModeCountry::OnEnable() {
    engine::Ref<UIStoryModeCountry> self = this;
    listener_ = FriendsActionsMessagesEvents::Get().OnFriendBeatRecordAction.Add([self] {
        if (self) self->UpdateNotificationsNumberInRegion();
    });
}

void UIStoryModeCountry::OnDisable() {
    if (listener_ >= 0) FriendsActionsMessagesEvents::Get().OnFriendBeatRecordAction.Remove(listener_);
    // Back to -1, the mark for no subscription, so a second OnDisable removes nothing.
    listener_ = -1;
}

std::vector<int> UIStoryModeCountry::CreateListOfHillsInRegion() const { return HillsManager().GetHillsIds(worldName); }

// The path of a player's tap. It is refused while the list is still sliding in, whereas
// SelectCountry itself has no such gate and makes no sound, which suits calls from code.
void UIStoryModeCountry::OnCountrySelected() {
    if (!storyModeController || !storyModeController->animationEnded) return;
    SelectCountry();
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
}

void UIStoryModeCountry::SelectCountry() {
    auto* map = engine::FindObjectOfType<MainMenuMapController>(true);
    // Loading comes before any other change, so a failed load leaves the section visible and the
    // remembered menu and region as they were.
    if (!map || !map->LoadRegionPrefab(regionId)) return;  // logged; the list stays
    map->ClickedCountryObject = this;
    if (storyModeController) {
        storyModeController->FadeOut();
        // Saved on the way out so that Start can put the list back where the player left it.
        storyModeController->SerializeScrollRectPosition();
    }
    LastActiveMenu::Set(LastActiveMenu::Menu::Map);
    Globals::instance()->lastActiveMapRegion = regionId;
}

// Makes the badge when there is something to count; zero or less makes none. Call it only while
// the tile has no badge, since a second call would overwrite the reference and leave the first
// badge on the tile.
void UIStoryModeCountry::SetupNotification(int value) {
    if (value <= 0 || !notificationOrigin) return;
    if (!engine::Engine::HasTemplate(kNotificationTemplate)) engine::Engine::RegisterTemplate(kNotificationTemplate, BuildCountryBadge);
    notificationObject = engine::Instantiate(kNotificationTemplate, notificationOrigin->transform());
    // notificationObject is already assigned here, so this call writes the text and does not come
    // back to SetupNotification.
    SetNotificationNumber(value);
}

// Brings the badge in line with the number. Going from 0 to 3 creates it, 3 to 5 rewrites the
// text, 5 to 0 destroys it, and 0 again does nothing.
void UIStoryModeCountry::SetNotificationNumber(int number) {
    if (!notificationObject) {
        SetupNotification(number);
        return;
    }
    if (number > 0) {
        if (auto* t = engine::GetComponentFromNamedChild<engine::Text>(notificationObject.get(), "NotificationPanelText"))
            t->text = std::to_string(number);
    } else {
        engine::Destroy(notificationObject.get());
        // Cleared at once so that the next positive number builds a new badge and does not write
        // to the destroyed one.
        notificationObject = nullptr;
    }
}

// Counts the region's messages afresh and does not add one per event, so a repeated or missed
// event cannot make the number drift.
void UIStoryModeCountry::UpdateNotificationsNumberInRegion() {
    SetNotificationNumber(MenuServices::Current().MessagesForHillsCount(CreateListOfHillsInRegion()));
}

// Lays the tiles out by hand from left to right, without a layout group, then sizes the content
// for scrolling and prepares the saved map positions.
void UIStoryModeRegionsController::Build() {
    const std::vector<Region>& regions = RegionsManager(GameMode::Story).GetRegions();
    float x = kListPadding;
    for (const Region& region : regions) {
        GameObject* tile = engine::Instantiate(UIStoryModeCountry::kTemplate, regionsContent ? regionsContent.get() : transform());
        auto* country = tile ? tile->GetComponent<UIStoryModeCountry>() : nullptr;
        // The position advances after this check, so a tile that could not be made leaves no gap
        // in the row.
        if (!country) continue;
        auto* rt = tile->rectTransform();
        // Anchor and pivot both sit at the left edge, halfway up, so x is the tile's left edge
        // measured from the start of the content.
        rt->SetAnchors({0, 0.5f}, {0, 0.5f});
        rt->pivot = {0, 0.5f};
        rt->anchoredPosition = {x, 0};
        x += kTileWidth + kTileGap;
        country->Initialize(region);
        country->SetupNotification(MenuServices::Current().MessagesForHillsCount(HillsManager().GetHillsIds(region.worldName)));
        tiles.push_back(country);
    }
    // The last gap is taken off and the right padding added. Three tiles leave x at 774, so the
    // content becomes 774 - 18 + 24 = 780 wide.
    if (regionsContent) regionsContent->sizeDelta.x = x - kTileGap + kListPadding;
    // One map position per career region id, whatever the order of the ids.
    if (UserPreferences* prefs = Prefs()) {
        auto& positions = prefs->playerData.countriesScrollRectPosition;
        int largest = 0;
        for (const Region& r : regions) largest = std::max(largest, r.id);
        // Grows the list to the largest id and does not shrink it, so saved positions survive.
        // With ids 2, 7 and 4 and three saved values, the list gets seven entries, the new four at
        // 0.
        if (static_cast<int>(positions.size()) < largest) positions.resize(largest, 0.0f);
        prefs->Save(false);
    }
}

// The section.

GameObject* UIStoryModeController::Build(engine::Transform* parent) {
    // Registered before regions->Build, which instantiates the tile by this name. The check keeps
    // a second Build from registering it again.
    if (!engine::Engine::HasTemplate(UIStoryModeCountry::kTemplate)) engine::Engine::RegisterTemplate(UIStoryModeCountry::kTemplate, BuildTile);
    GameObject* root = ScreenCanvas("UI_StoryModeCanvas", parent, SectionPage::kOrder);
    root->rectTransform()->Stretch();
    root->AddComponent<engine::CanvasGroup>();
    GameObject* movable = Child("MovableContent", root, {0, 0}, {1280, 720});
    // Added before its parts exist. If Awake already runs at this point, it finds no list and
    // returns, and the explicit call further down does the work.
    auto* controller = root->AddComponent<UIStoryModeController>();
    controller->movableContent = movable->rectTransform();
    engine::Ref<UIStoryModeController> self = controller;
    GameObject* marks = Child("Bookmarks", movable, {-360, 238}, {560, 60});
    Child("BookmarksStart", marks, {0, 0}, {1, 1});
    Bookmark(marks, "MapBookmark", -135, "MainMenu_Countries", [self] {
        if (self) self->OnMapButtonPressed();
    });
    Bookmark(marks, "CompetitionBookmark", 135, "MainMenu_Competitions", [self] {
        if (self) self->OnCompetitionButtonPressed();
    });
    // The country list.
    GameObject* scroll = Child("UI_CountriesScroll", movable, {0, -14}, {1260, 432});
    auto* view = scroll->AddComponent<engine::Image>();
    view->color = {1, 1, 1, 0.01f};
    // The Mask cuts the tiles off at the edge of the view, taking its shape from the Image on the
    // same object, which is itself not drawn.
    scroll->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->vertical = false;
    scrollRect->movementType = engine::ScrollRect::MovementType::Clamped;
    GameObject* content = GameObject::CreateUI("UI_Countries", scroll->transform());
    auto* crt = content->rectTransform();
    // The content hangs on the left edge and stretches over the full height, hence the zero height
    // in sizeDelta. Its width of 1260 is provisional until regions->Build sets the real one.
    crt->SetAnchors({0, 0}, {0, 1});
    crt->pivot = {0, 0.5f};
    crt->sizeDelta = {1260, 0};
    scrollRect->content = crt;
    auto* regions = scroll->AddComponent<UIStoryModeRegionsController>();
    regions->regionsContent = crt;
    // The competitions page: the offline tournaments.
    GameObject* competitions = Child("Competition", movable, {0, -14}, {1260, 432});
    TournamentsController::Build(competitions);
    competitions->SetActive(false);
    // Awake finds the panels and tabs by name, so it must come after they have been created.
    controller->Awake();
    regions->Build();
    return root;
}

void UIStoryModeController::Awake() {
    if (mapPanel) return;  // built once (the builder calls it when the parts are in place)
    mapPanel = engine::FindDeepChildObject(gameObject(), "UI_CountriesScroll");
    // Leaves mapPanel empty when the list is not there yet, so that a later call can still do the
    // whole setup.
    if (!mapPanel) return;
    mapButton = engine::GetComponentFromNamedChild<AdaptiveTopButton>(gameObject(), "MapBookmark");
    competitionButton = engine::GetComponentFromNamedChild<AdaptiveTopButton>(gameObject(), "CompetitionBookmark");
    competitionPanel = engine::FindDeepChildObject(gameObject(), "Competition");
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (mapButton) mapButton->SetActive(true, true);
    if (competitionButton) competitionButton->SetActive(false, false);
    SetAnimationProgress(animationProgress);
    panelTransform = mapPanel->rectTransform();
    // The resting place is read from the built panel and the slide starts 30 units below it: from
    // (0, -44) up to (0, -14). This must be read before anything moves the panel.
    finalPanelPosition = panelTransform->anchoredPosition;
    initialPanelPosition = finalPanelPosition + engine::Vector2{0, -30};
    // Takes the first ScrollRect under the root. The country list is created ahead of the
    // competitions page, so it comes before any on that page.
    regionsScrollRect = GetComponentInChildren<engine::ScrollRect>(true);
    animationEnded = true;
}

// Runs when the tiles exist, so the button list holds them all. It is cleared first so that a
// repeated call does not enter them twice.
void UIStoryModeController::Start() {
    buttonsInMovableContent.clear();
    if (auto* list = engine::FindDeepChildObject(gameObject(), "UI_Countries"))
        for (auto* b : list->GetComponentsInChildren<engine::Button>(true)) buttonsInMovableContent.push_back(b);
    if (regionsScrollRect) {
        // A normalized position depends on the sizes of content and view, so the layout has to be
        // brought up to date before it is set.
        engine::Canvas::ForceUpdateCanvases();
        UserPreferences* prefs = Prefs();
        regionsScrollRect->setNormalizedPosition({prefs ? Clamp01(prefs->playerData.regionsScrollRectPosition) : 0, 0});
    }
}

void UIStoryModeController::SetAnimationProgress(float progress) {
    animationProgress = progress;
    if (canvasGroup) {
        canvasGroup->alpha = progress;
        // Input is allowed at exactly 1, so any value in between leaves the section visible but
        // not clickable.
        canvasGroup->interactable = progress == 1;
    }
    if (movableContent) movableContent->anchoredPosition = fadeOutOffset * progress;
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(progress > 0);
    if (auto* overlay = engine::FindObjectOfType<MainMenuOverlayController>(true)) overlay->animationRunning = progress > 0 && progress < 1;
}

// Reaches the buttons inside the country list; the two bookmarks are not in this set.
void UIStoryModeController::SetButtonsState(bool enabled) {
    for (auto& b : buttonsInMovableContent)
        if (b) b->interactable = enabled;
}

// Shows the section and slides the country list up into place. Tile taps stay blocked through
// animationEnded until the slide is over, and the whole group takes no input until then.
void UIStoryModeController::FadeIn() {
    animationEnded = false;
    SetButtonsState(true);
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(true);
    if (canvasGroup) canvasGroup->alpha = 0;
    // Puts the panel at its start at once, so the first frame does not show it at the resting
    // place.
    PanelMotionTween(0);
    // An earlier slide is stopped first; otherwise two routines would move the same panel.
    StopAllCoroutines();
    StartCoroutine(Slide());
    Globals::instance()->teamMode = false;
}

// Eases the panel over 0.4 s of frame time. Halfway, at 0.2 s, easeOutQuart gives 1 - 0.5^4 =
// 0.9375, so the panel is at y = -44 + 30 * 0.9375 = -15.875.
engine::Routine UIStoryModeController::Slide() {
    for (float t = 0; t < kSlideTime;) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        PanelMotionTween(engine::EaseValue(engine::Ease::easeOutQuart, std::min(1.0f, t / kSlideTime)));
    }
    // Sets 1 outright, because the group becomes interactable on an exact comparison and an eased
    // result might miss it by a rounding error.
    PanelMotionTween(1);
}

void UIStoryModeController::PanelMotionTween(float value) {
    if (panelTransform) panelTransform->anchoredPosition = initialPanelPosition + (finalPanelPosition - initialPanelPosition) * value;
    if (canvasGroup) {
        // The group turns opaque with the first step, so the list slides in and does not fade.
        if (value > 0) canvasGroup->alpha = 1;
        canvasGroup->interactable = value == 1;
    }
    if (value >= 1) animationEnded = true;
}

// Hides the section at once, without an animation. Since the slide is stopped and cannot reach its
// end, animationEnded has to be set here, or whoever waits on IsAnimationEnded would keep waiting.
void UIStoryModeController::FadeOut() {
    SetButtonsState(false);
    StopAllCoroutines();
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(false);
    if (canvasGroup) canvasGroup->alpha = 0;
    animationEnded = true;
}

// The tab itself holds which page is open, so pressing the open one does nothing. Both tabs and
// both panels are switched together, which keeps exactly one page visible.
void UIStoryModeController::OnMapButtonPressed() {
    if (mapButton && mapButton->IsActive()) return;
    if (mapButton) mapButton->SetActive(true, true);
    if (competitionButton) competitionButton->SetActive(false, true);
    if (mapPanel) mapPanel->SetActive(true);
    if (competitionPanel) competitionPanel->SetActive(false);
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
    LastActiveMenu::Set(LastActiveMenu::Menu::Regions);
}

// The mirror of OnMapButtonPressed; a change to the switching in one belongs in the other.
void UIStoryModeController::OnCompetitionButtonPressed() {
    if (competitionButton && competitionButton->IsActive()) return;
    if (competitionButton) competitionButton->SetActive(true, true);
    if (mapButton) mapButton->SetActive(false, true);
    if (competitionPanel) competitionPanel->SetActive(true);
    if (mapPanel) mapPanel->SetActive(false);
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
    LastActiveMenu::Set(LastActiveMenu::Menu::Competitions);
}

// Searches by the id that Initialize gave each tile and returns null for an unknown region.
UIStoryModeCountry* UIStoryModeController::Tile(int regionId) const {
    for (auto* tile : gameObject()->GetComponentsInChildren<UIStoryModeCountry>(true))
        if (tile->GetRegionId() == regionId) return tile;
    return nullptr;
}

// The entry for code that knows just the region id. True means that a tile was found, not that its
// map was loaded, and the animation gate of a tap does not apply.
bool UIStoryModeController::SelectCountry(int regionId) {
    UIStoryModeCountry* tile = Tile(regionId);
    if (!tile) return false;
    tile->SelectCountry();
    return true;
}

void UIStoryModeController::SerializeScrollRectPosition() {
    UserPreferences* prefs = Prefs();
    if (!prefs || !regionsScrollRect) return;
    // Clamped before it is stored, since a scroll view can report a value outside 0 to 1 or one
    // that is not finite.
    prefs->playerData.regionsScrollRectPosition = Clamp01(regionsScrollRect->horizontalNormalizedPosition());
    prefs->Save(false);
}
