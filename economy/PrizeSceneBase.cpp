/*
 * Fits a podium scene to the camera's aspect, fills its prize slots and reveals them one after
 * another before the Next button. DefineConnections has to come before LayOut and the setters,
 * because they work on the camera, renderers and tile components it looks up. SetAllPrizes clones
 * the slots, puts tiles in them and queues them in objectsToAnimate. Update waits for the loading
 * curtain and then starts ShowPrizes, which empties that queue. The reveal runs a single time per
 * scene object, so the queue must be filled before the curtain is gone.
 */
#include "economy/PrizeSceneBase.h"

#include <algorithm>

#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/ui/ChangeSceneScript.h"
#include "core/ui/LoadingCanvasController.h"
#include "core/ui/UIBiasGrid.h"
#include "economy/PrizeSceneController.h"
#include "economy/PrizeTiles.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/PrizeDataDTO.h"

using engine::GameObject;
using engine::Transform;

PrizeSceneBase::PrizeSceneBase() {
    // The name leads to the guarded starter and not to the routine itself, so a call by name after
    // Update has begun the reveal does nothing.
    Slot("ShowPrizes", [this] { StartRevealOnce(); });
    Slot("OnClickNext", [this] { OnClickNext(); });
}

// A lookup that finds nothing leaves its pointer null, and the methods below test for that before
// they use it.
void PrizeSceneBase::DefineConnections() {
    globals = Globals::instance();
    camera = engine::Camera::main();
    audioController = engine::FindObjectOfType<AudioController>();
    if (!audioController) audioController = AudioController::instance();
    userPreferences = UserPreferences::FindHolder();
    itemTypeTile = GetComponent<ItemTypeTile>();
    chestTypeTile = GetComponent<ChestTypeTile>();
    auto sprite = [this](const char* name) -> engine::SpriteRenderer* {
        Transform* t = Find(name);
        return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    };
    backgroundBot = sprite("Background_Bot");
    backgroundTop = sprite("Background_Top");
    bgPodium = sprite("BG_Podium");
    podium = Find("Podium");
}

// The ratio is stored first because SetTransformScale and SetScaler both read it. Each background
// is scaled before its bounds are read, since the bounds give the size after scaling and the
// offsets are half of that size.
void PrizeSceneBase::LayOut() {
    if (camera) currentScreenRatio = camera->aspect();
    SetTransformScale(backgroundBot ? backgroundBot->transform() : nullptr, true);
    if (backgroundBot) {
        engine::Rect b = backgroundBot->bounds();
        SetPosition(backgroundBot->transform(), b.width / 2, b.height / 2);
    }
    // The orthographic size is half the height of the view, so 2 * s is its top edge and ratio * s
    // its middle. With s = 5 and a ratio of 1.6, a top background 4 high gets its centre at x = 8,
    // y = 8 and touches the upper edge.
    float s = camera ? camera->orthographicSize : 0;
    SetTransformScale(backgroundTop ? backgroundTop->transform() : nullptr, true);
    if (backgroundTop) {
        engine::Rect b = backgroundTop->bounds();
        SetPosition(backgroundTop->transform(), currentScreenRatio * s, 2 * s - b.height / 2);
    }
    if (bgPodium) {
        engine::Rect b = bgPodium->bounds();
        SetPosition(bgPodium->transform(), b.width / 2, 2 * s - b.height / 2);
    }
    SetPositionForPodium();
    SetScaler();
}

void PrizeSceneBase::SetBackgroundImage(const std::string& picture) {
    // The ".." test looks at the whole name, so "a..b" is refused too. A picture that fails to
    // load also leaves the present sprite in place.
    if (backgroundTop && !picture.empty() && picture.front() != '/' && picture.find("..") == std::string::npos)
        if (auto sprite = engine::SpriteLibrary::TryLoad(picture)) backgroundTop->sprite = sprite;
}

void PrizeSceneBase::SetPlace(int place) {
    if (Transform* t = Find("PlayerPlace_Text"))
        if (auto* text = t->gameObject()->GetComponent<engine::Text>()) {
            LanguageController* language = LanguageController::instance();
            // Number and word are joined without a space, so a gap between them has to come from
            // the text itself. Without a language controller the number stands alone.
            text->text = std::to_string(place) + (language ? language->GetStringWithNewLinesAndSpaces("PrizeScene_Place") : "");
        }
    if (place == 1)
        if (Transform* t = Find("other_place")) t->gameObject()->SetActive(false);
}

