/*
 * Builds the page of a region, meaning its landscape, dotted trail and hill buttons, as a named
 * template on first use, and shows one page at a time inside a masked strip that scrolls sideways.
 * Loading a region makes sure of its template, clears the page on show, spawns the new one, starts
 * the fade-in and then walks the buttons to set medals, clicks and the unlock animation. A tap on
 * a button opens a hill panel for its id. The player's saved data is the shared state: it holds
 * best places, one-time animation flags and the scroll position of each region. The region id and
 * the spawned page must be set before progress is loaded, and the scroll position must be saved
 * before either is cleared.
 */
#include "menu/career/MainMenuMapController.h"

#include <algorithm>
#include <cmath>

#include "core/consent/RODO.h"
#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/ui/BackManager.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Ease.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "jump/hill/HillsManager.h"
#include "jump/hill/RegionsManager.h"
#include "engine/scene/Slots.h"
#include "menu/MenuServices.h"
#include "menu/career/UIStoryModeController.h"
#include "menu/overlay/MainMenuOverlayController.h"
#include "menu/sections/SectionPage.h"

using namespace UiWidgets;
using engine::GameObject;

namespace {

// The strip has to hold the whole path: with nine buttons the last one stands at x = 200 + 8 * 250
// = 2200, which leaves 200 units to the right edge. More buttons per region need a wider strip.
constexpr float kRegionWidth = 2400, kRegionHeight = 534;

// Loads the saved data on demand, so callers may read it straight away. Null means that no holder
// exists, and callers test for that.
UserPreferences* Prefs() {
    UserPreferences* p = UserPreferences::FindHolder();
    if (p) p->EnsureLoaded();
    return p;
}

// Text that does not parse, a negative number and anything above 2^30 give no id. The upper bound
// keeps the narrowing to int free of overflow.
std::optional<int> HillIdOf(const std::string& text) {
    auto id = engine::Culture::ParseInt(text);
    if (!id || *id < 0 || *id > 1 << 30) return std::nullopt;
    return static_cast<int>(*id);
}

// Null for an id that cannot be read as a number; callers test the result before they use it.
const Hill* HillOf(const std::string& id) {
    auto parsed = HillIdOf(id);
    return parsed ? HillsManager().GetHill(*parsed) : nullptr;
}

// The time of day is read from the background's sprite name by substring. Night is tested first,
// so it wins if a name holds both marks, and a name with neither counts as day.
MapLevelButton::DayTime DayTimeOf(const Hill& hill) {
    if (hill.backgroundSprite.find("ui_bg_4") != std::string::npos) return MapLevelButton::DayTime::Night;
    if (hill.backgroundSprite.find("ui_bg_3") != std::string::npos) return MapLevelButton::DayTime::Sunset;
    return MapLevelButton::DayTime::Day;
}

// An empty sprite name leaves the image without a picture for the caller to fill in later, as with
// the shadow and the region's flag. Raycasts are off by default so that decoration does not catch
// touches.
engine::Image* Picture(GameObject* o, const std::string& sprite, bool raycast = false) {
    auto* image = o->AddComponent<engine::Image>();
    if (!sprite.empty()) image->sprite = engine::SpriteLibrary::Load(sprite);
    image->preserveAspect = true;
    image->raycastTarget = raycast;
    return image;
}

// Where the i-th of n buttons stands on the region's path.
engine::Vector2 PathPoint(float i) { return {200 + i * 250, -40 + 120 * std::sin(i * 0.95f + 0.4f)}; }

// A null hill still gets a button, named for example "Hill_missing_3" and with an empty id, so
// that later buttons keep their place: LoadMapProgress finds them by child index.
GameObject* BuildLevelButton(GameObject* levels, const Hill* hill, int index, bool boss, bool shine) {
    engine::Vector2 at = PathPoint(static_cast<float>(index));
    GameObject* o = Child(hill ? "Hill_" + std::to_string(hill->id) : "Hill_missing_" + std::to_string(index), levels, at,
                          {boss ? 176.0f : 150.0f, 214});
    // The anchor sits at the parent's left middle, because the path's x runs from the left edge of
    // the strip. The position is written after the anchors so that it is measured from there.
    o->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    o->rectTransform()->anchoredPosition = at;
    auto* level = o->AddComponent<MapLevelButton>();
    level->idSkoczni = hill ? std::to_string(hill->id) : "";
    level->isBossLevel = boss;
    level->dayTime = hill ? DayTimeOf(*hill) : MapLevelButton::DayTime::Day;
    float size = boss ? 150 : 124;
    // The shadow follows the lower edge of the face: a normal button of size 124 puts it at y = 36
    // - 62 = -26, a boss of size 150 at y = 36 - 75 = -39. Its sprite is chosen in Start, from the
    // time of day.
    level->shadowImage = Picture(Child("Shadow", o, {6, 36 - size / 2}, {size + 10, 40}), "");
    // Made before the face so that it is drawn behind it; being 50 units larger, it shows as a rim
    // of light.
    if (shine) {
        GameObject* glow = Child("LevelShine", o, {0, 30}, {size + 50, size + 50});
        auto* shineImage = Picture(glow, "Levels/LevelShine");
        auto* pulse = glow->AddComponent<FirstLevelShine>();
        pulse->image = shineImage;
    }
    GameObject* face = Child("HillImage", o, {0, 30}, {size, size});
    // Place 0 gives the sprite without a medal until SetLevelUnlocked sets the real one. The face
    // takes raycasts and serves as the button's target graphic, so it is the part that is tapped.
    level->hillImage = Picture(face, MapLevelButton::ButtonSprite(boss, 0), true);
    o->AddComponent<engine::Button>()->targetGraphic = level->hillImage.get();
    level->kPointText = Label(Child("KPoint_Text", face, {0, -6}, {size - 20, 40}), "", boss ? 32 : 28, kInk, true);
    GameObject* plate = Panel("NamePlate", o, {0, -62}, {236, 38}, {kNight.r, kNight.g, kNight.b, 0.8f});
    plate->GetComponent<engine::Image>()->raycastTarget = false;
    auto* name = Label(Child("HillName", plate, {0, 0}, {226, 32}), "", 19, kSnow, true);
    // A long hill name runs past the plate instead of breaking into a second line that would not
    // fit its height.
    name->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    level->hillNameText = name;
    // Both hill button classes look this object up by the name "SnowLock", so the name must not
    // change. It stays hidden until an unlock animation shows it.
    GameObject* lock = Child("SnowLock", o, {0, 30}, {size, size});
    Picture(lock, "Levels/SnowLock");
    lock->SetActive(false);
    return o;
}

// One region's map: its landscape (in its flag's colours), its name, its hills on a path.
GameObject* BuildRegion(const std::string& name, const Region& region, engine::Transform* parent) {
    GameObject* root = GameObject::CreateUI(name, parent);
    auto* rt = root->rectTransform();
    // Anchored to the left edge over the full height of the parent: the width is fixed, and a
    // height delta of 0 makes the page as tall as the scroll content.
    rt->SetAnchors({0, 0}, {0, 1});
    rt->pivot = {0, 0.5f};
    rt->sizeDelta = {kRegionWidth, 0};
    GameObject* land = Stretched("Landscape", root);
    auto* picture = land->AddComponent<engine::Image>();
    picture->sprite = engine::SpriteLibrary::Load("Career/Regions/" + region.worldName);
    picture->raycastTarget = true;  // drags anywhere scroll the map
    GameObject* title = Panel("RegionTitle", root, {0, 0}, {430, 64}, {kSnow.r, kSnow.g, kSnow.b, 0.92f});
    title->rectTransform()->SetAnchors({0, 1}, {0, 1});
    title->rectTransform()->anchoredPosition = {250, -44};
    auto* flagImage = Picture(Child("RegionFlag", title, {-160, 0}, {66, 44}), "");
    // A region without a flag hides the image, which would otherwise be drawn as a blank
    // rectangle.
    if (const CountryFlag* f = CountryFlagsManager::Find().GetCountryFlag(region.worldName))
        flagImage->sprite = engine::SpriteLibrary::Load(f->unlockedSprite);
    else
        flagImage->setEnabled(false);
    Label(Child("RegionName", title, {40, 0}, {320, 50}), Text(region.worldName), 32, kInk, true, engine::TextAnchor::MiddleLeft);
    // LoadMapProgress finds this object by name and takes child i - 1 as level i, so it may hold
    // nothing but the hill buttons, in path order.
    GameObject* levels = Child("Levels", root, {0, 0}, {kRegionWidth, kRegionHeight});
    levels->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    levels->rectTransform()->pivot = {0, 0.5f};
    levels->rectTransform()->anchoredPosition = {0, 0};
    // The path between the hills: a dotted trail of snow.
    GameObject* trail = Child("Trail", root, {0, 0}, {kRegionWidth, kRegionHeight});
    trail->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    trail->rectTransform()->pivot = {0, 0.5f};
    trail->rectTransform()->anchoredPosition = {0, 0};
    // The trail is created after the buttons but moved to their sibling index, which puts it
    // behind them.
    trail->transform()->SetSiblingIndex(levels->transform()->GetSiblingIndex());
    std::vector<Hill> hills = HillsManager().GetHillsSortedByHillPositionInWorld(region.worldName);
    // The mode is read from the page's name, so the "TeamModeRegion_" prefix given by
    // EnsureRegionTemplate decides the number of buttons, the boss and the shine.
    bool career = name.find("TeamMode") == std::string::npos;
    // A team region holds only its own few hills, with no boss hill at the end.
    int count = career ? Globals::instance()->levelsPerRegion : std::max(1, static_cast<int>(hills.size()));
    // Dots lie 0.2 of a step apart, which is 50 units in x, and keep 0.3 of a step away from both
    // ends. With nine hills they run from 0.3 to about 7.7; the extra 0.001 keeps the last one
    // despite float rounding. A single hill gives a limit below 0.3 and so no dots.
    for (float t = 0.3f; t < count - 1 + 0.001f - 0.3f; t += 0.2f) {
        engine::Vector2 p = PathPoint(t);
        // Raised by 30 to match the offset of the button faces, so the trail runs through their
        // centres.
        GameObject* dot = Panel("TrailDot", trail, {p.x, p.y + 30}, {12, 12}, {1, 1, 1, 0.9f});
        dot->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
        dot->rectTransform()->anchoredPosition = {p.x, p.y + 30};
        dot->GetComponent<engine::Image>()->raycastTarget = false;
    }
    // Slots beyond the sorted hills get a null hill. In a career region of nine, index 8 is the
    // boss; the shine goes to the first hill of region 1 alone.
    for (int i = 0; i < count; ++i)
        BuildLevelButton(levels, i < static_cast<int>(hills.size()) ? &hills[i] : nullptr, i, career && i == count - 1,
                         career && region.id == 1 && i == 0);
    Child("FriendsRecordNotifications", root, {0, 0}, {10, 10});
    return root;
}

// Builds the template of a region on first use; false (logged) when the mode has no such region.
bool EnsureRegionTemplate(const std::string& folder, int id, GameMode mode) {
    std::string path = folder + std::to_string(id);
    // A template is registered once for each path, so a later call costs no more than this lookup.
    if (engine::Engine::HasTemplate(path)) return true;
    const Region* region = RegionsManager(mode).GetRegion(id);
    if (!region) {
        engine::Debug::LogError("MainMenuMapController: no region template " + path);
        return false;
    }
    // The builder can be called after this function has returned, so it carries its own copy of
    // the region instead of the pointer.
    Region copy = *region;
    engine::Engine::RegisterTemplate(path, [copy, folder, id](engine::Transform* parent) {
        // The folder tells the two modes apart: "TeamModeMapRegions/Region_" begins with
        // "TeamMode", "MapRegions/Region_" does not.
        bool team = folder.find("TeamMode") == 0;
        GameObject* page = BuildRegion((team ? "TeamModeRegion_" : "Region_") + std::to_string(id), copy, parent);
        if (!team) MenuServices::Current().DressRegionPage(page);
        return page;
    });
    return true;
}

}  // namespace

