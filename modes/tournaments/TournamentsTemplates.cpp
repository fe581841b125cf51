/*
 * Builds the tournaments screens from code as trees of UI objects, with texts left empty and art
 * without sprites for other code to fill. Register offers four builders under template names: a
 * tile, two kinds of ranking row and the ranking panel. TournamentsController::Build makes the
 * page itself, a sideways scrolling strip, and hands its grid to the controller it adds. Button
 * listeners hold engine::Ref handles and test them at the click, so a press does nothing once its
 * target is gone. The ranking panel and its fade clips are tied by object name, so the two must be
 * changed together.
 */
#include "modes/tournaments/TournamentsTemplates.h"

#include "core/ui/UiWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "modes/ScrollColumn.h"
#include "modes/tournaments/TournamentsController.h"

namespace {

using namespace UiWidgets;
using engine::AnimationClip;
using engine::AnimatorController;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr int kRankingOrder = 46;
constexpr float kTileWidth = 196, kTileHeight = 420, kRowHeight = 58;
constexpr Color kGoldPlate{1.0f, 0.95f, 0.78f, 1};
constexpr Color kLockedPlate{0.9f, 0.92f, 0.95f, 1};

// The panel grows in; it fades away and removes itself.
std::shared_ptr<const AnimatorController> PanelAnimations() {
    // Built at the first call and then shared, as the function-local static is initialised once.
    // It is const because the panels built later use the same object.
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto in = AnimationClip::Make("TournamentRankingFadeIn", 0.25f);
        // The empty path addresses the animated root, "Panel" its child. Alpha is full at 0.18 s
        // while the scale still runs from 0.94 to 1 until 0.25 s, so the panel is opaque before it
        // stops growing.
        in->Curve("", "CanvasGroup.alpha", {{0, 0}, {0.18f, 1}})
            .Curve("Panel", "localScale.x", {{0, 0.94f}, {0.25f, 1}})
            .Curve("Panel", "localScale.y", {{0, 0.94f}, {0.25f, 1}});
        auto out = AnimationClip::Make("TournamentRankingFadeOut", 0.2f);
        // The event sits on the last key, at 0.2 s, so it is raised when alpha has reached 0 and
        // not while the panel can still be seen.
        out->Curve("", "CanvasGroup.alpha", {{0, 1}, {0.2f, 0}}).Event(0.2f, "endAnimation");
        auto c = std::make_shared<AnimatorController>();
        // Hidden has no clip and no transition leads back to it. FadeIn works from Hidden alone,
        // while FadeOut is accepted in any state, so a panel can be dismissed while it is still
        // growing in.
        c->Trigger("FadeIn").Trigger("FadeOut").State("Hidden").State("Shown", in).State("Leaving", out);
        c->Transition("Hidden", "Shown").When("FadeIn").AnyState("Leaving").When("FadeOut");
        return c;
    }();
    return controller;
}