// Multiplies the scale the object has now, so a second call compounds the first. On a 4:3 screen
// 1.3333 / 1.7778 turns a scale of 1 into 0.75. At a ratio of 2 the result is 1.125, which is
// dropped, not cut down to 1, unless canBeMoreThan1scale is set.
void PrizeSceneBase::SetTransformScale(Transform* t, bool canBeMoreThan1scale) {
    if (!t || defaultScreenRatio <= 0) return;
    engine::Vector3 scale = t->localScale() * (currentScreenRatio / defaultScreenRatio);
    if (scale.x <= 1 || canBeMoreThan1scale) t->setLocalScale(scale);
}

// x and y are world units counted from the viewport point named by this object's own position.
// With this object at the origin that point is the lower left corner of the view. The target keeps
// its z, and so its depth.
void PrizeSceneBase::SetPosition(Transform* t, float x, float y) {
    if (!t || !camera) return;
    engine::Vector3 own = transform()->position();
    engine::Vector3 a = camera->ViewportToWorldPoint({own.x, own.y, 0});
    engine::Vector3 p = t->position();
    t->setPosition({a.x + x, a.y + y, p.z});
}

// Dividing by the new scale moves a shrunken podium outwards: at 0.75 an x of 3 becomes 4. The
// division uses the podium's whole local scale, so it also applies when SetTransformScale has
// refused to enlarge it. The test for zero guards the division.
void PrizeSceneBase::SetPositionForPodium() {
    if (!podium) return;
    engine::Vector3 p = podium->position();
    SetTransformScale(podium, false);
    engine::Vector3 scale = podium->localScale();
    if (scale.x != 0 && scale.y != 0) podium->setPosition({p.x / scale.x, p.y / scale.y, p.z});
}

void PrizeSceneBase::SetScaler() {
    // A screen exactly at the default ratio counts as wide and gets 1.
    if (scaler) scaler->matchWidthOrHeight = currentScreenRatio >= defaultScreenRatio ? 1.0f : 0.0f;
}

const char* PrizeSceneBase::VictorySound(int place) {
    switch (place) {
        case 1: return "victory_1st";
        case 2: return "victory_2nd";
        case 3: return "victory_3rd";
        // Places 4 to 29 share one sound and 30 starts the other. A place of 0 or below also ends
        // up at "victory_4th".
        default: return place >= 30 ? "victory_30th" : "victory_4th";
    }
}

engine::Routine PrizeSceneBase::PlaySoundOnPosition(int place) {
    co_await engine::WaitForSeconds(1);
    // The controller is fetched after the wait, so one that went away during that second is
    // skipped.
    if (AudioController* audio = audioController.get()) audio->Play(VictorySound(place), nullptr, false, false);
}

// Needs one slot per prize, items first and loot boxes after them. Two items and one box give
// slot_1 to slot_3, with the box at index 2. Without prizes the whole panel is hidden and nothing
// is queued, so the reveal goes straight to the Next button.
void PrizeSceneBase::SetAllPrizes(const PrizeDataDTO& dto) {
    int n = static_cast<int>(dto.prizesItems.size() + dto.prizesLootBoxes.size());
    if (n == 0) {
        if (Transform* panel = Find("Panel_Prizes_Image")) panel->gameObject()->SetActive(false);
        return;
    }
    Transform* gridTransform = Find("Grid");
    Transform* first = Find("slot_1");
    if (!gridTransform || !first) return;
    auto* grid = gridTransform->gameObject()->GetComponent<UIBiasGrid>();
    // Two to four prizes keep the grid as the scene has it. From five on it takes three columns at
    // three quarters of the size, and a single prize gets one column.
    if (grid && n > 4) {
        grid->horizontalCells = 3;
        grid->rightOffset = 35;
        gridTransform->setLocalScale({0.75f, 0.75f, 0.75f});
    } else if (grid && n == 1) {
        grid->horizontalCells = 1;
    }
    std::vector<GameObject*> slots{first->gameObject()};
    // The copies are made while slot_1 has no tile yet. Cloning after the tiles were placed would
    // repeat the first prize in the other slots.
    for (int i = 2; i <= n; ++i) {
        GameObject* copy = engine::Instantiate(first->gameObject(), gridTransform);
        copy->setName("slot_" + std::to_string(i));
        slots.push_back(copy);
    }
    objectsToAnimate.clear();
    for (GameObject* slot : slots) objectsToAnimate.emplace_back(slot);
    int items = SetDataPrizesItems(dto, slots);
    SetDataPrizesLootBoxes(dto, slots, items);
    if (grid) StartCoroutine(DisableUIBiasGrid(grid));
}

