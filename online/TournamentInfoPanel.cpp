/*
 * Builds the tournament info panel, its prize slots and its schedule rows in code, offers them as
 * templates and runs the panel's life. The creator gets an invisible panel, which the setters and
 * slot makers fill with texts, rank, prizes and coming tournaments. Start fades it in, and it
 * takes input once that fade is complete; the back action fades it out, after which it destroys
 * itself. Builders and controller share their geometry: the place rows hold the slots, and the
 * schedule's height decides the content's height and with it the scroll handle's travel.
 */
#include "online/TournamentInfoPanel.h"

#include <algorithm>

#include "core/state/Globals.h"
#include "core/texts/LanguageController.h"
#include "core/ui/BackManager.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace {
using namespace UiWidgets;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr float kInfoContentHeight = 640;
// 640 - 60 = 580. CreateComingTournamentsSchedule takes off the same 60 when it sizes the content,
// so the two must change together.
constexpr float kSectionTop = kInfoContentHeight - 60;  // the section starts where the content's padding does

// A child anchored at the top of its parent (y from the top edge, pivot on its top).
GameObject* TopChild(const std::string& name, GameObject* parent, float y, Vector2 size) {
    GameObject* o = GameObject::CreateUI(name, parent->transform());
    // y goes in unchanged, so places further down are negative, as in the callers' -kSectionTop
    // and -30.
    Place(o, {0.5f, 1}, {0, y}, size, {0.5f, 1});
    return o;
}

engine::Text* Line(const std::string& name, GameObject* parent, Vector2 at, Vector2 size, int fontSize, Color color,
                   bool bold, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    // Starts empty; the panel's setters and slot makers write the text later.
    return Label(Child(name, parent, at, size), "", fontSize, color, bold, alignment);
}

// A slot plate whose own picture takes the place's colour; its pictures sit on the left edge of the row.
GameObject* SlotPlate(engine::Transform* parent, const std::string& name, Vector2 at, Vector2 size) {
    GameObject* slot = GameObject::CreateUI(name, parent);
    // The anchor is the row's left edge, so x counts from there. With a centred pivot, 84 puts a
    // 168 wide plate exactly across the 168 wide row that PlaceColumn makes.
    Place(slot, {0, 0.5f}, at, size);
    // White lasts until the slot maker sets the place's colour.
    Picture(slot, kRounded, kWhite, true);
    return slot;
}

engine::Image* SlotIcon(GameObject* slot, Vector2 at, float scale) {
    GameObject* icon = Child("Icon", slot, at, {80, 80});
    // Paint gives small icons their sprite's native size, which replaces the 80 by 80 box, so this
    // scale is what keeps them inside the plate: a 100 pixel sprite at 0.42 shows 42 pixels wide.
    icon->transform()->setLocalScale({scale, scale, 1});
    auto* image = icon->AddComponent<engine::Image>();
    image->raycastTarget = false;
    return image;
}

GameObject* BuildLargeSlotChest(engine::Transform* parent) {
    GameObject* slot = SlotPlate(parent, "LargeSlotChest", {84, 52}, {168, 104});
    auto* chest = Child("Chest", slot, {0, 2}, {150, 96})->AddComponent<engine::Image>();
    // The chest keeps this 150 by 96 box, since CreateChestSlot paints without native size; a
    // sprite of another shape is fitted in without distortion.
    chest->preserveAspect = true;
    chest->raycastTarget = false;
    return slot;
}

GameObject* BuildSmallSlot(engine::Transform* parent, bool withText) {
    // The x given here stands only when CreateSmallSlot has no layout for the slot count. The y of
    // -32 is kept, which places the small slots between the chest at 52 and the experience plate
    // at -94.
    GameObject* slot = SlotPlate(parent, "SmallSlot", {84, -32}, {58, 58});
    // With a count, the icon is smaller and sits 6 higher, to leave the lower edge of the 58 high
    // plate to the number.
    SlotIcon(slot, {0, withText ? 6.0f : 0.0f}, withText ? 0.42f : 0.52f);
    if (withText) {
        auto* count = Line("Value", slot, {0, -18}, {56, 20}, 16, kInk, true);
        count->raycastTarget = false;
    }
    return slot;
}