// The picture keeps its proportions inside the given size and takes no touches, so it never blocks
// a control beneath it. The sprite is left unset; the caller gets the image back.
engine::Image* Art(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject* o = Child(name, parent, position, size);
    auto* image = o->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// Centred on the tile at height y, 8 units in from each side: 196 - 16 leaves 180 for the text.
engine::Text* TileLabel(GameObject* parent, const std::string& name, float y, float height, int size, Color color) {
    return Label(Child(name, parent, {0, y}, {kTileWidth - 16, height}), "", size, color, true,
                 engine::TextAnchor::MiddleCenter, 12);
}

// One look of a tile, stretched over it and switched off at first, so a tile shows none of its
// looks until one is activated. The plate is the first child and therefore lies behind what the
// caller adds afterwards.
GameObject* State(GameObject* tile, const std::string& name, Color plate) {
    GameObject* o = Stretched(name, tile);
    Box(o->transform(), name + "Plate", plate)->rectTransform()->Stretch();
    o->SetActive(false);
    return o;
}

// Stacks three looks of the same size, of which one is meant to be active at a time, under one
// shared touch area. Child names differ between the looks, as in "TournamentLabel" and
// "TournamentLabelGold", so a search by name finds the right one even while its look is inactive.
GameObject* BuildTile(engine::Transform* parent) {
    GameObject* tile = GameObject::CreateUI("TournamentObject", parent);
    tile->rectTransform()->sizeDelta = {kTileWidth, kTileHeight};
    auto* panel = tile->AddComponent<TournamentsPanelController>();

    GameObject* open = State(tile, "Unlocked", kSnow);
    Art(open, "MiddleImageUnlocked", {0, 92}, {180, 200});
    TileLabel(open, "TournamentLabel", -56, 70, 24, kInk);
    Band(open, -98, 150, kBlue);
    // Centres the three slots: k = 1, 2, 3 gives x = -58, 0, 58, which leaves 4 units between
    // pictures 54 wide.
    for (int k = 1; k <= 3; ++k) Art(open, "TrophySlot_" + std::to_string(k), {(k - 2) * 58.0f, -150}, {54, 54});

    GameObject* gold = State(tile, "Gold", kGoldPlate);
    Art(gold, "MiddleImageGold", {0, 92}, {180, 200});
    TileLabel(gold, "TournamentLabelGold", -56, 70, 24, kInk);
    Band(gold, -98, 150, kGold);
    Art(gold, "TrophyImage", {-34, -150}, {60, 60});
    Label(Child("TrophyText", gold, {34, -150}, {80, 50}), "", 32, kInk, true, engine::TextAnchor::MiddleLeft);

    GameObject* locked = State(tile, "Locked", kLockedPlate);
    Art(locked, "MiddleImageLocked", {0, 92}, {180, 200});
    TileLabel(locked, "TournamentLabelLocked", -56, 70, 24, kMuted);
    Label(Child("LockedText", locked, {0, -118}, {kTileWidth - 20, 32}), "", 22, kInk, true);
    Label(Child("LevelToUnlockText", locked, {0, -158}, {kTileWidth - 20, 34}), "", 24, kBlue, true);

    // Last, so it lies over the tile and takes its touches.
    GameObject* clickable = Stretched("ClickablePanel", tile);
    // Practically invisible, yet still a graphic, which the button needs to be hit by a touch.
    clickable->AddComponent<engine::Image>()->color = {1, 1, 1, 0.001f};
    auto* button = clickable->AddComponent<engine::Button>();
    engine::Ref<TournamentsPanelController> self = panel;
    button->SetOnlyListener([self] {
        if (self) self->OnTournamentPanelClick();
    });
    return tile;
}

// Both kinds of row share size and columns and differ in colours and name, so they line up when
// mixed in one list. The plate takes no touches, which leaves drags to the scroll area behind the
// rows.
GameObject* BuildRow(engine::Transform* parent, bool player) {
    GameObject* row = GameObject::CreateUI(player ? "UI_TournamentRankingBar_Player" : "UI_TournamentRankingBar", parent);
    row->rectTransform()->sizeDelta = {660, kRowHeight};
    auto* plate = row->AddComponent<engine::Image>();
    plate->sprite = engine::SpriteLibrary::Load(kRounded);
    plate->type = engine::Image::Type::Sliced;
    plate->color = player ? kBlue : kCard;
    plate->raycastTarget = false;
    Color ink = player ? kSnow : kInk;
    // Places a column by its left edge and width. The four used below span 10 to 74, 82 to 134,
    // 146 to 506 and 516 to 644, so they stay apart and inside the row's 660.
    auto column = [row](const std::string& name, float x, float width) {
        GameObject* o = GameObject::CreateUI(name, row->transform());
        Column(o, x, width);
        return o;
    };
    Label(column("PlayerPosition", 10, 64), "", 26, player ? kGold : kBlue, true);
    Art(column("Head", 82, 52), "HeadImage", {0, 0}, {48, 48});
    Label(column("PlayerName", 146, 360), "", 24, ink, player, engine::TextAnchor::MiddleLeft);
    Label(column("PlayerPoints", 516, 128), "", 24, ink, true, engine::TextAnchor::MiddleRight);
    return row;
}

// The child must keep the name "Panel", as the fade-in clip scales it by that path. Alpha starts
// at 0, so nothing flashes up before the FadeIn trigger.
GameObject* BuildRanking(engine::Transform* parent) {
    GameObject* root = ScreenCanvas("UI_TournamentsRanking", parent, kRankingOrder);
    root->rectTransform()->Stretch();
    root->AddComponent<engine::CanvasGroup>()->alpha = 0;
    Dimmer(root, "Dim");
    GameObject* panel = Panel("Panel", root, {0, 0}, {780, 660}, kSnow);
    Label(Child("TournamentName", panel, {0, 284}, {640, 56}), "", 36, kInk, true);
    Band(panel, 250, 720, kAccent);
    GameObject* hill = Panel("HillCounter", panel, {0, 214}, {170, 44}, kNight);
    hill->GetComponent<engine::Image>()->raycastTarget = false;
    Label(Child("HillNumber", hill, {0, 0}, {150, 38}), "", 26, kSnow, true);

    GameObject* scroll = Child("RankingScroll", panel, {0, -20}, {700, 400});
    auto [content, column] = BuildScrollColumn(scroll, "RankingList", {0.93f, 0.95f, 0.98f, 1});
    column->spacing = 6;
    column->padding = {20, 20, 12, 12};
    // Rows keep the size BuildRow gave them. The list is 700 wide and its padding takes 20 on each
    // side, which leaves exactly the 660 of a row.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandHeight = false;
    column->childForceExpandWidth = false;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    auto* order = content->AddComponent<TournamentsPlayerOrder>();

    // The three buttons are made without a listener, because the components they call are fetched
    // or added further down.
    GameObject* close = Button("CloseButton", panel, {-330, 284}, {64, 56}, kBlue, "<", kSnow, nullptr);
    GameObject* again = Button("StartAgainButton", panel, {-170, -274}, {300, 72}, kOther, Text("Tournament_StartAgain"), kSnow, nullptr);
    GameObject* proceed = Button("ProceedButton", panel, {170, -274}, {300, 72}, kGo, Text("Tournament_Continue"), kSnow, nullptr);
    root->AddComponent<engine::Animator>(PanelAnimations());
    engine::Ref<TournamentRankingPanel> life = root->AddComponent<TournamentRankingPanel>();
    engine::Ref<TournamentsPlayerOrder> list = order;
    // Closing goes to the panel component, while the two lower buttons go to the player list,
    // which sits on the scroll content.
    close->GetComponent<engine::Button>()->SetOnlyListener([life] {
        if (life) life->Close();
    });
    again->GetComponent<engine::Button>()->SetOnlyListener([list] {
        if (list) list->OnStartAgainButtonClick();
    });
    proceed->GetComponent<engine::Button>()->SetOnlyListener([list] {
        if (list) list->onClickStart();
    });
    return root;
}

}  // namespace

