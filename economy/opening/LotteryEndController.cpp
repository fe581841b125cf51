/*
 * Builds and runs the panel that reveals one chest prize. Register stores BuildPanel as a
 * template; on the finished panel, Awake finds the named children, takes the first result from the
 * manager's lootBoxToOpen and dresses the panel by prize type, and Start plays the sound and the
 * entrance. For a skin that is not granted, a second component on the same object later fades the
 * prize text out and the coin amount in. Both components reach the panel's parts by child name,
 * and a part that is not found is silently left out. OK then goes by what is left in the queue.
 */
#include "economy/opening/LotteryEndController.h"

#include "character/SkinsManager.h"
#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/ui/LoadingCanvasController.h"
#include "core/ui/UiWidgets.h"
#include "economy/ChestSounds.h"
#include "economy/LootBoxesManager.h"
#include "economy/opening/RevealParticles.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/ColorUtility.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace {
using engine::GameObject;
using engine::Ref;
namespace ui = UiWidgets;

// Shared height of the stripe, the prize picture, its artwork and both shine origins, which have
// to stay lined up.
constexpr float kPrizeY = 70;

// Turns 0 to 255 channels into 0 to 1: the 54 (hex 36) in "#0036ACFF" becomes about 0.21. Text
// that cannot be parsed gives white instead of an error.
engine::Color Parse(const char* html) {
    auto c = engine::ColorUtility::TryParseHtmlString(html);
    if (!c) return engine::Color::white();
    return {c->r / 255.0f, c->g / 255.0f, c->b / 255.0f, c->a / 255.0f};
}

std::shared_ptr<engine::Sprite> Load(const std::string& name) {
    // Names come from the catalogue: only inside the sprite folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return nullptr;
    return engine::SpriteLibrary::TryLoad(name);
}

// Null when either the child or the component on it is missing, so callers need a single test.
template <class T>
T* Find(GameObject* root, const char* name) {
    GameObject* o = engine::FindDeepChildObject(root, name);
    return o ? o->GetComponent<T>() : nullptr;
}

// Compares the underlying numbers, both ends included. It works only while the kinds of a group,
// such as CONST_FOOT to CONST_SET, stay next to each other in the enum.
bool Between(ItemType t, ItemType from, ItemType to) {
    return static_cast<int>(t) >= static_cast<int>(from) && static_cast<int>(t) <= static_cast<int>(to);
}

// The part of the catalogue a skin type names.
std::optional<SkinParts> PartOf(ItemType t) {
    switch (t) {
        case ItemType::CONST_FOOT:
        case ItemType::RANDOM_ELITE_FOOT: return SkinParts::FOOT;
        case ItemType::CONST_TRAIL:
        case ItemType::RANDOM_ELITE_TRAIL: return SkinParts::TRAIL;
        case ItemType::CONST_TORSO:
        case ItemType::RANDOM_ELITE_TORSO: return SkinParts::TORSO;
        case ItemType::CONST_HELMET:
        case ItemType::RANDOM_ELITE_HELMET: return SkinParts::HELMET;
        default: return std::nullopt;
    }
}

// id is the catalogue id of the part or set that t names. A missing manager, a missing skin and an
// unusable image name all end as null.
std::shared_ptr<engine::Sprite> ShopImage(ItemType t, int id) {
    const SkinsManager* skins = SkinsManager::instance();
    if (!skins) return nullptr;
    auto gender = Globals::GENDER::MALE;
    if (const UserPreferences* holder = UserPreferences::FindHolder())
        gender = static_cast<Globals::GENDER>(holder->playerData.playerGender);
    // Sets are handled first because PartOf knows only the four single parts.
    if (t == ItemType::CONST_SET || t == ItemType::RANDOM_ELITE_SET) {
        const SetSkin* set = skins->GetSetSkin(id);
        return set ? Load(set->shopImage) : nullptr;
    }
    switch (PartOf(t).value_or(SkinParts::HELMET)) {
        case SkinParts::FOOT: {
            const auto* s = skins->GetFootSkin(id);
            return s ? Load(s->shopImage) : nullptr;
        }
        case SkinParts::TRAIL: {
            const auto* s = skins->GetTrailSkin(id);
            return s ? Load(s->shopImage) : nullptr;
        }
        case SkinParts::TORSO: {
            const auto* s = skins->GetTorsoSkin(id);
            return s ? Load(s->shopImage) : nullptr;
        }
        case SkinParts::HELMET: {
            const auto* s = skins->GetHelmetSkin(id);
            return s ? Load(s->GetShopImage(gender)) : nullptr;
        }
    }
    return nullptr;
}