GameObject* BuildSmallSlotExp(engine::Transform* parent) {
    GameObject* slot = SlotPlate(parent, "SmallSlotExp", {84, -94}, {168, 44});
    Line("Exp", slot, {0, 0}, {160, 40}, 22, kInk, true)->raycastTarget = false;
    return slot;
}

GameObject* BuildScheduleRow(engine::Transform* parent) {
    GameObject* row = GameObject::CreateUI("ComingTournament", parent);
    Place(row, {0.5f, 1}, {0, 0}, {860, 150}, {0.5f, 1});
    Picture(row, kRounded, kCard, true);
    auto* coming = row->AddComponent<ComingTournament>();
    coming->TournamentDateText =
        Line("TournamentDateText", row, {0, 40}, {820, 44}, 26, kInk, true, engine::TextAnchor::MiddleLeft);
    // Each time text is a direct child of its pill. ComingTournament::SetTournamentData hides the
    // second pill through the text's parent, so nothing may be put between the two.
    GameObject* first = Panel("FirstRound", row, {-210, -28}, {390, 58}, kSnow);
    GameObject* second = Panel("SecondRound", row, {210, -28}, {390, 58}, kSnow);
    coming->FirstRoundTimeText = Line("FirstRoundTimeText", first, {0, 0}, {370, 50}, 26, kBlue, true);
    coming->SecondRoundTimeText = Line("SecondRoundTimeText", second, {0, 0}, {370, 50}, 26, kBlue, true);
    return row;
}

// Place must be 1 to 3, since it picks the medal by place - 1. The caller receives through rect
// the inner row into which the prize slots are later instantiated, not the card that is returned.
GameObject* PlaceColumn(GameObject* content, int place, float x, Color color, RectTransform*& rect) {
    GameObject* card = GameObject::CreateUI("Place" + std::to_string(place), content->transform());
    Place(card, {0.5f, 1}, {x, -300}, {280, 270}, {0.5f, 1});
    Picture(card, kRounded, kCard, true);
    Band(card, 131, 240, color);
    static const char* medals[] = {"medal_gold_hill", "medal_silver_hill", "medal_bronze_hill"};
    GameObject* medal = Child("Medal", card, {-108, 96}, {56, 56});
    Emblem(medal, medals[place - 1]);
    GameObject* row = Child("PlaceRect", card, {0, -16}, {168, 230});
    rect = row->rectTransform();
    return card;
}

