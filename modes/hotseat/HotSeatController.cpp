/*
 * Runs the hot-seat setup screen, where players choose their number and fill the hill slots before
 * a competition is made. Awake loads the data and pictures and builds the chooser. slotId
 * remembers which slot is being filled: showChooseHillPanel sets it, and ChooseHill stores the
 * hill under it in choosedHills. onClickStart turns that map and the player count into a GameInfo
 * in Globals. Closing only triggers an animation, whose end calls endAnimation to destroy the
 * screen.
 */
#include "modes/hotseat/HotSeatController.h"

#include <cmath>

#include "core/analytics/AnalyticsController.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/state/LastActiveMenu.h"
#include "core/texts/LanguageController.h"
#include "core/ui/BackManager.h"
#include "core/ui/SceneButtons.h"
#include "engine/anim/Animator.h"
#include "engine/io/Utf8.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jump/competition/GameInfo.h"

namespace {
// The upper-case name, broken before its hill size so that a card's two lines read well.
std::string CardName(const std::string& name) {
    std::string text = engine::Utf8::ToUpper(name);
    // Only the first comma and space are replaced: "Town, HS 100" becomes "TOWN" over "HS 100". A
    // name without them stays on one line.
    if (auto at = text.find(", "); at != std::string::npos) text.replace(at, 2, "\n");
    return text;
}

engine::Animator* AnimatorOf(engine::GameObject* o) { return o ? o->GetComponent<engine::Animator>() : nullptr; }

engine::Canvas* CanvasOf(const char* name) {
    engine::GameObject* o = engine::GameObject::Find(name);
    return o ? o->GetComponent<engine::Canvas>() : nullptr;
}

// Fixes a rectangle at its measured height and stops its fitting.
void Freeze(engine::GameObject* o) {
    if (!o) return;
    auto* rect = o->rectTransform();
    if (!rect) return;
    // The height is read before the fitter is switched off and loses its fraction, so 412.7
    // becomes 412. Axis 1 is the vertical one.
    float height = std::trunc(rect->rect().height);
    if (auto* fitter = o->GetComponent<engine::ContentSizeFitter>()) fitter->setEnabled(false);
    rect->SetSizeWithCurrentAnchors(1, height);
}
}  // namespace

HotSeatController::HotSeatController() {
    // The show and hide animations call these at their ends.
    Slot("DisableLowerCanvas", [this] { DisableLowerCanvas(); });
    Slot("EnableLowerCanvas", [this] { EnableLowerCanvas(); });
    Slot("endAnimation", [this] { endAnimation(); });
}

HotSeatController::~HotSeatController() = default;

void HotSeatController::Awake() {
    globals = Globals::instance();
    engine::GameObject* overlay = engine::GameObject::Find("UI_Canvas_Overlay");
    anim_UI_Canvas_Overlay = AnimatorOf(overlay);
    rivalryCanvas = CanvasOf("UI_Rivalry");
    overlayCanvas = overlay ? overlay->GetComponent<engine::Canvas>() : nullptr;
    buttons.clear();
    // Missing buttons are skipped, so an index in this list does not stand for a player count;
    // setPlayersNumber goes by the button's name instead.
    for (int count = kMinPlayers; count <= kMaxPlayers; ++count)
        if (auto* button = engine::FindDeepChildObject(gameObject(), "Button" + std::to_string(count)))
            buttons.push_back(button);
    DefineConnections();
    // The order matters from here: loadSprites reads the hills manager, and createChooseHill needs
    // both managers, the texts and the chooser found by DefineConnections.
    hillsManager = std::make_unique<HillsManager>();
    regionsManager = std::make_unique<RegionsManager>(GameMode::Story);
    languageController = LanguageController::instance();
    loadSprites();
    createChooseHill();
    setPlayersNumber(numberOfPlayers);
}

void HotSeatController::OnDestroy() {
    // Covers a screen destroyed without onClickBack, which would otherwise leave the back stack
    // holding a dead object.
    if (Globals* g = Globals::instance(); g && g->backManager) g->backManager->UnregisterObject(this);
}

void HotSeatController::OnBackAction() {
    // Back closes the chooser first and leaves the screen only when the chooser is not showing.
    if (ChooserShown())
        hideChooseHillPanel();
    else
        onClickBack();
}

void HotSeatController::DefineConnections() {
    UI_HotSeat_Choose_Hill = engine::FindDeepChildObject(gameObject(), "UI_HotSeat_Choose_Hill");
}