engine::Text* TextAt(GameObject* parent, const char* name, engine::Vector2 at, engine::Vector2 size, int fontSize,
                     engine::Color color, bool bold) {
    GameObject* o = ui::Child(name, parent, at, size);
    engine::Text* text = ui::Label(o, "", fontSize, color, bold, engine::TextAnchor::MiddleCenter, 16);
    text->raycastTarget = false;
    return text;
}

// Only builds objects and gives them the look of a common prize; the controller overwrites it per
// prize. The child names are the link to DefineConnections and to the shine and coin lookups, so
// change them in both places.
GameObject* BuildPanel(engine::Transform* parent) {
    GameObject* root = ui::ScreenCanvas("LotteryEndCanvas", parent, 50);
    ui::Dimmer(root, "Backdrop", ui::Hex(0x0b1a2e, 0.84f));
    // The stripe bar across the screen behind the prize, with its lighter diagonal stripes.
    GameObject* stripe = ui::Child("Stripe", root, {0, kPrizeY}, {1600, 300});
    auto* bar = stripe->AddComponent<engine::Image>();
    bar->sprite = nullptr;
    bar->color = Parse("#0036ACFF");
    bar->raycastTarget = false;
    GameObject* lighter = ui::Stretched("LighterStripes", stripe);
    auto* stripes = lighter->AddComponent<engine::Image>();
    stripes->sprite = engine::SpriteLibrary::Load("LootBoxes/lighter_stripes");
    stripes->color = Parse("#0146BBFF");
    stripes->raycastTarget = false;
    // The bar is 300 high, so its half height is 150; an edge 4 thick centred at 152 covers 150 to
    // 154 and sits just outside it.
    for (float y : {152.0f, -152.0f}) {
        engine::Image* edge = ui::Box(stripe->transform(), y > 0 ? "EdgeTop" : "EdgeBottom", ui::WithAlpha(ui::kWhite, 0.35f), nullptr);
        ui::Place(edge->gameObject(), {0.5f, 0.5f}, {0, y}, {1600, 4});
    }

    ui::Child("ShineParticlesOrigin", root, {0, kPrizeY}, {0, 0});
    ui::Child("DynamicShineOrigin", root, {0, kPrizeY}, {0, 0});
    GameObject* background = ui::Child("ItemBackground", root, {0, kPrizeY}, {520, 340});
    auto* art = background->AddComponent<engine::Image>();
    art->sprite = engine::SpriteLibrary::Load("artwork_chest_lottery_end_common");
    art->raycastTarget = false;
    GameObject* picture = ui::Child("ItemImage", root, {0, kPrizeY}, {120, 120});
    auto* image = picture->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    // Hidden until ShowPicture turns it on. Money and diamonds do not call that, since they show
    // only the background artwork.
    picture->SetActive(false);

    GameObject* words = ui::Child("Words", root, {0, -170}, {1000, 120});
    TextAt(words, "Item_Text", {0, 0}, {1000, 64}, 46, ui::kWhite, true);
    TextAt(words, "Item_SecondText", {0, -46}, {1000, 44}, 30, ui::kGold, true);

    // The coins given for a skin already owned: its wording over the amount, hidden until needed.
    GameObject* alternative = ui::Child("AlternativePrize", root, {0, -140}, {700, 110});
    // Both transparent and inactive: the animation component activates it in its Awake, and the
    // zero alpha keeps it unseen until its fade begins.
    alternative->AddComponent<engine::CanvasGroup>()->alpha = 0;
    TextAt(alternative, "AlternativePrize_Duplicate", {0, 28}, {700, 44}, 30, ui::kSnow, true)->text =
        ui::Text("LotteryEnd_Duplicate");
    GameObject* value = ui::Child("AlternativePrizeRow", alternative, {0, -24}, {320, 56});
    ui::Icon("Coin", value, {-100, 0}, engine::SpriteLibrary::Load("coin_new"))->rectTransform()->sizeDelta = {52, 52};
    TextAt(value, "AlternativePrize_Value", {50, 0}, {200, 56}, 46, ui::kGold, true)->alignment =
        engine::TextAnchor::MiddleLeft;
    alternative->SetActive(false);

    // Added after the children it finds by name, and before the button, whose click needs it.
    auto* controller = root->AddComponent<LotteryEndController>();
    Ref<LotteryEndController> self = controller;
    ui::Button("OK_Button", root, {0, -290}, {280, 80}, ui::kAccent, ui::Text("LotteryEnd_OK"), ui::kSnow, [self] {
        if (self) self->OnClickOK();
    });
    return root;
}

}  // namespace