std::string MainMenuMapController::CareerRegionTemplate(int id) {
    // Uses the same path as LoadRegionPrefab, so both share one template whichever of them asks
    // first.
    return EnsureRegionTemplate("MapRegions/Region_", id, GameMode::Story) ? "MapRegions/Region_" + std::to_string(id) : "";
}

// Hill buttons.

std::string MapLevelButton::ButtonSprite(bool boss, int bestPlace) {
    // A boss won in first place gives "Levels/epic_level_gold". Any place other than 1 to 3,
    // including 0, gives the plain sprite.
    std::string s = std::string("Levels/") + (boss ? "epic_" : "normal_") + "level";
    if (bestPlace == 1) s += "_gold";
    if (bestPlace == 2) s += "_silver";
    if (bestPlace == 3) s += "_bronze";
    return s;
}

// Day adds no suffix: a normal hill gives "Levels/normal_level_shadow" by day and
// "Levels/normal_level_shadow_night" at night.
std::string MapLevelButton::ShadowSprite(bool boss, DayTime time) {
    std::string s = std::string("Levels/") + (boss ? "epic" : "normal") + "_level_shadow";
    if (time == DayTime::Night) s += "_night";
    if (time == DayTime::Sunset) s += "_sunset";
    return s;
}

// Fills in the references that are still empty, so it can be called from every entry point and
// keeps what was set by hand.
void MapLevelButton::DefineConnections() {
    if (!button) button = GetComponent<engine::Button>();
    if (!mapController) mapController = engine::FindObjectOfType<MainMenuMapController>(true);
}