// Returns the page with an empty grid. The scroll area is the fixed window, and the grid inside it
// is the part that moves.
engine::GameObject* TournamentsController::Build(engine::GameObject* parent) {
    GameObject* page = Child("UI_Tournaments", parent, {0, 0}, {1260, 432});
    GameObject* scroll = Child("TournamentsScroll", page, {0, 0}, {1260, 432});
    // The mask clips by this image, so it has to exist. It also gives drags something to hit
    // between the tiles.
    scroll->AddComponent<engine::Image>()->color = {1, 1, 1, 0.01f};
    scroll->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->vertical = false;
    scrollRect->movementType = engine::ScrollRect::MovementType::Clamped;
    GameObject* grid = GameObject::CreateUI("TournamentsGrid", scroll->transform());
    auto* rect = grid->rectTransform();
    // Anchored to the left edge over the full height with the pivot on the left, so added width
    // grows to the right and the first tile stays in place.
    rect->SetAnchors({0, 0}, {0, 1});
    rect->pivot = {0, 0.5f};
    rect->sizeDelta = {1260, 0};
    auto* row = grid->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 12;
    row->padding = {12, 12, 6, 6};
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    // Tiles keep their own size. The page's 432 less 6 of padding above and below is the tile
    // height of 420.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    // Widens the grid with its tiles so the scroll range fits. Six tiles need 24 + 6 * 196 + 5 *
    // 12 = 1260, just the window's width; a seventh makes it 1468 and the strip scrolls.
    grid->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scrollRect->content = rect;
    auto* controller = page->AddComponent<TournamentsController>();
    controller->tournamentsGrid = grid->transform();
    return page;
}

void TournamentsTemplates::Register() {
    OfferTemplate(TournamentsController::kTileTemplate, BuildTile);
    // The lambda fixes the flag, since a template builder takes the parent alone.
    OfferTemplate(TournamentsPlayerOrder::kRowTemplate, [](engine::Transform* p) { return BuildRow(p, false); });
    OfferTemplate(TournamentsPlayerOrder::kPlayerRowTemplate, [](engine::Transform* p) { return BuildRow(p, true); });
    OfferTemplate(TournamentsController::kRankingTemplate, BuildRanking);
}