// Has to run before the panel is instantiated. RevealParticles is registered along with it because
// the prize setup instantiates its templates by path.
void LotteryEndController::Register() {
    RevealParticles::Register();
    engine::Engine::RegisterTemplate(kTemplate, BuildPanel);
}

void LotteryEndController::Awake() {
    goldSparkles = RevealParticles::TemplatePath("Gold", "Sparkles");
    greenSparkles = RevealParticles::TemplatePath("Green", "Sparkles");
    blueSparkles = RevealParticles::TemplatePath("Blue", "Sparkles");
    violetSparkles = RevealParticles::TemplatePath("Violet", "Sparkles");
    goldShine = RevealParticles::TemplatePath("Gold", "Shine");
    greenShine = RevealParticles::TemplatePath("Green", "Shine");
    blueShine = RevealParticles::TemplatePath("Blue", "Shine");
    violetShine = RevealParticles::TemplatePath("Violet", "Shine");
    goldDynamicShine = RevealParticles::TemplatePath("Gold", "DynamicShine");
    greenDynamicShine = RevealParticles::TemplatePath("Green", "DynamicShine");
    blueDynamicShine = RevealParticles::TemplatePath("Blue", "DynamicShine");
    violetDynamicShine = RevealParticles::TemplatePath("Violet", "DynamicShine");
    DefineConnections();
    InitializeColors();
    LoadSpritesFromResources();
    // Has to come last: it dresses the panel at once and uses the particle paths, child
    // references, colours and sprites set above it. Called earlier, it would find null references
    // and skip them.
    GetPrize();
}

void LotteryEndController::Start() {
    // The chest sounds are added before "chest_end_lottery" is played by name. Without an
    // AudioController in the scene the panel appears without sound.
    ChestSounds::AddToService();
    if (auto* audio = engine::FindObjectOfType<AudioController>()) audio->Play("chest_end_lottery", nullptr, true, false);
    StartCoroutine(Settle());
}

// The panel's own timing: the static shine at once, the dynamic one when the panel has popped in.
engine::Routine LotteryEndController::Settle() {
    StartShineParticles();
    if (GameObject* art = itemBackground ? itemBackground->gameObject() : nullptr) {
        art->transform()->setLocalScale({0.6f, 0.6f, 1});
        engine::Tweens::ScaleTo(art, {1, 1, 1}, 0.35f).setEase(engine::Ease::easeOutBack);
    }
    // Same length as the scale tween, which does not hold up the routine; change both together so
    // the dynamic shine still starts when the artwork is at full size.
    co_await engine::WaitForSeconds{0.35f};
    StartDynamicParticles();
}