void MapLevelButton::Start() {
    if (started_) return;
    // Set before the work, so a missing hill is logged once even if Start is called again.
    started_ = true;
    DefineConnections();
    // Done before the hill is looked up, so a button without a catalogue hill still gets its
    // shadow.
    if (shadowImage) shadowImage->sprite = engine::SpriteLibrary::Load(ShadowSprite(isBossLevel, dayTime));
    const Hill* hill = HillOf(idSkoczni);
    if (!hill) {
        engine::Debug::LogError("MapLevelButton: no catalogue hill '" + idSkoczni + "'");
        return;
    }
    if (kPointText) kPointText->text = KPointText(isBossLevel, hill->constructionPoint);
    if (hillNameText) hillNameText->text = hill->name;
}

// Until this has run, a tap opens no panel. Clearing first means that repeated calls leave one
// handler and a tap opens one panel. It also drops listeners added by others, such as the one from
// FirstLevelShine::Start, so it has to run before that one is added.
void MapLevelButton::AttachClick() {
    DefineConnections();
    if (!button) return;
    // The listener holds a reference that it tests at each tap, so a tap that arrives after the
    // component is gone does nothing.
    engine::Ref<MapLevelButton> self = this;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self] {
        if (self) self->OnButtonClick();
    });
}

// Sets the medal, the sprite and the colour of the K-point text from one best place. Places
// outside 1 to 3 use the plain sprite and the colour for no place.
void MapLevelButton::SetLevelUnlocked(int best) {
    medalType = MedalForPlace(best, medalType);
    AttachClick();
    if (hillImage) hillImage->sprite = engine::SpriteLibrary::Load(ButtonSprite(isBossLevel, best));
    if (kPointText)
        kPointText->color = best == 1 ? firstPlaceTextColor : best == 2 ? secondPlaceTextColor : best == 3 ? thirdPlaceTextColor : noPlaceTextColour;
}