bool HotSeatController::ChooserShown() const {
    // The canvas itself is asked, with no separate flag to keep in step. A missing chooser counts
    // as closed.
    auto* canvas = UI_HotSeat_Choose_Hill ? UI_HotSeat_Choose_Hill->GetComponent<engine::Canvas>() : nullptr;
    return canvas && canvas->enabled();
}

engine::GameObject* HotSeatController::ChooserContent() const {
    engine::GameObject* at = UI_HotSeat_Choose_Hill;
    // Each name is searched for below the previous match, which keeps another "Content" or
    // "Viewport" on the screen from being taken. One missing step makes the result null.
    for (const char* name : {"bg_blue", "ScrollViewHotSeatChooseHill", "Viewport", "Content"})
        at = at ? engine::FindDeepChildObject(at, name) : nullptr;
    return at;
}

engine::GameObject* HotSeatController::StartButton() const {
    engine::GameObject* holder = engine::FindDeepChildObject(gameObject(), "Buttons");
    return holder ? engine::FindDeepChildObject(holder, "ButtonStart") : nullptr;
}

void HotSeatController::init() {
    checkUnlockedLevels();
    // A second registration of the same screen is ignored by the stack.
    if (globals && globals->backManager) globals->backManager->RegisterObject(this);
}

void HotSeatController::loadSprites() {
    for (const Hill& hill : hillsManager->GetAllHills()) {
        // Hills can share a picture. Both variants are loaded together, so finding "_1" proves
        // that "_2" is there too.
        if (hill.sprite.empty() || sprites.count(hill.sprite + "_1")) continue;
        // A missing picture gives the library's placeholder.
        for (const char* suffix : {"_1", "_2"})
            sprites[hill.sprite + suffix] = engine::SpriteLibrary::Load("Rivalry/" + hill.sprite + suffix);
    }
}

void HotSeatController::setPlayersNumber(int number) {
    numberOfPlayers = number;
    for (engine::GameObject* button : buttons) {
        const std::string& name = button->name();
        // Only the last digit is compared: 4 matches "Button4", and 10 would match the 0 of
        // "Button10". Two counts ten apart would therefore light up together.
        bool chosen = !name.empty() && name.back() == static_cast<char>('0' + number % 10);
        if (auto* clicked = engine::FindDeepChildObject(button, "clicked")) clicked->SetActive(chosen);
    }
}

void HotSeatController::checkUnlockedLevels() {
    hillsManager->CheckUnlockedLevels(GameMode::Story);
    engine::GameObject* content = ChooserContent();
    if (!content) return;
    for (engine::Transform* group : content->transform()->children()) {
        engine::GameObject* grid = engine::FindDeepChildObject(group->gameObject(), "Grid");
        if (!grid) continue;
        for (engine::Transform* item : grid->transform()->children()) {
            // The item's name is the hill id that createChooseHill gave it. Renaming an item would
            // make this loop pass over it.
            auto id = engine::Culture::ParseInt(item->gameObject()->name());
            const Hill* hill = id ? hillsManager->GetHill(static_cast<int>(*id)) : nullptr;
            if (!hill) continue;
            if (auto* button = item->gameObject()->GetComponent<engine::Button>()) button->interactable = true;
            for (const char* text : {"HillName", "HillKPoint"})
                if (auto* label = engine::GetComponentFromNamedChild<engine::Text>(item->gameObject(), text))
                    label->color = engine::Color::white();
            if (auto* image = item->gameObject()->GetComponent<engine::Image>()) {
                auto it = sprites.find(hill->sprite + "_1");
                if (it != sprites.end()) image->sprite = it->second;
            }
        }
    }
}

// Builds one group per region and, in its grid, one card per hill. Each call adds to the content
// without clearing it, so a second call would double the list.
void HotSeatController::createChooseHill() {
    engine::GameObject* content = ChooserContent();
    if (!content) return;
    for (const Region& region : regionsManager->GetSortedRegionsById()) {
        engine::GameObject* group = engine::Instantiate(kGroupTemplate, content->transform());
        if (!group) continue;
        if (auto* heading = group->GetComponentInChildren<engine::Text>(true))
            heading->text = languageController ? languageController->GetLocalizedStringWithNewLineCharacters(region.worldName)
                                               : region.worldName;
        engine::GameObject* grid = engine::FindDeepChildObject(group, "Grid");
        if (!grid) continue;
        for (const Hill& hill : hillsManager->GetHillsSortedByHillPositionInWorld(region.worldName)) {
            engine::GameObject* item = engine::Instantiate(kHillTemplate, grid->transform());
            if (!item) continue;
            std::string id = std::to_string(hill.id);
            item->setName(id);
            if (auto* name = engine::GetComponentFromNamedChild<engine::Text>(item, "HillName"))
                name->text = CardName(hill.name);
            if (auto* k = engine::GetComponentFromNamedChild<engine::Text>(item, "HillKPoint"))
                k->text = "K " + std::to_string(hill.constructionPoint);
            if (auto* button = item->GetComponent<engine::Button>()) {
                // The listener holds a reference that can be tested, so a click after the
                // controller is gone does nothing. The id is captured by value because the loop's
                // string ends with each pass.
                engine::Ref<HotSeatController> self = this;
                button->SetOnlyListener([self, id] {
                    if (self) self->onClickHill(id);
                });
            }
        }
    }
    // Started only after all the cards exist, since the heights it freezes depend on them.
    StartCoroutine(delayDisableContentSizeFitter(content));
}