// A child that is not found leaves its reference null, and the code that uses it tests for that,
// so the panel still works with parts missing.
void LotteryEndController::DefineConnections() {
    GameObject* root = gameObject();
    stripeBarImage = Find<engine::Image>(root, "Stripe");
    stripesImage = Find<engine::Image>(root, "LighterStripes");
    itemBackground = Find<engine::Image>(root, "ItemBackground");
    itemText = Find<engine::Text>(root, "Item_Text");
    itemSecondText = Find<engine::Text>(root, "Item_SecondText");
    GameObject* picture = engine::FindDeepChildObject(root, "ItemImage");
    itemImage = picture ? picture->GetComponent<engine::Image>() : nullptr;
    lootBoxesManager = LootBoxesManager::instance();
    loadingCanvasController = engine::FindObjectOfType<LoadingCanvasController>(true);
}

// One bar colour and one lighter stripe colour per theme. The blue pair repeats the values in
// BuildPanel, so a common prize keeps the stripe colours of the untouched template.
void LotteryEndController::InitializeColors() {
    orangeColor = Parse("#DB6106FF");
    stripesOrangeColor = Parse("#E17202FF");
    blueColor = Parse("#0036ACFF");
    stripesBlueColor = Parse("#0146BBFF");
    greenColor = Parse("#009241FF");
    stripesGreenColor = Parse("#029F42FF");
    purpleColor = Parse("#8B13C7FF");
    stripesPurpleColor = Parse("#9B19CEFF");
}

void LotteryEndController::LoadSpritesFromResources() {
    moneySprite = engine::SpriteLibrary::TryLoad("artwork_chest_lottery_end_coins");
    gemsSprite = engine::SpriteLibrary::TryLoad("artwork_chest_lottery_end_gems");
    normalItemSprite = engine::SpriteLibrary::TryLoad("artwork_chest_lottery_end_common");
    legendaryItemSprite = engine::SpriteLibrary::TryLoad("artwork_chest_lottery_end_elite");
}

void LotteryEndController::GetPrize() {
    LootBoxesManager* manager = lootBoxesManager.get();
    // With no result the template look stays and OK still leads on, because OnClickOK handles an
    // empty queue.
    if (!manager || manager->lootBoxToOpen.empty()) {
        engine::Debug::LogError("LotteryEndController: no opening result to show");
        return;
    }
    // Copied before the erase, after which a reference would point to another element or to none.
    // Taking the result out also matters for OnClickOK, which looks at what remains.
    LootBoxOpenStatus status = manager->lootBoxToOpen.front();
    manager->lootBoxToOpen.erase(manager->lootBoxToOpen.begin());
    AdjustPanelToItemType(status);
}

void LotteryEndController::AdjustPanelToItemType(const LootBoxOpenStatus& status) {
    if (!status.item) {
        engine::Debug::LogError("LotteryEndController: an opening result without a prize");
        return;
    }
    const ItemInfo& item = *status.item;
    // Only an explicit false means the skin was not granted; an unset grantItem is treated like a
    // granted one. The prize itself is still shown in full, and the coins replace its text later.
    if (status.grantItem.has_value() && !*status.grantItem) {
        // The setters called next need the references that the component's Awake fills; without
        // them they do nothing.
        auto* duplicate = gameObject()->AddComponent<LotteryEndAlternativePrizeAnimation>();
        if (Between(item.itemType, ItemType::RANDOM_ELITE_FOOT, ItemType::RANDOM_ELITE_SET))
            duplicate->SetDuplicateTextColor(false);
        duplicate->SetAlternativePrizeValue(item.alternativePrize);
    }
    ItemType t = item.itemType;
    if (t == ItemType::MONEY)
        SetItemTypeMoney(item.value);
    else if (t == ItemType::DIAMONDS)
        SetItemTypeDiamonds(item.value);
    else if (Between(t, ItemType::CONST_FOOT, ItemType::CONST_SET))
        SetItemTypeCommonItem(status);
    else if (Between(t, ItemType::RANDOM_ELITE_FOOT, ItemType::RANDOM_ELITE_SET))
        SetItemTypeEliteItem(status);
    else if (Between(t, ItemType::CARD_FOOT, ItemType::CARD_SET))
        SetItemTypeEliteCard(status);
    // Any other type keeps the template's look.
    if (itemBackground && itemBackground->sprite) itemBackground->SetNativeSize();
}