// Returns how many slots the items have taken, which is where the loot boxes begin.
int PrizeSceneBase::SetDataPrizesItems(const PrizeDataDTO& dto, const std::vector<GameObject*>& slots) {
    int placed = 0;
    if (!itemTypeTile) return 0;
    for (const PrizeTypeItem& prize : dto.prizesItems) {
        if (placed >= static_cast<int>(slots.size())) break;
        auto tileSprite = itemTypeTile->GetTileSprite(prize.itemType);
        auto picture = itemTypeTile->GetItemSprite(prize.itemType, prize.value);
        Transform* slot = slots[static_cast<size_t>(placed)]->transform();
        GameObject* tile = ItemTypeTile::IsTileWithText(prize.itemType)
                               ? itemTypeTile->CreateTileWithText(tileSprite, picture, prize.value, prize.itemType, slot)
                               : itemTypeTile->CreateTileNoText(tileSprite, picture, prize.itemType, slot);
        // Counted before the tile is checked, so a tile that could not be made leaves its slot
        // empty and the next prize moves on to the following one.
        ++placed;
        if (!tile) continue;
        // With the pivot in the upper left corner, a local position of zero hangs the tile by that
        // corner.
        tile->rectTransform()->pivot = {0, 1};
        tile->rectTransform()->setLocalPosition({0, 0, 0});
        if (!prize.grantItem) PlayAnimationAlternativePrize(tile, prize.alternativePrize);
        engine::Debug::LogWarning("==================================");
        engine::Debug::LogWarning("Item type: " + ItemTypeName(prize.itemType));
        engine::Debug::LogWarning("Created tile: " + tile->name());
        engine::Debug::LogWarning("Tile sprite name: " + (tileSprite ? tileSprite->name : std::string()));
        engine::Debug::LogWarning("Item sprite name: " + (picture ? picture->name : std::string()));
    }
    return placed;
}

void PrizeSceneBase::SetDataPrizesLootBoxes(const PrizeDataDTO& dto, const std::vector<GameObject*>& slots,
                                                  int firstSlot) {
    // Both components are needed: one supplies the chest's sprite, the other builds the tile.
    if (!itemTypeTile || !chestTypeTile) return;
    for (size_t i = 0; i < dto.prizesLootBoxes.size(); ++i) {
        size_t index = static_cast<size_t>(firstSlot) + i;
        if (index >= slots.size()) break;
        const PrizeTypeLootBox& chest = dto.prizesLootBoxes[i];
        GameObject* tile = itemTypeTile->CreateTileWithText(chestTypeTile->GetChestTileSprite(),
                                                            ChestTypeTile::GetChestTypeSprite(chest.lootBoxType), 1,
                                                            chest.lootBoxType, slots[index]->transform());
        if (!tile) continue;
        tile->rectTransform()->pivot = {0, 1};
        tile->rectTransform()->setLocalPosition({0, 0, 0});
        if (chest.granted) continue;
        // No free slot: the chest is shown grey, without its count, under the no-slot bar.
        if (Transform* image = engine::FindDeepChild(tile->transform(), "ItemImage")) {
            if (auto* picture = image->gameObject()->GetComponent<engine::Image>()) picture->material = grayScaleMaterial;
            auto* rect = image->gameObject()->rectTransform();
            // Anchors and pivot all go to the middle, so the zero position below centres the
            // picture in its parent.
            rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
            rect->anchoredPosition = {0, 0};
            // These two types are drawn a little larger here: a scale of 1 becomes 1.1 in x and y.
            if (chest.lootBoxType == LootBoxType::COMMON || chest.lootBoxType == LootBoxType::EPIC)
                rect->setLocalScale(rect->localScale() + engine::Vector3{0.1f, 0.1f, 0});
        }
        if (Transform* count = engine::FindDeepChild(tile->transform(), "ItemCount")) count->gameObject()->SetActive(false);
        engine::Instantiate("Podium/no_slots_bar", tile->transform());
    }
}

// SetMoney writes the amount only if the label's Awake has already found its money group.
void PrizeSceneBase::PlayAnimationAlternativePrize(GameObject* createdTile, int money) {
    GameObject* label = engine::Instantiate("Podium/DuplicateLabel", createdTile->transform());
    if (auto* animator = label ? label->GetComponent<PrizeDuplicateAnimator>() : nullptr) animator->SetMoney(money);
}