engine::Routine HotSeatController::delayDisableContentSizeFitter(engine::GameObject* content) {
    // The list may be destroyed during the wait, so it is held by a reference and tested again
    // before use.
    engine::Ref<engine::GameObject> list = content;
    co_await engine::WaitForEndOfFrame{};
    if (!list) co_return;
    // The layout has measured the new rows by now; keep their heights and stop measuring.
    engine::Canvas::ForceUpdateCanvases();
    Freeze(list.get());
    for (engine::Transform* group : list->transform()->children()) {
        Freeze(group->gameObject());
        Freeze(engine::FindDeepChildObject(group->gameObject(), "Grid"));
    }
    // Tells listeners that the heights are now fixed.
    if (OnContentSizeFitterDisabled.Count() > 0) OnContentSizeFitterDisabled.Invoke();
}

// Adds the click sound to ChooseHill. The random draw calls ChooseHill directly and so plays one
// sound, not one for each slot.
void HotSeatController::onClickHill(const std::string& id) {
    PlayButtonSound();
    ChooseHill(id);
}

void HotSeatController::ChooseHill(const std::string& id) {
    auto number = engine::Culture::ParseInt(id);
    const Hill* hill = number ? hillsManager->GetHill(static_cast<int>(*number)) : nullptr;
    // An id that is not a number or not a known hill leaves the slot, the Start button and the
    // panel untouched.
    if (!hill) {
        engine::Debug::LogError("Hot seat: no hill with id \"" + id + "\"; slot " + std::to_string(slotId) + " stays as it was");
        return;
    }
    // Replaces any hill the slot already had. The choice is stored before the card is looked up,
    // so it counts even when the slot's object is missing.
    choosedHills[slotId] = id;
    if (engine::GameObject* start = StartButton())
        if (auto* button = start->GetComponent<engine::Button>()) button->interactable = true;
    // A random draw arrives here with the panel closed; the test avoids triggering its fade-out
    // then.
    if (ChooserShown()) hideChooseHillPanel();
    engine::GameObject* slot = engine::FindDeepChildObject(gameObject(), kSlotPrefix + std::to_string(slotId));
    if (!slot) return;
    if (engine::GameObject* image = engine::FindDeepChildObject(slot, "Image")) {
        if (auto* picture = image->GetComponentInChildren<engine::Image>(true)) {
            auto it = sprites.find(hill->sprite + "_2");
            if (it != sprites.end()) picture->sprite = it->second;
        }
        if (auto* name = engine::GetComponentFromNamedChild<engine::Text>(image, "HillName"))
            name->text = CardName(hill->name);
        if (auto* k = engine::GetComponentFromNamedChild<engine::Text>(image, "HillKPoint"))
            k->text = "K " + std::to_string(hill->constructionPoint);
    }
    if (auto* animator = AnimatorOf(slot)) animator->SetTrigger("FadeIn");
}

void HotSeatController::onClickRandomHills() {
    std::vector<std::string> ids;
    for (const Hill& hill : hillsManager->GetUnlockedAllHills()) ids.push_back(std::to_string(hill.id));
    if (ids.empty()) {
        // Doubling an empty list never reaches seven.
        engine::Debug::LogError("Hot seat: no open hill to draw from");
        return;
    }
    // Whole copies of the open hills are appended until there are enough: 3 hills grow to 3, 6,
    // then 9 entries for seven slots, so one hill can appear up to three times. With seven or more
    // open hills there is a single copy and no repeats.
    std::vector<std::string> list;
    while (list.size() < static_cast<size_t>(kSlots)) list.insert(list.end(), ids.begin(), ids.end());
    // Shuffles by swapping each place with one from itself to the end. The list size is passed as
    // the upper bound, so Range must exclude it for j to stay a valid index.
    for (int i = 0; i + 1 < static_cast<int>(list.size()); ++i) {
        int j = engine::Random::Range(i, static_cast<int>(list.size()));
        std::swap(list[i], list[j]);
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        // ChooseHill writes to slotId, so it is set before each call.
        slotId = slot;
        ChooseHill(list[slot]);
    }
    PlayButtonSound();
}

