/*
 * Builds the chest slots panel in code and offers templates for the three chest pictures that
 * stand on it. BuildPanel sets five slots in a row on a log; BuildSlot gives each its frame,
 * shadow, spawn point, label and arrow, then attaches the component that runs it. The object names
 * are the link to that component, which finds its parts by name, so a rename here has to be made
 * there too. Register has to run before a slot places a chest, because slots instantiate the
 * pictures by the same folder and template names.
 */
#include "core/ui/UiWidgets.h"
#include "economy/slots/LootBoxSlot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"

namespace {
using engine::GameObject;
namespace ui = UiWidgets;

// Texts start empty and let touches through to the slot; LootBoxSlot::Label fills them once the
// chest's state is known.
engine::Text* SlotText(GameObject* parent, const char* name, engine::Vector2 at, engine::Vector2 size, int fontSize) {
    GameObject* o = ui::Child(name, parent, at, size);
    engine::Text* t = ui::Label(o, "", fontSize, ui::kSnow, true, engine::TextAnchor::MiddleCenter, 12);
    t->raycastTarget = false;
    return t;
}

// A chest picture standing on its spawn point: its static glow, the light that pulses when ready,
// the chest itself.
GameObject* BuildChest(engine::Transform* parent, LootBoxType type, const char* name, const char* sprite, engine::Color glow) {
    GameObject* root = GameObject::CreateUI(name, parent);
    root->rectTransform()->sizeDelta = {170, 144};
    root->AddComponent<engine::CanvasGroup>();
    // The dynamic light starts at alpha 0 and stays unseen until LootBoxSlot::ArrowTween drives it
    // for a ready chest; the static glow keeps its 0.55. ChestOnSlot looks both up by these names.
    for (auto [child, picture, size, alpha] :
         {std::tuple{"StaticLight", "LootBoxes/shine", 230.0f, 0.55f}, std::tuple{"DynamicLight", "LootBoxes/Opening/flash", 260.0f, 0.0f}}) {
        GameObject* light = ui::Child(child, root, {0, 10}, {size, size});
        auto* image = light->AddComponent<engine::Image>();
        image->sprite = engine::SpriteLibrary::Load(picture);
        image->color = ui::WithAlpha(glow, alpha);
        image->raycastTarget = false;
    }
    GameObject* chest = ui::Stretched("Picture", root);
    ui::Emblem(chest, sprite);
    root->AddComponent<ChestOnSlot>()->lootBoxType = type;
    return root;
}

void BuildSlot(GameObject* row, int id, float x) {
    GameObject* slot = ui::Child("Slot_" + std::to_string(id), row, {x, 0}, {224, 330});
    // The whole slot takes the touches.
    slot->AddComponent<engine::Image>()->color = engine::Color::clear();
    // Slot 0 is the VIP one: it has a gold frame, and a lock in place of its shadow and spawn
    // point until VipLootBoxSlot swaps them.
    bool vip = id == 0;
    ui::Picture(ui::Child("Frame", slot, {0, 40}, {214, 250}), ui::kRounded,
                vip ? ui::WithAlpha(ui::kGold, 0.28f) : ui::WithAlpha(ui::kSnow, 0.16f), true)
        ->raycastTarget = false;
    GameObject* shadow = ui::Child("Shadow", slot, {0, -104}, {190, 36});
    ui::Picture(shadow, "LootBoxes/Opening/shadow", engine::Color::white())->raycastTarget = false;
    GameObject* spawn = ui::Child("SpawnPoint", slot, {0, -30}, {0, 0});
    GameObject* label = ui::Child("Label", slot, {0, -160}, {204, 78});
    label->AddComponent<engine::Image>()->raycastTarget = false;
    label->AddComponent<engine::CanvasGroup>();
    SlotText(label, "UpperText", {0, 15}, {190, 30}, 22);
    SlotText(label, "LowerText_Full", {0, -15}, {190, 30}, 24);
    // The full and half texts share one line of the label and are shown in turn: full is centred,
    // half sits 18 to the right to make room for the coin beside a price.
    SlotText(label, "LowerText_Half", {18, -15}, {130, 30}, 24);
    ui::Icon("LowerCoinIcon", label, {-52, -15}, engine::SpriteLibrary::Load("coin_new"))->rectTransform()->sizeDelta = {28, 28};
    label->SetActive(false);
    GameObject* arrowObject = ui::Child("Arrow", slot, {0, 112}, {48, 56});
    ui::Picture(arrowObject, "LootBoxes/slot_arrow", engine::Color::white())->raycastTarget = false;
    arrowObject->SetActive(false);
    if (vip) {
        GameObject* plate = ui::Child("VipLabel", slot, {0, 150}, {110, 40});
        ui::Picture(plate, "LootBoxes/slot_vip_plate", engine::Color::white());
        ui::Label(plate, "VIP", 24, ui::kInk, true);
        ui::Picture(ui::Child("LockShadow", slot, {0, -40}, {120, 30}), "LootBoxes/Opening/shadow", engine::Color::white());
        ui::Emblem(ui::Child("Lock", slot, {0, -10}, {70, 84}), "LootBoxes/Opening/crate3_lock");
        shadow->SetActive(false);
        spawn->SetActive(false);
        slot->AddComponent<VipLootBoxSlot>();
    } else {
        // slotId is set after AddComponent, so LootBoxSlot::Awake must not count on it.
        slot->AddComponent<LootBoxSlot>()->slotId = id;
    }
}
}  // namespace

void ChestSlots::Register() {
    ui::OfferTemplate(std::string(LootBoxSlot::kChestFolder) + "CommonChest", [](engine::Transform* p) {
        return BuildChest(p, LootBoxType::COMMON, "CommonChest", "chest_1", ui::Hex(0xffe0b0));
    });
    ui::OfferTemplate(std::string(LootBoxSlot::kChestFolder) + "EpicChest", [](engine::Transform* p) {
        return BuildChest(p, LootBoxType::EPIC, "EpicChest", "chest_2", ui::Hex(0xd9b8ff));
    });
    ui::OfferTemplate(std::string(LootBoxSlot::kChestFolder) + "LegendaryChest", [](engine::Transform* p) {
        return BuildChest(p, LootBoxType::LEGENDARY, "LegendaryChest", "chest_3", ui::Hex(0xffe27a));
    });
}

void ChestSlots::BuildPanel(GameObject* panel) {
    GameObject* log = ui::Child("Log", panel, {0, -150}, {1220, 110});
    ui::Picture(log, "LootBoxes/slots_log", engine::Color::white())->raycastTarget = false;
    GameObject* row = ui::Child("Slots", panel, {0, 0}, {1220, 340});
    // Slots are 224 wide with centres 244 apart, which leaves gaps of 20: x runs -488, -244, 0,
    // 244, 488, so the row is centred on the panel.
    for (int i = 0; i < 5; ++i) BuildSlot(row, i, -488.0f + 244.0f * static_cast<float>(i));
    // Added after the slots, because its Awake collects them by the names Slot_0 to Slot_4.
    panel->AddComponent<ChestEquipmentController>();
}