engine::Routine PrizeSceneBase::DisableUIBiasGrid(UIBiasGrid* grid) {
    // The grid may be destroyed before the frame ends, so it is held through a reference that can
    // be tested after the wait.
    engine::Ref<UIBiasGrid> live(grid);
    co_await engine::WaitForEndOfFrame{};
    if (!live) co_return;
    // One last layout fixes the slots' places, then the grid is switched off so that it cannot
    // overwrite the x positions the reveal animates.
    live->UpdateLayout();
    live->setEnabled(false);
    auto* rect = live->gameObject()->rectTransform();
    // The grid's own size follows the slots laid out, so centring it centres them.
    float width = 0, height = 0;
    for (Transform* t : rect->children())
        if (auto* slot = dynamic_cast<engine::RectTransform*>(t)) {
            // Finds the furthest right and lower edges of slots hung by their upper left corner,
            // where y goes negative downwards. Slots of 100 by 100 at (0, 0), (110, 0) and (0,
            // -110) give 210 by 210.
            width = std::max(width, slot->anchoredPosition.x + slot->sizeDelta.x);
            height = std::max(height, slot->sizeDelta.y - slot->anchoredPosition.y);
        }
    if (width > 0 && height > 0) rect->sizeDelta = {width, height};
    rect->pivot = {0.5f, 0.5f};
    rect->setLocalPosition({0, 0, 0});
}

// Adds one to the badge for each granted chest, so a second call with the same record would count
// them again. Refused chests are left out, and the preferences are saved even if the count did not
// change.
void PrizeSceneBase::SetLootBoxesNotifications(const PrizeDataDTO& dto) {
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) return;
    for (const PrizeTypeLootBox& chest : dto.prizesLootBoxes)
        if (chest.granted) ++holder->playerData.chestsButtonNotifications;
    holder->Save(false);
}

void PrizeSceneBase::OnClickNext() {
    if (AudioController* audio = audioController.get()) audio->Play("snd_button", nullptr, true, false);
    auto* change = GameObject::Create("ChangeSceneScript")->AddComponent<ChangeSceneScript>();
    // Start is called by hand because ChangeScene follows at once, before the engine would have
    // had a frame to do it.
    change->Start();
    change->ChangeScene("MainMenu");
}

void PrizeSceneBase::StartRevealOnce() {
    if (revealStarted_) return;
    // Set before the routine starts, so that neither Update nor the slot can begin a second one.
    revealStarted_ = true;
    StartCoroutine("ShowPrizes", ShowPrizes());
}

// The start message must precede the tween: it records the resting x from which the updates are
// reckoned. An earlier tween is stopped first so that two do not drive the same object.
void PrizeSceneBase::RunRevealTween(GameObject* target) {
    engine::Tweens::Stop(target);
    engine::SendMessage(target, "OnAnimationStart");
    engine::Tweens::Value(target, 0, 1, 0.3f).setEase(engine::Ease::linear).onUpdate("OnAnimationUpdate");
}

void PrizeSceneBase::Update() {
    if (revealStarted_) return;
    // After the curtain has slid out, or at once in a scene without one.
    auto* curtain = engine::FindObjectOfType<LoadingCanvasController>();
    if (!curtain || !curtain->isAnimating) StartRevealOnce();
}

// A live slot takes 0.8 seconds, 0.3 for the tween and 0.5 of pause. Three slots therefore take
// 2.4 seconds, and the Next button starts to appear at 2.6. A slot that has been destroyed is
// passed over without waiting.
engine::Routine PrizeSceneBase::ShowPrizes() {
    while (!objectsToAnimate.empty()) {
        engine::Ref<GameObject> slot = objectsToAnimate.front();
        if (slot) {
            RunRevealTween(slot.get());
            co_await engine::WaitForSeconds(0.3f);
            // The slot is tested again because it may have gone during the wait. The shine is put
            // on its first child, and a slot without children gets none.
            if (slot && slot->transform()->childCount() > 0)
                engine::Instantiate("Podium/BarShineMask", slot->transform()->GetChild(0));
            co_await engine::WaitForSeconds(0.5f);
        }
        objectsToAnimate.erase(objectsToAnimate.begin());
    }
    co_await engine::WaitForSeconds(0.2f);
    if (GameObject* next = GameObject::Find("Next_Button")) RunRevealTween(next);
}

Transform* PrizeSceneBase::Find(const std::string& name) const { return engine::FindDeepChild(transform(), name); }