void LotteryEndController::Stripes(engine::Color bar, engine::Color stripes) {
    if (stripeBarImage) stripeBarImage->color = bar;
    if (stripesImage) stripesImage->color = stripes;
}

void LotteryEndController::Background(const std::shared_ptr<engine::Sprite>& sprite) {
    if (itemBackground) itemBackground->sprite = sprite;
}

// The sprite is set before SetNativeSize, which reads its size, and the scale then multiplies that
// size. Cards pass scaled as false and keep their native size and place.
void LotteryEndController::ShowPicture(const std::shared_ptr<engine::Sprite>& sprite, ItemType itemType, bool scaled) {
    engine::Image* image = itemImage.get();
    if (!image) return;
    image->gameObject()->SetActive(true);
    image->sprite = sprite;
    if (sprite) image->SetNativeSize();
    if (scaled) {
        image->transform()->setLocalScale(GetItemSpriteScale(itemType));
        CheckIfSpriteNeedsToAdjust(itemType, image);
    }
}

// Sets no picture, because the coin artwork in the background shows the prize. The text joins
// number and word, so 1 takes the One form and 250 the Many form.
void LotteryEndController::SetItemTypeMoney(int value) {
    Stripes(orangeColor, stripesOrangeColor);
    Background(moneySprite);
    if (itemText) itemText->text = std::to_string(value) + " " + GetMoneySuffix(value);
    LoadSparklesParticles(goldSparkles);
    LoadStaticShineParticles(goldShine);
    LoadDynamicShineParticles(goldDynamicShine);
}

void LotteryEndController::SetItemTypeDiamonds(int value) {
    Stripes(greenColor, stripesGreenColor);
    Background(gemsSprite);
    if (itemText) itemText->text = std::to_string(value) + " " + GetDiamondsSuffix(value);
    LoadSparklesParticles(greenSparkles);
    LoadStaticShineParticles(greenShine);
    LoadDynamicShineParticles(greenDynamicShine);
}

// status.item must be set, which AdjustPanelToItemType has checked; it is dereferenced here
// untested. For these types item.value is the skin id.
void LotteryEndController::SetItemTypeCommonItem(const LootBoxOpenStatus& status) {
    Stripes(blueColor, stripesBlueColor);
    Background(normalItemSprite);
    if (itemText) itemText->text = GetCommonItemText(status.item->itemType);
    ShowPicture(GetCommonItemSprite(*status.item), status.item->itemType, true);
    LoadSparklesParticles(blueSparkles);
    LoadStaticShineParticles(blueShine);
    LoadDynamicShineParticles(blueDynamicShine);
}

// The skin of a random elite prize comes from status.skinId, not from item.value. Without an id
// the log says none, the set name is empty and the sprite is null.
void LotteryEndController::SetItemTypeEliteItem(const LootBoxOpenStatus& status) {
    Stripes(purpleColor, stripesPurpleColor);
    Background(legendaryItemSprite);
    SetItemTextInTwoRows();
    if (itemText) itemText->text = GetEliteItemText(status.item->itemType);
    engine::Debug::Log("LotteryEndController: elite skin " +
                       (status.skinId ? std::to_string(*status.skinId) : std::string("none")));
    if (itemSecondText) itemSecondText->text = EliteSetName(status);
    ShowPicture(GetEliteItemSprite(status), status.item->itemType, true);
    LoadSparklesParticles(violetSparkles);
    LoadStaticShineParticles(violetShine);
    LoadDynamicShineParticles(violetDynamicShine);
}

// Cards use the elite theme but one row of text, and item.value is a number of cards here, not an
// id.
void LotteryEndController::SetItemTypeEliteCard(const LootBoxOpenStatus& status) {
    Stripes(purpleColor, stripesPurpleColor);
    Background(legendaryItemSprite);
    if (itemText) itemText->text = GetEliteCardText(*status.item);
    ShowPicture(GetEliteCardSprite(status.item->itemType), status.item->itemType, false);
    LoadSparklesParticles(violetSparkles);
    LoadStaticShineParticles(violetShine);
    LoadDynamicShineParticles(violetDynamicShine);
}