GameObject* Build(engine::Transform* parent) {
    GameObject* root = ScreenCanvas("UI_Tournament_InfoPanel", parent, 70);
    root->rectTransform()->Stretch();
    // The group on the root carries the fade's alpha and the input lock for the whole panel.
    auto* group = root->AddComponent<engine::CanvasGroup>();
    Dimmer(root, "Dim");
    GameObject* card = Panel("Panel", root, {0, 0}, {1000, 680}, kSnow);
    Band(card, 328, 900, kAccent);

    GameObject* view = Child("ScrollView", card, {-14, -6}, {940, 640});
    // The mask takes its shape from this image, and showMaskGraphic off keeps the image itself
    // from being drawn.
    view->AddComponent<engine::Image>()->color = {1, 1, 1, 0.01f};
    view->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    GameObject* content = GameObject::CreateUI("Content", view->transform());
    // Anchored and pivoted at the top, the content grows downward when the schedule makes it
    // taller, and its y rises from 0 as the player scrolls down. UpdateSliderPosition relies on
    // both.
    Place(content, {0.5f, 1}, {0, 0}, {940, kInfoContentHeight}, {0.5f, 1});
    scroll->content = content->rectTransform();

    GameObject* info = TopChild("TournamentsInfoPanelContent", content, 0, {940, kInfoContentHeight});
    // The controller sits on the root, so destroying its own object at the end of the fade-out
    // removes the dimmer and the card too.
    auto* c = root->AddComponent<TournamentInfoPanelController>();
    c->canvasGroup = group;
    c->ScrollViewRectTransform = view->rectTransform();
    c->Content = content->rectTransform();
    c->TournamentsInfoPanelContent = info->rectTransform();
    c->TournamentName = Line("TournamentName", info, {0, 272}, {860, 56}, 38, kInk, true);
    GameObject* facts = Panel("Facts", info, {0, 196}, {880, 64}, kCard);
    c->TournamentStartDate = Line("TournamentStartDate", facts, {-270, 0}, {320, 52}, 24, kInk, false);
    c->TournamentStartTime = Line("TournamentStartTime", facts, {-40, 0}, {120, 52}, 26, kBlue, true);
    c->TournamentHill = Line("TournamentHill", facts, {250, 0}, {360, 52}, 24, kInk, true);
    Caption("RequiredRankLabel", info, {-150, 112}, {300, 40}, Text("TournamentInfoPanel_RequiredRank"), 24, kMuted,
            false);
    GameObject* rankIcon = Child("RequiredRankImage", info, {40, 112}, {72, 72});
    c->RequiredRankImage = rankIcon->AddComponent<engine::Image>();
    c->RequiredRankImage->preserveAspect = true;
    c->RequiredRankImage->raycastTarget = false;
    c->RequiredRankName = Line("RequiredRankName", info, {190, 112}, {220, 44}, 28, kInk, true,
                               engine::TextAnchor::MiddleLeft);
    Caption("PrizesLabel", info, {0, 46}, {600, 40}, Text("TournamentInfoPanel_Prizes"), 28, kInk, true);
    // Set before the columns are built, because their bands use these colours; the slots read them
    // later through GetPlaceColor, so band and slots match.
    c->FirstPlaceColor = kGold;
    c->SecondPlaceColor = Hex(0xc9d3df);
    c->ThirdPlaceColor = Hex(0xe0a071);
    // Columns 280 wide at steps of 300 leave gaps of 20 and span -440 to 440, the width of the
    // facts bar above.
    PlaceColumn(info, 1, -300, c->FirstPlaceColor, c->FirstPlaceRect);
    PlaceColumn(info, 2, 0, c->SecondPlaceColor, c->SecondPlaceRect);
    PlaceColumn(info, 3, 300, c->ThirdPlaceColor, c->ThirdPlaceRect);

    // Starts at 580 and so overlaps the last 60 units of the info block. The height of 100 holds
    // until CreateComingTournamentsSchedule sets the real one.
    GameObject* section = TopChild("ScheduleSectionPanel", content, -kSectionTop, {940, 100});
    Label(TopChild("ScheduleLabel", section, -30, {600, 40}), Text("TournamentInfoPanel_Schedule"), 28, kInk, true);
    c->ScheduleSectionPanel = section->rectTransform();

    // The scroll indicator on its track at the view's right edge.
    GameObject* track = Child("SliderTrack", card, {480, -6}, {10, 640});
    Picture(track, kRounded, kField, true);
    GameObject* handle = GameObject::CreateUI("Slider", track->transform());
    // With anchor and pivot at the top, y 0 is the upper end of the track and negative values move
    // the handle down.
    Place(handle, {0.5f, 1}, {0, 0}, {10, 120}, {0.5f, 1});
    Picture(handle, kRounded, kMuted, true);
    c->SliderRectTransform = handle->rectTransform();
    // The listeners hold this reference instead of a bare pointer and test it before use, so a
    // late event finds it empty once the controller is gone.
    engine::Ref<TournamentInfoPanelController> self = c;
    scroll->onValueChanged.AddListener([self](engine::Vector2) {
        if (self) self->UpdateSliderPosition();
    });
    GameObject* close = Panel("CloseButton", card, {462, 302}, {56, 56}, kNight);
    close->GetComponent<engine::Image>()->sprite = engine::SpriteLibrary::Load("UI/circle");
    close->GetComponent<engine::Image>()->type = engine::Image::Type::Simple;
    Icon("Cross", close, {0, 0}, engine::SpriteLibrary::Load("UI/cross"));
    close->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->OnBackAction();
    });
    return root;
}

// A missing rect counts as height 0.
float Height(const RectTransform* rect) { return rect ? rect->sizeDelta.y : 0; }
}  // namespace

void ComingTournament::SetTournamentData(const std::string& tournamentDate, const std::string& firstRoundDate,
                                         const std::string& secondRoundDate) {
    // The font has no tab: each becomes two blanks.
    std::string shown;
    // The rest of the date is copied byte by byte, which leaves multi-byte characters intact.
    for (char ch : tournamentDate) shown += ch == '\t' ? std::string("  ") : std::string(1, ch);
    if (TournamentDateText) TournamentDateText->text = shown;
    if (FirstRoundTimeText) FirstRoundTimeText->text = firstRoundDate;
    if (SecondRoundTimeText) {
        SecondRoundTimeText->text = secondRoundDate;
        // An odd series count leaves the last hill without a second series: no empty pill.
        if (auto* plate = SecondRoundTimeText->transform()->parent())
            plate->gameObject()->SetActive(!secondRoundDate.empty());
    }
}