void HotSeatController::onClickDeleteButton(int slot) {
    choosedHills.erase(slot);
    // Start needs at least one hill; ChooseHill enables it again.
    if (choosedHills.empty())
        if (engine::GameObject* start = StartButton())
            if (auto* button = start->GetComponent<engine::Button>()) button->interactable = false;
    if (auto* animator = AnimatorOf(engine::FindDeepChildObject(gameObject(), kSlotPrefix + std::to_string(slot)))) {
        // A fade-in trigger still waiting from a recent choice could otherwise bring the removed
        // card back.
        animator->ResetTrigger("FadeIn");
        animator->SetTrigger("FadeOut");
    }
    PlayButtonSound();
}

// Empty slots leave no gap: hills in slots 0 and 4 give a list of two. Repeated hills are kept.
std::vector<std::string> HotSeatController::ChosenHillIds() const {
    std::vector<std::string> ids;
    for (const auto& [slot, id] : choosedHills) ids.push_back(id);  // the map keeps slot order
    return ids;
}

void HotSeatController::onClickStart() {
    std::vector<std::string> names;
    std::string base = languageController ? languageController->GetLocalizedString("PlayerNameHotSeat") : "";
    for (int i = 1; i <= numberOfPlayers; ++i)
        names.push_back(base.empty() ? std::to_string(i) : base + " " + std::to_string(i));
    std::vector<std::string> hills = ChosenHillIds();
    // Tested here as well as through the button's state, so that no competition is made without a
    // hill.
    if (hills.empty()) {
        engine::Debug::LogError("Hot seat: start with no hill");
        return;
    }
    if (globals) globals->gameInfo = std::make_shared<GameInfo>(GameType::HOTSEAT, hills, names, false, 0);
    if (auto* audio = AudioController::instance()) audio->MuteBackgroundMusic();
    PlayButtonSound();
    AnalyticsController::GameModeEvents(AnalyticsController::GameModeEvent::HotPhoneGameCreated);
}

// Starts the closing animation and gives the top bar and the back stack back at once. The object
// lives on until endAnimation runs.
void HotSeatController::onClickBack() {
    PlayButtonSound(true);
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("FadeOut");
    if (auto* map = engine::FindObjectOfType<ICareerMapTopBar>()) map->ShowTopBar();
    LastActiveMenu::Set(LastActiveMenu::Menu::FriendsRivalry);
    if (globals && globals->backManager) globals->backManager->UnregisterObject(this);
}

void HotSeatController::showChooseHillPanel(int slot) {
    // Must be set before a hill can be clicked, because the cards know only their hill and not the
    // slot.
    slotId = slot;
    if (auto* animator = AnimatorOf(UI_HotSeat_Choose_Hill)) animator->SetTrigger("FadeIn");
    if (globals && globals->backManager) globals->backManager->RegisterObject(this);
    PlayButtonSound();
}

// Leaves slotId and the back registration alone, so the screen behind still answers the back
// button.
void HotSeatController::hideChooseHillPanel() {
    if (auto* animator = AnimatorOf(UI_HotSeat_Choose_Hill)) animator->SetTrigger("FadeOut");
}

// The animations switch the canvases below through this and its counterpart. Both were looked up
// in Awake, and a missing one is skipped.
void HotSeatController::DisableLowerCanvas() {
    if (rivalryCanvas) rivalryCanvas->setEnabled(false);
    if (overlayCanvas) overlayCanvas->setEnabled(false);
}

void HotSeatController::EnableLowerCanvas() {
    if (rivalryCanvas) rivalryCanvas->setEnabled(true);
    if (overlayCanvas) overlayCanvas->setEnabled(true);
}

void HotSeatController::playSound() { PlayButtonSound(true); }

void HotSeatController::PlayButtonSound(bool acrossScenes) {
    // Without an audio controller the click is silent and the action goes on.
    if (auto* audio = AudioController::instance()) audio->Play("snd_button", nullptr, acrossScenes);
}

// Destroys the whole screen object, which in turn leads to OnDestroy.
void HotSeatController::endAnimation() { engine::Destroy(gameObject()); }