// Picks the word form by number: 1 gives One, 2 to 4 Few, 5 and up Many. GetDiamondsSuffix and
// GetEliteCardText split at the same points.
std::string LotteryEndController::GetMoneySuffix(int money) {
    if (money == 1) return ui::Text("LootBoxDrop_Money_One");
    if (money > 4) return ui::Text("LootBoxDrop_Money_Many");
    return ui::Text("LootBoxDrop_Money_Few");
}

std::string LotteryEndController::GetDiamondsSuffix(int diamonds) {
    if (diamonds == 1) return ui::Text("LootBoxDrop_Diamonds_One");
    if (diamonds > 4) return ui::Text("LootBoxDrop_Diamonds_Many");
    return ui::Text("LootBoxDrop_Diamonds_Few");
}

std::string LotteryEndController::GetCommonItemText(ItemType itemType) {
    switch (itemType) {
        case ItemType::CONST_FOOT: return ui::Text("LootBoxDrop_CommonSkis");
        case ItemType::CONST_TRAIL: return ui::Text("LootBoxDrop_CommonTrail");
        case ItemType::CONST_TORSO: return ui::Text("LootBoxDrop_CommonSkiSuit");
        case ItemType::CONST_HELMET: return ui::Text("LootBoxDrop_CommonHelmet");
        case ItemType::CONST_SET: return ui::Text("LootBoxDrop_CommonSet");
        default: return "";
    }
}

std::string LotteryEndController::GetEliteItemText(ItemType itemType) {
    switch (itemType) {
        case ItemType::RANDOM_ELITE_FOOT: return ui::Text("LootBoxDrop_EliteSkis");
        case ItemType::RANDOM_ELITE_TRAIL: return ui::Text("LootBoxDrop_EliteTrail");
        case ItemType::RANDOM_ELITE_TORSO: return ui::Text("LootBoxDrop_EliteSkiSuit");
        case ItemType::RANDOM_ELITE_HELMET: return ui::Text("LootBoxDrop_EliteHelmet");
        case ItemType::RANDOM_ELITE_SET: return ui::Text("LootBoxDrop_EliteSet");
        default: return "";
    }
}

std::string LotteryEndController::GetEliteCardText(const ItemInfo& item) {
    std::string amount = item.value == 1   ? ui::Text("LootBoxDrop_Card_One")
                         : item.value <= 4 ? ui::Text("LootBoxDrop_Card_Few")
                                           : ui::Text("LootBoxDrop_Card_Many");
    std::string part;
    switch (item.itemType) {
        case ItemType::CARD_FOOT: part = ui::Text("LootBoxDrop_Card_Skis"); break;
        case ItemType::CARD_TRAIL: part = ui::Text("LootBoxDrop_Card_Trail"); break;
        case ItemType::CARD_TORSO: part = ui::Text("LootBoxDrop_Card_SkiSuit"); break;
        case ItemType::CARD_HELMET: part = ui::Text("LootBoxDrop_Card_Helmet"); break;
        case ItemType::CARD_SET: part = ui::Text("LootBoxDrop_Card_Set"); break;
        default: break;
    }
    return std::to_string(item.value) + " " + amount + " " + part;
}

std::shared_ptr<engine::Sprite> LotteryEndController::GetCommonItemSprite(const ItemInfo& item) const {
    return ShopImage(item.itemType, item.value);
}

std::shared_ptr<engine::Sprite> LotteryEndController::GetEliteItemSprite(const LootBoxOpenStatus& status) const {
    if (!status.item || !status.skinId) return nullptr;
    return ShopImage(status.item->itemType, *status.skinId);
}

std::shared_ptr<engine::Sprite> LotteryEndController::GetEliteCardSprite(ItemType itemType) {
    switch (itemType) {
        case ItemType::CARD_FOOT: return Load("Cards/card_skis");
        case ItemType::CARD_TRAIL: return Load("Cards/card_tracer");
        case ItemType::CARD_TORSO: return Load("Cards/card_overalls");
        case ItemType::CARD_HELMET: return Load("Cards/card_helmet");
        case ItemType::CARD_SET: return Load("Cards/card_set");
        default: return nullptr;
    }
}