void TournamentInfoPanelController::Register() {
    OfferTemplate(kTemplate, Build);
    OfferTemplate(kLargeSlotChest, BuildLargeSlotChest);
    OfferTemplate(kSmallSlotOnlyImage, [](engine::Transform* p) { return BuildSmallSlot(p, false); });
    OfferTemplate(kSmallSlotImageAndText, [](engine::Transform* p) { return BuildSmallSlot(p, true); });
    OfferTemplate(kSmallSlotExp, BuildSmallSlotExp);
    OfferTemplate(kScheduleRow, BuildScheduleRow);
}

GameObject* TournamentInfoPanelController::CreateTournamentInfoPanel() {
    // The search includes inactive objects, and a panel still fading out also counts, so callers
    // must expect null while an earlier one exists.
    if (engine::FindObjectOfType<TournamentInfoPanelController>(true)) return nullptr;
    // Registers on first use. The panel's own template stands for the whole set, since Register
    // offers them together.
    if (!engine::Engine::HasTemplate(kTemplate)) Register();
    return engine::Instantiate(kTemplate, nullptr);
}

void TournamentInfoPanelController::Awake() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    if (canvasGroup) {
        // Invisible and locked from the start, so nothing flashes up before the fade, and its
        // buttons stay dead until the fade-in completes.
        canvasGroup->alpha = 0;
        canvasGroup->interactable = false;
    }
}

void TournamentInfoPanelController::Start() {
    if (auto* back = Globals::instance() ? Globals::instance()->backManager.get() : nullptr)
        registeredBack_ = back->RegisterObject(this);
    Fade(0, 1);
    // Puts the handle in place before the first scroll event.
    UpdateSliderPosition();
}

void TournamentInfoPanelController::OnDestroy() {
    // During quitting the back manager is left alone, as it may already be torn down.
    if (!registeredBack_ || (engine::Engine::exists() && engine::Engine::current().isQuitting())) return;
    if (auto* back = Globals::instance() ? Globals::instance()->backManager.get() : nullptr) back->UnregisterObject(this);
}

void TournamentInfoPanelController::Fade(float from, float to) {
    // The tween callbacks test this reference, so a panel destroyed in mid-fade is not touched.
    engine::Ref<TournamentInfoPanelController> self = this;
    engine::Tweens::Value(gameObject(), from, to, FadingAnimationTime)
        .onUpdate([self](float v) {
            if (self) self->OnFadingAnimationUpdate(v);
        })
        .onComplete([self] {
            if (self) self->OnFadingAnimationCompleted();
        });
}

void TournamentInfoPanelController::OnFadingAnimationUpdate(float value) {
    if (canvasGroup) canvasGroup->alpha = value;
}

void TournamentInfoPanelController::OnFadingAnimationCompleted() {
    if (!canvasGroup) return;
    // One completion handler serves both directions and tells them apart by the alpha reached:
    // Fade(0, 1) ends at 1 and unlocks the panel, Fade(1, 0) ends at 0 and destroys it. The exact
    // comparison needs the last update to deliver the end value itself.
    if (canvasGroup->alpha != 1) {
        engine::Destroy(gameObject());
        return;
    }
    canvasGroup->interactable = true;
}

void TournamentInfoPanelController::OnBackAction() {
    // A second back press or click during the fade-out must not start another one.
    if (exitClicked) return;
    exitClicked = true;
    if (canvasGroup) canvasGroup->interactable = false;
    Fade(1, 0);
}

void TournamentInfoPanelController::UpdateSliderPosition() {
    if (!SliderRectTransform || !ScrollViewRectTransform || !Content) return;
    // The content's overhang beyond the view is the scrollable distance. With a view of 640 and
    // content of 1040 it is 400; at y 100, p is 0.25, and a 120 high handle with 520 of travel
    // moves to -130. Content that fits leaves the handle at the top and avoids a division by zero.
    float range = Height(Content) - Height(ScrollViewRectTransform);
    float p = range > 0 ? std::clamp(Content->anchoredPosition.y / range, 0.0f, 1.0f) : 0.0f;
    SliderRectTransform->anchoredPosition.y = -p * (Height(ScrollViewRectTransform) - Height(SliderRectTransform));
}

