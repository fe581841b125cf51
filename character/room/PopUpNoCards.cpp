/*
 * Builds the pop-up in code and runs it from its first fade to its removal. CreateInstance refuses
 * a second pop-up, registers the template if it is not there yet, instantiates it and passes the
 * card type and the shortfall to Init. Build lays out the named children and Awake finds them
 * again by those names, so a rename has to be made in both. Init fills in the texts and the
 * picture and starts the fade in; the close buttons start the fade out, and one completion handler
 * ends both fades.
 */
#include "character/room/PopUpNoCards.h"

#include <string>

#include "core/texts/LanguageController.h"
#include "core/ui/TransformDeepChildExtension.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
using namespace UiWidgets;
using engine::GameObject;

struct CardLook {
    ItemType type;
    const char* textId;
    const char* picture;
};
// Init looks up the row of the card type here. The pictures are bare names that get kCardsFolder
// put in front when loaded. A type without a row keeps what Build put on the card: the set picture
// and an empty kind.
constexpr CardLook kCards[] = {
    {ItemType::CARD_FOOT, "ShopPopUpNoCards_CardTypeFoot", "card_skis_big"},
    {ItemType::CARD_TRAIL, "ShopPopUpNoCards_CardTypeTrail", "card_tracer_big"},
    {ItemType::CARD_TORSO, "ShopPopUpNoCards_CardTypeTorso", "card_overalls_big"},
    {ItemType::CARD_HELMET, "ShopPopUpNoCards_CardTypeHelmet", "card_helmet_big"},
    {ItemType::CARD_SET, "ShopPopUpNoCards_CardTypeSet", "card_set_big"},
};

GameObject* Build(engine::Transform* parent) {
    GameObject* root = ScreenCanvas("PopUpNoCards", parent, 70);
    root->rectTransform()->Stretch();
    root->AddComponent<engine::CanvasGroup>();
    Dimmer(root, "Dim");
    GameObject* card = Panel("Panel", root, {0, 0}, {620, 470}, kSnow);
    Band(card, 223, 580, kWarning);
    Label(Child("TitleText", card, {0, 178}, {560, 50}), Text("ShopPopUpNoCards_Title"), 34, kInk, true);
    // The card on a soft plate, its kind and what is missing beside it.
    Panel("CardPlate", card, {-150, -6}, {200, 250}, kCard)->GetComponent<engine::Image>()->raycastTarget = false;
    Emblem(Child("Card_Image", card, {-150, -6}, {172, 224}), "ShopPopUpNoCards/card_set_big");
    Label(Child("CardType_Text", card, {110, 40}, {300, 80}), "", 30, kInk, true);
    Label(Child("Value_Text", card, {110, -40}, {300, 60}), "", 28, kWarning, true);
    // The close handler holds a Ref and tests it before use, because the pop-up's object is
    // destroyed at the end of a fade out.
    engine::Ref<GameObject> self = root;
    auto close = [self] {
        if (self)
            if (auto* popUp = self->GetComponent<PopUpNoCards>()) popUp->FadeOut();
    };
    Button("OkButton", card, {0, -180}, {260, 70}, kBlue, Text("ShopPopUpNoCards_Ok"), kSnow, close);
    GameObject* cross = IconButton("CloseButton", card, {270, 196}, 48, "UI/cross", close);
    cross->GetComponent<engine::Image>()->color = kMuted;
    // Added after the children, because Awake looks them up by name.
    root->AddComponent<PopUpNoCards>();
    return root;
}
}  // namespace

void PopUpNoCards::Register() { OfferTemplate(kTemplate, Build); }

GameObject* PopUpNoCards::CreateInstance(ItemType cardTypeEnum, int missingValue) {
    // A pop-up that is still fading out counts as existing until its object is destroyed, so a
    // call during that time gives null too.
    if (engine::FindObjectOfType<PopUpNoCards>()) return nullptr;
    if (!engine::Engine::HasTemplate(kTemplate)) Register();
    GameObject* object = engine::Instantiate(kTemplate);
    if (!object) return nullptr;
    if (auto* popUp = object->GetComponent<PopUpNoCards>()) popUp->Init(cardTypeEnum, missingValue);
    return object;
}

void PopUpNoCards::Awake() {
    lang = LanguageController::instance();
    GameObject* root = gameObject();
    auto find = [root](const char* name) { return TransformDeepChildExtension::FindDeepChild(root, name); };
    if (GameObject* o = find("Card_Image")) cardImage = o->GetComponent<engine::Image>();
    if (GameObject* o = find("CardType_Text")) cardType = o->GetComponent<engine::Text>();
    if (GameObject* o = find("Value_Text")) value = o->GetComponent<engine::Text>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    // Starts invisible and closed to input; interactable is turned on when the fade in has
    // completed.
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        canvasGroup->interactable = false;
    }
}

void PopUpNoCards::Init(ItemType cardTypeEnum, int missingValue) {
    auto spaced = [this](const std::string& id) { return lang ? lang->GetStringWithSpaces(id) : std::string(); };
    // The count comes in already worked out by the caller: with a price of 8 and 5 cards held it
    // is 3, written straight after the prefix text.
    if (value) value->text = spaced("ShopPopUpNoCards_PrefixX") + std::to_string(missingValue);
    for (const CardLook& look : kCards)
        if (look.type == cardTypeEnum) {
            if (cardType) cardType->text = spaced(look.textId);
            if (cardImage) cardImage->sprite = engine::SpriteLibrary::Load(std::string(kCardsFolder) + look.picture);
        }
    FadeIn();
}

void PopUpNoCards::Fade(float from, float to) {
    // Stops what is already running on this object, so that an older fade cannot keep writing
    // alpha against the new one.
    engine::Tweens::Stop(gameObject());
    engine::Ref<PopUpNoCards> self = this;
    engine::Tweens::Value(gameObject(), from, to, fadingAnimationTime)
        .onUpdate([self](float a) {
            if (self) self->OnFadingAnimationUpdate(a);
        })
        .onComplete([self] {
            if (self) self->OnFadingAnimationCompleted();
        });
}

void PopUpNoCards::FadeIn() { Fade(0, 1); }
void PopUpNoCards::FadeOut() { Fade(1, 0); }

void PopUpNoCards::OnFadingAnimationUpdate(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

void PopUpNoCards::OnFadingAnimationCompleted() {
    if (!canvasGroup) return;
    // The last alpha written tells which fade has ended: 1 means the fade in, and the pop-up opens
    // to input; another value means the fade out, and the object goes. The comparison is exact, so
    // a fade in has to finish on precisely 1.
    if (canvasGroup->alpha != 1.0f)
        engine::Destroy(gameObject());
    else
        canvasGroup->interactable = true;
}