// The factors apply to the native size, so a picture 100 wide becomes 181, or 161 for a helmet.
// The negative x mirrors the skis picture.
engine::Vector3 LotteryEndController::GetItemSpriteScale(ItemType itemType) {
    switch (itemType) {
        case ItemType::CONST_FOOT:
        case ItemType::RANDOM_ELITE_FOOT: return {-1.81f, 1.81f, 1};
        case ItemType::CONST_HELMET:
        case ItemType::RANDOM_ELITE_HELMET: return {1.61f, 1.61f, 1};
        default: return {1.81f, 1.81f, 1};
    }
}

// Sets alone are raised. The raise is added to the current position, so a second ShowPicture on
// the same panel would lift it again.
void LotteryEndController::CheckIfSpriteNeedsToAdjust(ItemType itemType, engine::Image* image) {
    if (!image || (itemType != ItemType::CONST_SET && itemType != ItemType::RANDOM_ELITE_SET)) return;
    image->gameObject()->rectTransform()->anchoredPosition.y += kSetRaise;
}

// Makes room for the second row with the set name. The raise is relative too, so call it once per
// panel.
void LotteryEndController::SetItemTextInTwoRows() {
    if (itemText) itemText->gameObject()->rectTransform()->anchoredPosition.y += kTwoRowsRaise;
}

// A trail id is mapped to its set by GetSetForSkinPart, while the id of every other elite type is
// used directly as a set id. The name for skis, suits and helmets therefore depends on the part
// and its set sharing one id.
std::string LotteryEndController::EliteSetName(const LootBoxOpenStatus& status) const {
    const SkinsManager* skins = SkinsManager::instance();
    if (!skins || !status.item || !status.skinId) return "";
    const SetSkin* set = status.item->itemType == ItemType::RANDOM_ELITE_TRAIL
                             ? skins->GetSetForSkinPart(*status.skinId, SkinParts::TRAIL)
                             : skins->GetSetSkin(*status.skinId);
    return set ? set->setNameTranslated : "";
}

void LotteryEndController::LoadSparklesParticles(const std::string& particles) {
    engine::Instantiate(particles, transform());
}

// Placed at the origin child, or at the panel root if that is missing, with its local position
// reset to zero. Stored so that Settle can switch it on.
void LotteryEndController::LoadStaticShineParticles(const std::string& particles) {
    GameObject* origin = engine::FindDeepChildObject(gameObject(), "ShineParticlesOrigin");
    GameObject* shine = engine::Instantiate(particles, origin ? origin->transform() : transform());
    if (!shine) return;
    shine->transform()->setLocalPosition({0, 0, 0});
    shineParticlesSystem = shine;
}

void LotteryEndController::LoadDynamicShineParticles(const std::string& particles) {
    GameObject* origin = engine::FindDeepChildObject(gameObject(), "DynamicShineOrigin");
    GameObject* shine = engine::Instantiate(particles, origin ? origin->transform() : transform());
    if (!shine) return;
    shine->transform()->setLocalPosition({0, 0, 0});
    shine->SetActive(false);
    dynamicShineParticlesSystem = shine;
}

void LotteryEndController::StartShineParticles() {
    if (shineParticlesSystem) shineParticlesSystem->SetActive(true);
}

void LotteryEndController::StartDynamicParticles() {
    if (dynamicShineParticlesSystem) dynamicShineParticlesSystem->SetActive(true);
}