// A boss button gets its click but no lock. The click is attached at once, without waiting for the
// fade to finish.
void MapLevelButton::SetLevelUnlockingAnimation() {
    if (!isBossLevel)
        if (GameObject* lock = engine::FindDeepChildObject(gameObject(), "SnowLock")) {
            lock->SetActive(true);
            if (auto* image = lock->GetComponent<engine::Image>()) StartCoroutine(FadeLock(image));
        }
    AttachClick();
}

// Alpha falls by the frame's time in seconds, so a fully opaque lock takes one second. The
// reference is tested each frame, which ends the fade if the page is removed meanwhile. The lock
// stays active at alpha 0.
engine::Routine MapLevelButton::FadeLock(engine::Image* lock) {
    engine::Ref<engine::Image> ref = lock;
    while (ref && ref->color.a > 0) {
        ref->color.a = std::max(0.0f, ref->color.a - engine::Time::deltaTime());
        co_await engine::NextFrame{};
    }
}

void MapLevelButton::OnButtonClick() {
    DefineConnections();
    if (mapController) mapController->OnLevelButtonPressed();
    // Stops before the window and the sound, since the panel would have no hill to show.
    if (!HillOf(idSkoczni)) {
        engine::Debug::LogError("MapLevelButton: no panel for the missing hill '" + idSkoczni + "'");
        return;
    }
    bool team = Globals::instance()->teamMode;
    GameObject* root = engine::Instantiate(team ? teamModeHillInfoWindow : hillInfoWindow);
    window = root ? root->GetComponentInChildren<HillInfo>() : nullptr;
    if (window) window->ShowInfo(idSkoczni, isBossLevel, medalType);
    if (auto* audio = AudioController::instance()) audio->Play("snd_button", nullptr, true);
    if (recordNotification) {
        // The bubble shrinks away and stays; one that cannot shrink goes.
        if (engine::SendMessage(recordNotification.get(), "ScaleDownNotification") == 0) engine::Destroy(recordNotification.get());
        // Cleared so that the message is removed and the country's number updated on the first tap
        // only; later taps just open the panel.
        recordNotification = nullptr;
        if (auto id = HillIdOf(idSkoczni)) MenuServices::Current().RemoveMessageForHill(*id);
        if (mapController && mapController->ClickedCountryObject) mapController->ClickedCountryObject->UpdateNotificationsNumberInRegion();
    }
}

