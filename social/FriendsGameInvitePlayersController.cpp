/*
 * Builds the hill picker and manages the slots of the friends-game panel on top of the hot-seat
 * controller. Awake loads the sprites and creates a card per hill; a tap on a card leads to
 * ChooseHill, which stores the id under the current slot and draws the slot. Whether the start
 * button may be used depends on two halves, hillsReady here and the invited friends in
 * FriendsList, so each choice asks the list to check both. The choices live in choosedHills, while
 * the slot animations only show them and must be brought in line separately.
 */
#include "social/FriendsGameInvitePlayersController.h"

#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/ui/BackManager.h"
#include "engine/anim/Animator.h"
#include "engine/io/Utf8.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/FriendsList.h"

using engine::GameObject;

namespace {
// Upper case, broken before the hill size so that a card's two lines read well.
std::string CardName(const std::string& name) {
    // Only the first comma is turned into a break: "Oslo, hs 134" becomes "OSLO" over "HS 134". A
    // name without ", " stays on one line.
    std::string text = engine::Utf8::ToUpper(name);
    if (auto at = text.find(", "); at != std::string::npos) text.replace(at, 2, "\n");
    return text;
}

// Takes null so that a slot lookup can be passed in directly.
engine::Animator* AnimatorOf(GameObject* o) { return o ? o->GetComponent<engine::Animator>() : nullptr; }
}  // namespace

FriendsGameInvitePlayersController::FriendsGameInvitePlayersController() {
    // The panel's move-out calls it at its end.
    Slot("AutoDeactivate", [this] { AutoDeactivate(); });
}

void FriendsGameInvitePlayersController::Awake() {
    engine::Debug::Log("friends game awake");
    globals = Globals::instance();
    setPlayersNumber(1);
    hillsManager = std::make_unique<HillsManager>();
    regionsManager = std::make_unique<RegionsManager>(GameMode::Story);
    languageController = LanguageController::instance();
    DefineConnections();
    // Must come before createChooseHill, which looks up each card's picture in the sprites map.
    loadSprites();
    engine::Ref<FriendsGameInvitePlayersController> self = this;
    // Added before createChooseHill starts the coroutine that settles the picker's layout, so the
    // event cannot be missed.
    OnContentSizeFitterDisabled.Add([self] {
        if (self) self->DisableSelf();
    });
    createChooseHill();
    engine::Transform* root = transform()->root();
    if (GameObject* start = engine::FindDeepChildObject(root->gameObject(), "ButtonStart"))
        startButton = start->GetComponent<engine::Button>();
}

// A ButtonStart beside the panel is preferred to the one Awake found anywhere under the root.
// Without such a sibling, Awake's find stays.
void FriendsGameInvitePlayersController::Start() {
    if (engine::Transform* parent = transform()->parent())
        for (engine::Transform* child : parent->children())
            if (child->gameObject()->name() == "ButtonStart")
                if (auto* button = child->gameObject()->GetComponent<engine::Button>()) startButton = button;
    friendsList = GetComponentInChildren<FriendsList>(true);
    if (!friendsList) friendsList = engine::FindObjectOfType<FriendsList>(true);
}

void FriendsGameInvitePlayersController::OnDisable() {
    if (globals && globals->backManager) globals->backManager->UnregisterObject(this);
}

void FriendsGameInvitePlayersController::DefineConnections() {
    UI_HotSeat_Choose_Hill = engine::FindDeepChildObject(gameObject(), kChooserName);
    animator = GetComponent<engine::Animator>();
}

void FriendsGameInvitePlayersController::DisableSelf() {
    // Kept when the panel was opened before the picker had settled.
    if (animator && animator->GetBool("MoveIn")) return;
    gameObject()->SetActive(false);
}

// The MoveIn test keeps the panel active when it was opened again before its move-out ended.
// Unlike DisableSelf, this does nothing without an animator.
void FriendsGameInvitePlayersController::AutoDeactivate() {
    if (animator && !animator->GetBool("MoveIn")) gameObject()->SetActive(false);
}

// Makes one group per region, in id order, and in its grid one card per hill. A missing template
// or grid skips that group or card and the rest is still built; without the content object nothing
// is made.
void FriendsGameInvitePlayersController::createChooseHill() {
    GameObject* content = ChooserContent();
    if (!content) return;
    for (const Region& region : regionsManager->GetSortedRegionsById()) {
        GameObject* group = engine::Instantiate(kGroupTemplate, content->transform());
        if (!group) continue;
        if (auto* heading = group->GetComponentInChildren<engine::Text>(true))
            heading->text = languageController ? languageController->GetLocalizedStringWithNewLineCharacters(region.worldName)
                                               : region.worldName;
        GameObject* grid = engine::FindDeepChildObject(group, "Grid");
        if (!grid) continue;
        for (const Hill& hill : hillsManager->GetHillsSortedByHillPositionInWorld(region.worldName)) {
            std::string id = std::to_string(hill.id);
            // The ids are compared as text, so idToCheck must be written like to_string writes it:
            // "0", not "00".
            if (id == idToCheck) continue;
            GameObject* item = engine::Instantiate(kHillTemplate, grid->transform());
            if (!item) continue;
            item->setName(id);
            if (auto* name = engine::GetComponentFromNamedChild<engine::Text>(item, "HillName")) name->text = CardName(hill.name);
            if (auto* k = engine::GetComponentFromNamedChild<engine::Text>(item, "HillKPoint"))
                k->text = "K " + std::to_string(hill.constructionPoint);
            if (auto* image = item->GetComponent<engine::Image>()) {
                // Cards use the sprite with the suffix "_1" and slots the one with "_2". A card
                // whose sprite is not in the map keeps the template's picture.
                auto it = sprites.find(hill.sprite + "_1");
                if (it != sprites.end()) image->sprite = it->second;
            }
            if (auto* button = item->GetComponent<engine::Button>()) {
                engine::Ref<FriendsGameInvitePlayersController> self = this;
                // The id is captured by value, so each button keeps its own after the loop has
                // moved on.
                button->SetOnlyListener([self, id] {
                    if (self) self->onClickHill(id);
                });
            }
        }
    }
    StartCoroutine(delayDisableContentSizeFitter(content));
}