void TournamentInfoPanelController::SetTournamentData(const std::string& tournamentName,
                                                      const std::string& tournamentDate,
                                                      const std::string& tournamentTime,
                                                      const std::string& tournamentHill) {
    if (TournamentName) TournamentName->text = tournamentName;
    // The date alone gets a translated lead-in; the other values are shown as given.
    if (TournamentStartDate) TournamentStartDate->text = Text(TournamentStartSectionName) + " " + tournamentDate;
    if (TournamentStartTime) TournamentStartTime->text = tournamentTime;
    if (TournamentHill) TournamentHill->text = tournamentHill;
}

void TournamentInfoPanelController::SetRequiredRankInfo(const std::string& rankName,
                                                        std::shared_ptr<engine::Sprite> rankImage) {
    if (RequiredRankName) RequiredRankName->text = rankName;
    if (!RequiredRankImage) return;
    RequiredRankImage->sprite = std::move(rankImage);
    // Native size has to come first, because the scale below is worked out from the size it sets.
    RequiredRankImage->SetNativeSize();
    Vector2 size = RequiredRankImage->rectTransform()->sizeDelta;
    float largest = std::max(size.x, size.y);
    // Shrinks large pictures and never enlarges small ones. If the room were 72, a 144 by 100
    // sprite would get 0.5 and show as 72 by 50. Both sides share the scale, so the proportions
    // hold.
    float scale = largest > RequiredRankImageRoom ? RequiredRankImageRoom / largest : 1.0f;
    RequiredRankImage->transform()->setLocalScale({scale, scale, 1});
}

Color TournamentInfoPanelController::GetPlaceColor(int place) const {
    switch (place) {
        case 1: return FirstPlaceColor;
        case 2: return SecondPlaceColor;
        case 3: return ThirdPlaceColor;
        // Other places get a fully transparent colour.
        default: return Color::clear();
    }
}

RectTransform* TournamentInfoPanelController::GetPlaceRect(int place) const {
    switch (place) {
        case 1: return FirstPlaceRect;
        case 2: return SecondPlaceRect;
        case 3: return ThirdPlaceRect;
        // Null is what makes the slot makers give up and return null for a place off the podium.
        default: return nullptr;
    }
}

namespace {
// The slot's own picture takes the place's colour, every other picture below it `sprite` (when given).
void Paint(GameObject* slot, Color color, const std::shared_ptr<engine::Sprite>& sprite, bool nativeSize) {
    auto* own = slot->GetComponent<engine::Image>();
    if (own) own->color = color;
    // The search also returns the slot's own image, hence the test against own; without it the
    // plate would lose its rounded picture to the icon. Inactive children are included. A null
    // sprite leaves the template's pictures as they are.
    for (auto* image : slot->GetComponentsInChildren<engine::Image>(true)) {
        if (image == own || !sprite) continue;
        image->sprite = sprite;
        if (nativeSize) image->SetNativeSize();
    }
}

engine::Text* FirstText(GameObject* slot) {
    // Inactive texts count too; a slot without a text, such as the picture-only one, gives null.
    auto texts = slot->GetComponentsInChildren<engine::Text>(true);
    return texts.empty() ? nullptr : texts.front();
}
}  // namespace

GameObject* TournamentInfoPanelController::CreateChestSlot(int place, std::shared_ptr<engine::Sprite> chestImage) {
    RectTransform* row = GetPlaceRect(place);
    if (!row) return nullptr;
    GameObject* slot = engine::Instantiate(LargeSlotChest, row);
    if (!slot) return nullptr;
    slot->setName("LargeSlotChest");
    // No native size here: the chest stays in the box its template gives it.
    Paint(slot, GetPlaceColor(place), chestImage, false);
    return slot;
}

GameObject* TournamentInfoPanelController::CreateSmallOnlyImageSlot(int place, std::shared_ptr<engine::Sprite> iconImage,
                                                                    int slotNumber, int targetSlotNumber) {
    return CreateSmallSlot(GetPlaceColor(place), GetPlaceRect(place), std::move(iconImage), slotNumber,
                           targetSlotNumber, SmallSlotOnlyImage);
}