// The references are looked up once here and not again, so the Button must already be on the
// object when it awakes.
void MapLevelButtonNew::Awake() {
    button = GetComponent<engine::Button>();
    mapController = engine::FindObjectOfType<MainMenuMapController>(true);
}

// Adds a handler without clearing earlier ones, so a second call would make one tap open two
// panels. SetLevelUnlockingAnimation already calls it, so use one or the other for a button. The
// place is ignored.
void MapLevelButtonNew::SetLevelUnlocked(int) {
    if (!button) return;
    engine::Ref<MapLevelButtonNew> self = this;
    button->onClick.AddListener([self] {
        if (self) self->OnButtonClick();
    });
}

// Looks through direct children only and stops at the first lock, unlike the deep search in
// MapLevelButton.
void MapLevelButtonNew::SetLevelUnlockingAnimation() {
    for (int i = 0; i < transform()->childCount(); ++i) {
        GameObject* child = transform()->GetChild(i)->gameObject();
        if (child->name() != "SnowLock") continue;
        child->SetActive(true);
        if (auto* image = child->GetComponent<engine::Image>()) StartCoroutine(FadeLock(image));
        break;
    }
    SetLevelUnlocked(0);
}

engine::Routine MapLevelButtonNew::FadeLock(engine::Image* lock) {
    engine::Ref<engine::Image> ref = lock;
    while (ref && ref->color.a > 0) {
        ref->color.a = std::max(0.0f, ref->color.a - engine::Time::deltaTime());
        co_await engine::NextFrame{};
    }
}

// Opens the career panel whatever the mode, and an unknown hill is passed over without a log
// entry.
void MapLevelButtonNew::OnButtonClick() {
    if (mapController) mapController->OnLevelButtonPressed();
    if (!HillOf(idSkoczni)) return;
    if (GameObject* root = engine::Instantiate(HillInfo::kTemplate))
        if (auto* panel = root->GetComponentInChildren<HillInfo>()) panel->ShowInfo(idSkoczni, isBossLevel, medalType);
}

// The glow starts out invisible and pulses only while the saved flag is still set. The tap
// listener is added either way.
void FirstLevelShine::Start() {
    if (!image) image = GetComponent<engine::Image>();
    if (image) image->color.a = 0;
    UserPreferences* prefs = Prefs();
    if (prefs && prefs->playerData.firstLevelShineAnimation) StartCoroutine(Pulse());
    // The first tap of its button ends it.
    if (auto* level = GetComponentInParent<MapLevelButton>())
        if (auto* b = level->GetComponent<engine::Button>()) {
            engine::Ref<FirstLevelShine> self = this;
            b->onClick.AddListener([self] {
                if (self) self->OnFirstLevelClick();
            });
        }
}