GameObject* FriendsGameInvitePlayersController::SlotObject(int slot) const {
    // Slots count from 0, so slot 3 is the object "UI_Hill_Miniature_FB_3". The result is null
    // when the panel has no such object, and callers check for that.
    return engine::FindDeepChildObject(gameObject(), kSlotPrefix + std::to_string(slot));
}

// Works on slotId, which must be set before the call. The id is resolved to a hill first, so text
// that is no number or an unknown id changes nothing. With slotId 2 and id "14", choosedHills[2]
// becomes "14", replacing an earlier choice for that slot.
void FriendsGameInvitePlayersController::ChooseHill(const std::string& id) {
    auto number = engine::Culture::ParseInt(id);
    const Hill* hill = number ? hillsManager->GetHill(static_cast<int>(*number)) : nullptr;
    if (!hill) {
        engine::Debug::LogError("Friends game: no hill with id \"" + id + "\"; slot " + std::to_string(slotId) + " stays as it was");
        return;
    }
    choosedHills[slotId] = id;
    // One hill is enough to be ready. The flag must be set before CheckStartButton, which reads it
    // through AreHillsReady.
    hillsReady = true;
    if (friendsList) friendsList->CheckStartButton();
    if (ChooserShown()) hideChooseHillPanel();
    GameObject* slot = SlotObject(slotId);
    // The choice is already stored at this point; a missing slot object only means that there is
    // nothing to draw.
    if (!slot) return;
    if (GameObject* image = engine::FindDeepChildObject(slot, "Image")) {
        if (auto* picture = image->GetComponent<engine::Image>()) {
            // A hill without its picture draws the placeholder (the library logs it once).
            auto it = sprites.find(hill->sprite + "_2");
            picture->sprite = it != sprites.end() ? it->second : engine::SpriteLibrary::Load("Rivalry/" + hill->sprite + "_2");
        }
        if (auto* name = engine::GetComponentFromNamedChild<engine::Text>(image, "HillName")) name->text = CardName(hill->name);
        if (auto* k = engine::GetComponentFromNamedChild<engine::Text>(image, "HillKPoint"))
            k->text = "K " + std::to_string(hill->constructionPoint);
    }
    if (auto* slotAnimator = AnimatorOf(slot)) slotAnimator->SetTrigger("FadeIn");
}

void FriendsGameInvitePlayersController::onClickDeleteButton(int slot) {
    engine::Debug::Log("delete slot_id:" + std::to_string(slot));
    // Erasing a slot that holds no hill is harmless. With hills in slots 0 and 2, deleting slot 2
    // leaves the start button as it is; deleting slot 0 as well turns it off.
    choosedHills.erase(slot);
    if (choosedHills.empty()) {
        if (startButton) startButton->interactable = false;
        hillsReady = false;
    }
    if (auto* slotAnimator = AnimatorOf(SlotObject(slot))) {
        // A FadeIn still waiting in the animator would otherwise play after the hill is gone.
        slotAnimator->ResetTrigger("FadeIn");
        slotAnimator->SetTrigger("FadeOut");
    }
    PlayButtonSound();
}

// Clears the data only. The slots keep their pictures until ShowEmptySlots redraws them.
void FriendsGameInvitePlayersController::ClearHillsList() {
    choosedHills.clear();
    hillsReady = false;
}

void FriendsGameInvitePlayersController::ShowEmptySlots() {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (choosedHills.count(slot)) continue;
        GameObject* o = SlotObject(slot);
        if (!o) continue;
        if (auto* slotAnimator = AnimatorOf(o)) {
            // Leftover triggers are cleared before the jump to the Empty state, since a pending
            // one could lead straight out of it again.
            slotAnimator->ResetTrigger("FadeIn");
            slotAnimator->ResetTrigger("FadeOut");
            slotAnimator->Play("Empty");
        }
        if (GameObject* image = engine::FindDeepChildObject(o, "Image")) {
            // The objects are also set by hand: picture hidden and back at full scale, delete
            // cross hidden, plus sign shown. This does not rely on the animator, which a slot may
            // lack.
            image->SetActive(false);
            image->transform()->setLocalScale({1, 1, 1});
        }
        if (GameObject* cross = engine::FindDeepChildObject(o, "DeleteButton")) cross->SetActive(false);
        if (GameObject* plus = engine::FindDeepChildObject(o, "Plus")) plus->SetActive(true);
    }
}

void FriendsGameInvitePlayersController::onClickBack() {
    // The action may be unset, in which case only the back-key entry is removed.
    if (cancelAction) cancelAction();
    if (globals && globals->backManager) globals->backManager->UnregisterObject(this);
}