GameObject* TournamentInfoPanelController::CreateSmallImageAndTextSlot(int place,
                                                                       std::shared_ptr<engine::Sprite> iconImage,
                                                                       const std::string& valueText, int slotNumber,
                                                                       int targetSlotNumber) {
    GameObject* slot = CreateSmallSlot(GetPlaceColor(place), GetPlaceRect(place), std::move(iconImage), slotNumber,
                                       targetSlotNumber, SmallSlotImageAndText);
    // The slot may be null for a place off the podium, so it is tested before its text is looked
    // up.
    if (engine::Text* text = slot ? FirstText(slot) : nullptr) text->text = valueText;
    return slot;
}

GameObject* TournamentInfoPanelController::CreateSmallSlot(Color placeColor, RectTransform* placeRect,
                                                           std::shared_ptr<engine::Sprite> iconImage, int slotNumber,
                                                           int targetSlotNumber, const std::string& slotTemplate) {
    if (!placeRect) return nullptr;
    GameObject* slot = engine::Instantiate(slotTemplate, placeRect);
    if (!slot) return nullptr;
    // Picture-only slots get this name as well, so the name does not tell the two kinds apart.
    slot->setName("SmallSlotImageAndText" + std::to_string(slotNumber));
    auto* rect = slot->rectTransform();
    // The number of slots planned for the row picks the layout, and slotNumber the position in it.
    // A single slot is centred whatever its number; with two or three, neighbours lie
    // smallSlotOffsetX apart from a start that depends on the count. Only x changes.
    switch (targetSlotNumber) {
        case 1: rect->anchoredPosition.x = smallSlotCenterX; break;
        case 2: rect->anchoredPosition.x = smallSlotLeftX + smallSlotOffsetX * static_cast<float>(slotNumber); break;
        case 3: rect->anchoredPosition.x = smallSlotStartOffsetX + smallSlotOffsetX * static_cast<float>(slotNumber); break;
        default: break;  // the template's place
    }
    Paint(slot, placeColor, iconImage, true);
    return slot;
}

GameObject* TournamentInfoPanelController::CreateSmallSlotExp(int place, int exp) {
    RectTransform* row = GetPlaceRect(place);
    if (!row) return nullptr;
    GameObject* slot = engine::Instantiate(SmallSlotExp, row);
    if (!slot) return nullptr;
    slot->setName("SmallSlotExp");
    // The plate is the slot's one picture, so its colour is set directly, without Paint.
    if (auto* own = slot->GetComponent<engine::Image>()) own->color = GetPlaceColor(place);
    if (engine::Text* text = FirstText(slot))
        text->text = "+" + std::to_string(exp) +
                     LanguageController::WithSpaces(LanguageController::WithNewLines(Text("TournamentInfoPanel_Exp")));
    return slot;
}

// Rows are added and earlier ones are not removed, while the heights are worked out from this list
// alone, so a panel should be filled once.
void TournamentInfoPanelController::CreateComingTournamentsSchedule(const std::vector<TournamentInfoSchedule>& rows) {
    if (!ScheduleSectionPanel) return;
    for (size_t i = 0; i < rows.size(); ++i) {
        GameObject* row = engine::Instantiate(scheduleRowTemplate, ScheduleSectionPanel);
        // A row that cannot be made leaves its place empty; later rows keep the position of their
        // own index.
        if (!row) continue;
        row->setName("Tournament" + std::to_string(i));
        row->rectTransform()->anchoredPosition.y =
            -(comingTournamentStartOffset + comingTournamentOffset * static_cast<float>(i));
        if (auto* coming = row->GetComponent<ComingTournament>())
            coming->SetTournamentData(rows[i].dateAndHill, rows[i].firstRoundDate, rows[i].secondRoundDate);
    }
    // An empty list leaves just the start offset as the section's height.
    float section = scheduleSectionStartOffset + comingTournamentOffset * static_cast<float>(rows.size());
    ScheduleSectionPanel->sizeDelta.y = section;
    // The section begins 60 above the info block's end, so that overlap is taken off: a section of
    // 500 gives 640 + 500 - 60 = 1080, which is also 580 + 500, the section's lower edge.
    if (Content) Content->sizeDelta.y = Height(TournamentsInfoPanelContent) + section - 60;
    // The taller content changes the scroll range, so the handle is placed again without waiting
    // for a scroll.
    UpdateSliderPosition();
}