// At 1.5 alpha per second a rise or a fall takes about 0.67 seconds. The limit is tested before
// the step, so alpha can pass 0 or 1 by one step, and the frame that turns the direction leaves it
// as it is. The loop has no end of its own: OnFirstLevelClick stops it.
engine::Routine FirstLevelShine::Pulse() {
    bool rising = true;
    for (;;) {
        if (image) {
            float step = alphaStep * engine::Time::deltaTime();
            if (rising) {
                if (image->color.a < 1)
                    image->color.a += step;
                else
                    rising = false;
            } else {
                if (image->color.a > 0)
                    image->color.a -= step;
                else
                    rising = true;
            }
        }
        co_await engine::NextFrame{};
    }
}

void FirstLevelShine::OnFirstLevelClick() {
    // The pulse has to stop before the alpha is cleared, or its next frame would light the glow
    // again.
    StopAllCoroutines();
    if (image) image->color.a = 0;
    UserPreferences* prefs = Prefs();
    if (prefs && prefs->playerData.firstLevelShineAnimation) {
        // With the flag down, later taps skip the save and the next Start does not pulse.
        prefs->playerData.firstLevelShineAnimation = false;
        prefs->Save(false);
    }
}

// The map view.

GameObject* MainMenuMapController::Build(engine::Transform* parent) {
    GameObject* root = ScreenCanvas("UI_Canvas_Map", parent, SectionPage::kOrder + 1);
    root->rectTransform()->Stretch();
    root->AddComponent<engine::CanvasGroup>();
    // The canvas stays off until a region is loaded, and FadeOut takes a disabled canvas to mean
    // that nothing is shown.
    root->GetComponent<engine::Canvas>()->setEnabled(false);
    // The window is 1280 wide and the content 2400, so the map can travel 1120 units; a normalized
    // position of 0.5 is an offset of 560. "Map" and "ScrollContent" are found by name in
    // DefineConnections.
    GameObject* map = Child("Map", root, {0, 14}, {1280, kRegionHeight});
    map->AddComponent<engine::Image>()->color = {0.85f, 0.92f, 0.98f, 1};
    map->AddComponent<engine::Mask>();
    auto* scroll = map->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    GameObject* content = GameObject::CreateUI("ScrollContent", map->transform());
    auto* crt = content->rectTransform();
    crt->SetAnchors({0, 0}, {0, 1});
    crt->pivot = {0, 0.5f};
    crt->sizeDelta = {kRegionWidth, 0};
    scroll->content = crt;
    root->AddComponent<MainMenuMapController>();
    return root;
}

// Called from Start and from both load methods, because a region may be loaded before Start has
// run. The work is done on the first call.
void MainMenuMapController::DefineConnections() {
    if (connected_) return;
    connected_ = true;
    levelsPerRegion = Globals::instance()->levelsPerRegion;
    userPreferences = UserPreferences::FindHolder();
    regionSpawnPoint = engine::FindDeepChildObject(gameObject(), "ScrollContent");
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (GameObject* map = engine::FindDeepChildObject(gameObject(), "Map")) worldsScrollRect = map->GetComponent<engine::ScrollRect>();
}

void MainMenuMapController::Start() {
    if (auto* audio = AudioController::instance(); audio && !audio->IsPlaying("background_music"))
        audio->PlayBackground("background_music");
    DefineConnections();
    // The map is made transparent only if no region was loaded before Start; otherwise this would
    // disturb a fade-in already under way.
    if (regionId == 0) FadingTween(0);
    RODO::TryOpenRODOPanel();
}

// Above an alpha of 0.7 the map takes input; at 0.7 or below it neither reacts nor blocks, so
// touches reach what lies beneath during most of a fade.
void MainMenuMapController::FadingTween(float alpha) {
    if (!canvasGroup) return;
    canvasGroup->alpha = alpha;
    canvasGroup->interactable = alpha > 0.7f;
    canvasGroup->blocksRaycasts = alpha > 0.7f;
}