void LotteryEndController::OnClickOK() {
    // A second click could arrive before the scene has changed, so only the first one counts.
    if (okClicked_) return;
    okClicked_ = true;
    LootBoxesManager* manager = lootBoxesManager.get();
    // GetPrize has already removed the shown result, so a queue of one is empty here and leads to
    // the main menu, while a queue of two still has one left and reloads the scene.
    if (!manager || manager->lootBoxToOpen.empty()) {
        if (LoadingCanvasController* curtain = loadingCanvasController.get()) {
            if (auto* canvas = curtain->GetComponent<engine::Canvas>()) canvas->setEnabled(true);
            curtain->StartLoadingCanvasAnimation("MainMenu");
        } else {
            engine::SceneManager::LoadScene("MainMenu");
        }
        return;
    }
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

// ---- the coins for a duplicate

void LotteryEndAlternativePrizeAnimation::Awake() {
    GameObject* root = gameObject();
    itemText = Find<engine::Text>(root, "Item_Text");
    itemSecondText = Find<engine::Text>(root, "Item_SecondText");
    duplicateText = Find<engine::Text>(root, "AlternativePrize_Duplicate");
    alternativePrizeValue = Find<engine::Text>(root, "AlternativePrize_Value");
    eliteDuplicate = Parse(kEliteDuplicate);
    if (GameObject* alternative = engine::FindDeepChildObject(root, "AlternativePrize")) {
        alternativePrize = alternative;
        // Active but still transparent, as the template gave it an alpha of 0.
        alternative->SetActive(true);
        alternativePrizeCanvasGroup = alternative->GetComponent<engine::CanvasGroup>();
    }
    StartCoroutine(HideItemDescription());
}

void LotteryEndAlternativePrizeAnimation::SetDuplicateTextColor(bool isItemCommon) {
    if (!isItemCommon && duplicateText) duplicateText->color = eliteDuplicate;
}

void LotteryEndAlternativePrizeAnimation::SetAlternativePrizeValue(int value) {
    if (alternativePrizeValue) alternativePrizeValue->text = std::to_string(value);
}

engine::Routine LotteryEndAlternativePrizeAnimation::HideItemDescription() {
    co_await engine::WaitForSeconds{kDelay};
    previousTweenValue = 0;
    Ref<LotteryEndAlternativePrizeAnimation> self = this;
    // The routine ends once this tween is started; the next phase hangs on onComplete, so the
    // coins appear only after the prize text is gone. Each callback tests self, as the panel may
    // be destroyed meanwhile.
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, kTweenTime)
        .setEase(engine::Ease::easeInCubic)
        .onUpdate([self](float v) {
            if (self) self->HidingItemDescriptionTween(v);
        })
        .onComplete([self] {
            if (self) self->ShowAlternativePrize();
        });
}

void LotteryEndAlternativePrizeAnimation::ShowAlternativePrize() {
    // The hiding tween left this at 1. Without the reset, the first step from 0 would give a delta
    // of minus kDrop and throw the coin row upwards.
    previousTweenValue = 0;
    Ref<LotteryEndAlternativePrizeAnimation> self = this;
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, kTweenTime)
        .setEase(engine::Ease::easeInOutCubic)
        .onUpdate([self](float v) {
            if (self) self->ShowingAlternativePrizeTween(v);
        });
}

void LotteryEndAlternativePrizeAnimation::HidingItemDescriptionTween(float value) {
    // Moves by the change since the last call, not to an absolute place, so it works from any
    // start, also from an elite text that was raised for two rows. Going from 0.25 to 0.5 drops
    // the text by a quarter of kDrop and leaves alpha at 0.5; the whole tween adds up to one
    // kDrop.
    float delta = (value - previousTweenValue) * kDrop;
    previousTweenValue = value;
    for (engine::Text* text : {itemText.get(), itemSecondText.get()}) {
        if (!text) continue;
        text->gameObject()->rectTransform()->anchoredPosition.y -= delta;
        SetTextAlpha(text, 1 - value);
    }
}

void LotteryEndAlternativePrizeAnimation::ShowingAlternativePrizeTween(float value) {
    float delta = (value - previousTweenValue) * kDrop;
    previousTweenValue = value;
    // The row also sinks by kDrop in all, so it comes to rest that far below the place BuildPanel
    // gave it.
    if (GameObject* alternative = alternativePrize.get()) alternative->rectTransform()->anchoredPosition.y -= delta;
    if (alternativePrizeCanvasGroup) alternativePrizeCanvasGroup->alpha = value;
}

void LotteryEndAlternativePrizeAnimation::SetTextAlpha(engine::Text* text, float alpha) {
    if (text) text->color.a = alpha;
}