// Time is capped at the full length, so a late last frame does not go past the target. If the
// coroutine is stopped early, OnFadeOutCompleted is not called, and whoever stops it must see to
// the old page.
engine::Routine MainMenuMapController::Fade(float from, float to, bool completeOut) {
    for (float t = 0; t < kFadeTime;) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        FadingTween(from + (to - from) * engine::EaseValue(engine::kDefaultEase, std::min(1.0f, t / kFadeTime)));
    }
    if (completeOut) OnFadeOutCompleted();
}

void MainMenuMapController::FadeIn() {
    // Two fades running together would both write the alpha, so the earlier one is stopped first.
    StopAllCoroutines();
    StartCoroutine(Fade(0, 1, false));
    if (auto* back = Globals::instance()->backManager.get()) back->RegisterObject(this);
}

void MainMenuMapController::FadeOut() {
    // Done before the test for a visible canvas, so a map that is already closed also stops
    // receiving the back action.
    if (Globals* g = Globals::instance(); g && g->backManager) g->backManager->UnregisterObject(this);
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas || !canvas->enabled()) return;  // nothing shown
    StopAllCoroutines();
    // Starts from the current alpha, so closing a half-open map does not make it flash to full
    // strength first.
    StartCoroutine(Fade(canvasGroup ? canvasGroup->alpha : 1, 0, true));
}

void MainMenuMapController::OnFadeOutCompleted() {
    // Must come first: the position is stored under the region id, and an id of 0 stores nothing.
    SerializeCountryScrollRectPosition();
    regionId = 0;
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(false);
    if (regionSpawned) engine::Destroy(regionSpawned.get());
    regionSpawned = nullptr;
}

void MainMenuMapController::OnDestroy() {
    // Keeps the back manager from holding on to a map that no longer exists.
    if (Globals* g = Globals::instance(); g && g->backManager) g->backManager->UnregisterObject(this);
}

void MainMenuMapController::SerializeCountryScrollRectPosition() {
    // Region ids count from 1, the saved list from 0: region 3 uses slot 2. An id of 0 means that
    // no region is open.
    if (regionId <= 0 || !worldsScrollRect) return;
    UserPreferences* prefs = Prefs();
    if (!prefs) return;
    auto& positions = prefs->playerData.countriesScrollRectPosition;
    // A team region beyond the list extends it rather than writing outside.
    if (static_cast<int>(positions.size()) < regionId) positions.resize(regionId, 0.0f);
    float v = worldsScrollRect->horizontalNormalizedPosition();
    // The test for a finite value is needed as well as the clamp, because clamping does not remove
    // a NaN.
    positions[regionId - 1] = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    prefs->Save(false);
}

// Without a scroll content the page is placed under the map itself. On failure the previous
// reference is left as it was.
bool MainMenuMapController::SpawnRegion(const std::string& path) {
    GameObject* region = engine::Instantiate(path, regionSpawnPoint ? regionSpawnPoint->transform() : transform());
    if (!region) return false;
    regionSpawned = region;
    return true;
}

bool MainMenuMapController::LoadRegionPrefab(int id) {
    DefineConnections();
    // Tested before anything is changed, so an unknown id leaves the current region on show.
    if (!EnsureRegionTemplate("MapRegions/Region_", id, GameMode::Story)) return false;
    // A fade-out still running would remove the new region at its end: it completes now.
    StopAllCoroutines();
    // Also serves a direct change of region: it saves the old scroll position and removes the old
    // page. It resets the id and turns the canvas off, so both are set again after it.
    if (regionSpawned) OnFadeOutCompleted();
    regionId = id;
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(true);
    if (!SpawnRegion("MapRegions/Region_" + std::to_string(id))) {
        regionId = 0;
        if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(false);
        return false;
    }
    FadeIn();
    LoadMapProgress(false);
    SetWorldPosition();
    // Applied after the map transition, so for a career region the saved position is the one that
    // stays.
    SetCountryScrollRectPosition();
    return true;
}

bool MainMenuMapController::LoadTeamModeRegionPrefab(int id) {
    DefineConnections();
    if (!EnsureRegionTemplate("TeamModeMapRegions/Region_", id, GameMode::Team)) return false;
    StopAllCoroutines();
    if (regionSpawnPoint)
        for (int i = regionSpawnPoint->transform()->childCount() - 1; i >= 0; --i)
            engine::Destroy(regionSpawnPoint->transform()->GetChild(i)->gameObject());
    regionSpawned = nullptr;
    regionId = id;
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(true);
    if (!SpawnRegion("TeamModeMapRegions/Region_" + std::to_string(id))) return false;
    FadeIn();
    LoadMapProgress(true);
    SetWorldPosition();
    return true;
}

void MainMenuMapController::LoadMapProgress(bool team) {
    GameMode mode = team ? GameMode::Team : GameMode::Story;
    HillsManager hills;
    // Runs before the count below, which reads the locked state of the hills.
    hills.CheckUnlockedLevels(mode);
    const Region* region = RegionsManager(mode).GetRegion(regionId);
    UserPreferences* prefs = Prefs();
    int remaining = 0;
    if (region)
        for (const Hill& h : hills.GetHills(region->worldName)) remaining += h.isLocked ? 0 : 1;
    GameObject* levels = regionSpawned ? engine::FindDeepChildObject(regionSpawned.get(), "Levels") : nullptr;
    if (!levels || !prefs) return;
    for (int i = 1; i <= levelsPerRegion && i <= levels->transform()->childCount(); ++i) {
        auto* button = levels->transform()->GetChild(i - 1)->gameObject()->GetComponent<MapLevelButton>();
        if (button) {
            // The count drops by one per button, so it reaches 1 at the newest unlocked hill,
            // provided the unlocked hills come first on the path. With four unlocked it reads 4,
            // 3, 2, 1 and the fourth button animates. The flag is then cleared, so at most one
            // button animates per call. The last level of a full region takes the plain branch and
            // leaves the flag set.
            if (remaining > 1 || !prefs->playerData.animateNewLevelUnlock || i == levelsPerRegion) {
                button->SetLevelUnlocked(prefs->playerData.unlockedLevels.GetBestRankingPosition(button->idSkoczni));
            } else {
                button->SetLevelUnlockingAnimation();
                prefs->playerData.animateNewLevelUnlock = false;
            }
        }
        --remaining;
    }
    prefs->Save(false);
}

void MainMenuMapController::SetWorldPosition() {
    engine::Vector2 transition = Globals::instance()->currentMapTransition;
    // A transition of (0, 0) counts as not set and leaves the scroll position alone.
    if (worldsScrollRect && (transition.x != 0 || transition.y != 0)) worldsScrollRect->setNormalizedPosition(transition);
}

void MainMenuMapController::SetCountryScrollRectPosition() {
    if (!worldsScrollRect) return;
    // The layout has to be up to date, because a normalized position becomes an offset through the
    // sizes of the content and its window.
    engine::Canvas::ForceUpdateCanvases();
    UserPreferences* prefs = Prefs();
    // A region with no saved entry opens at the left end, where the path begins.
    float v = 0;
    if (prefs && regionId >= 1 && regionId <= static_cast<int>(prefs->playerData.countriesScrollRectPosition.size()))
        v = prefs->playerData.countriesScrollRectPosition[regionId - 1];
    worldsScrollRect->setNormalizedPosition({std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f, 0});
}

// Goes back to the panel that matches the current mode. Without an overlay the back action does
// nothing.
void MainMenuMapController::OnBackAction() {
    auto* overlay = engine::FindObjectOfType<MainMenuOverlayController>(true);
    if (!overlay) return;
    if (Globals::instance()->teamMode)
        overlay->OnTeamsPanelClick();
    else
        overlay->OnCareerPanelClick();
}

void MainMenuMapController::ShowTopBar() {
    // The bar is looked up by name once and the reference kept, so showing it again does not
    // depend on finding a hidden object.
    if (!topBar_) topBar_ = GameObject::Find("TopBar");
    if (topBar_) topBar_->SetActive(true);
}

void MainMenuMapController::HideTopBar() {
    if (!topBar_) topBar_ = GameObject::Find("TopBar");
    if (topBar_) topBar_->SetActive(false);
}
