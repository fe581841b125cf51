/*
 * Builds the hot-seat set-up screen out of widgets in code and registers three builders, so that
 * the engine can make the screen, a region group and a hill card by template path. BuildScreen
 * makes the widgets first, then adds HotSeatController, and finally binds the buttons to its
 * methods. Three animator controllers decide what shows: one for the whole screen, one for the
 * chooser and one for a slot. Object names tie the parts together: clips and the binding code find
 * children by name, so a rename has to be made on both sides.
 */
#include "modes/hotseat/HotSeatTemplates.h"

#include "core/state/Globals.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "modes/ModesServices.h"
#include "modes/ScrollColumn.h"
#include "modes/hotseat/HotSeatController.h"

namespace {

using namespace UiWidgets;
using engine::AnimationClip;
using engine::AnimatorController;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr int kScreenOrder = 45;
// Shows while a slot is empty; the hill's picture has the same 150 by 180 size and covers it once
// active.
constexpr Color kSlotEmpty{0.86f, 0.9f, 0.96f, 1};
constexpr Color kScreenDim{0.02f, 0.05f, 0.12f, 0.45f};

// The screen grows in and covers the menu; it fades away and removes itself.
std::shared_ptr<const AnimatorController> ScreenAnimations() {
    // Made on the first call and shared from then on. The controller is const, so one screen
    // cannot change the animation of another.
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto in = AnimationClip::Make("HotSeatFadeIn", 0.3f);
        // Alpha is full at 0.2 s and the panel reaches its size at 0.3 s; the event waits for
        // both, so the lower canvas goes off after the screen has finished growing in.
        in->Curve("", "CanvasGroup.alpha", {{0, 0}, {0.2f, 1}})
            .Curve("Panel", "localScale.x", {{0, 0.94f}, {0.3f, 1}})
            .Curve("Panel", "localScale.y", {{0, 0.94f}, {0.3f, 1}})
            .Event(0.3f, "DisableLowerCanvas");
        auto out = AnimationClip::Make("HotSeatFadeOut", 0.25f);
        // The lower canvas comes back at time 0, before the fade, so that it can be seen through
        // the fading screen. endAnimation waits for 0.25 s, when alpha has reached 0.
        out->Event(0, "EnableLowerCanvas")
            .Curve("", "CanvasGroup.alpha", {{0, 1}, {0.25f, 0}})
            .Event(0.25f, "endAnimation");
        auto c = std::make_shared<AnimatorController>();
        c->Trigger("FadeIn").Trigger("FadeOut").State("Hidden").State("Shown", in).State("Leaving", out);
        // Shown can be entered from Hidden alone, and no transition leads from Leaving back to it,
        // so a screen that has begun to leave cannot fade in again.
        c->Transition("Hidden", "Shown").When("FadeIn").AnyState("Leaving").When("FadeOut");
        return c;
    }();
    return controller;
}

// The chooser: its canvas on while it shows.
std::shared_ptr<const AnimatorController> ChooserAnimations() {
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto in = AnimationClip::Make("ChooseHillFadeIn", 0.2f);
        // The canvas goes on at time 0, since a disabled canvas would draw nothing of the fade.
        // The closing clip does the reverse and switches it off at 0.2 s, once alpha is 0.
        in->Steps("", "Canvas.enabled", {{0, 1}}).Curve("", "CanvasGroup.alpha", {{0, 0}, {0.2f, 1}});
        auto out = AnimationClip::Make("ChooseHillFadeOut", 0.2f);
        out->Curve("", "CanvasGroup.alpha", {{0, 1}, {0.2f, 0}}).Steps("", "Canvas.enabled", {{0, 1}, {0.2f, 0}});
        auto c = std::make_shared<AnimatorController>();
        c->Trigger("FadeIn").Trigger("FadeOut").State("Hidden").State("Shown", in).State("Gone", out);
        // Both transitions start from any state, so unlike the screen the chooser can open and
        // close again and again.
        c->AnyState("Shown").When("FadeIn").AnyState("Gone").When("FadeOut");
        return c;
    }();
    return controller;
}

// A slot: the "+" while empty; the hill's picture with its delete cross once chosen.
std::shared_ptr<const AnimatorController> SlotAnimations() {
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto in = AnimationClip::Make("SlotFadeIn", 0.25f);
        // The swap from "+" to picture happens at time 0; the picture then grows from 0.8 past its
        // size to 1.04 at 0.18 s and settles at 1.
        in->Steps("Image", "active", {{0, 1}})
            .Steps("DeleteButton", "active", {{0, 1}})
            .Steps("Plus", "active", {{0, 0}})
            .Curve("Image", "localScale.x", {{0, 0.8f}, {0.18f, 1.04f}, {0.25f, 1}})
            .Curve("Image", "localScale.y", {{0, 0.8f}, {0.18f, 1.04f}, {0.25f, 1}});
        auto out = AnimationClip::Make("SlotFadeOut", 0.15f);
        // The cross goes at time 0, so it cannot be pressed again while the picture shrinks.
        // Picture and "+" change places at 0.15 s, when the shrinking ends at 0.8, the scale the
        // filling clip starts from.
        out->Curve("Image", "localScale.x", {{0, 1}, {0.15f, 0.8f}})
            .Curve("Image", "localScale.y", {{0, 1}, {0.15f, 0.8f}})
            .Steps("DeleteButton", "active", {{0, 0}})
            .Steps("Image", "active", {{0, 1}, {0.15f, 0}})
            .Steps("Plus", "active", {{0, 0}, {0.15f, 1}});
        auto c = std::make_shared<AnimatorController>();
        c->Trigger("FadeIn").Trigger("FadeOut").State("Empty").State("Filled", in).State("Emptied", out);
        c->AnyState("Filled", true).When("FadeIn").AnyState("Emptied").When("FadeOut");
        return c;
    }();
    return controller;
}

// Lets clips switch a canvas under the name "Canvas.enabled", which the chooser's clips use. The
// state is read as 1 or 0, and a written value above 0.5 turns the canvas on. An object without a
// Canvas reads 0 and ignores writes.
void RegisterProperties() {
    engine::AnimatedProperties::Register("Canvas.enabled",
                                         {[](GameObject* o) {
                                              auto* c = o->GetComponent<engine::Canvas>();
                                              return c && c->enabled() ? 1.0f : 0.0f;
                                          },
                                          [](GameObject* o, float v) {
                                              if (auto* c = o->GetComponent<engine::Canvas>()) c->setEnabled(v > 0.5f);
                                          },
                                          true});
}

}  // namespace

// The button comes without a listener, so the caller binds it. The cross is 0.58 of the circle,
// about 32 for a size of 56, and takes no raycasts, so a click on it reaches the circle.
GameObject* HotSeatTemplates::CrossButton(const std::string& name, GameObject* parent, Vector2 position, float size,
                                          Color color) {
    GameObject* o = Child(name, parent, position, {size, size});
    Picture(o, "UI/circle", color);
    o->AddComponent<engine::Button>();
    Picture(Child("Cross", o, {0, 0}, {size * 0.58f, size * 0.58f}), "UI/cross", kSnow)->raycastTarget = false;
    return o;
}

// Builds the slot in its empty look, with picture and delete cross inactive, because the Empty
// state has no clip to set them. The names "Image", "DeleteButton" and "Plus" are the paths
// SlotAnimations uses. Slots count from 0 in the name but from 1 on the label: slot 0 shows "1".
GameObject* HotSeatTemplates::HillSlot(GameObject* parent, const std::string& prefix, int slot, Vector2 position,
                                       float scale) {
    GameObject* o = Panel(prefix + std::to_string(slot), parent, position, {150, 180}, kSlotEmpty);
    o->transform()->setLocalScale({scale, scale, 1});
    o->AddComponent<engine::Button>();
    Label(Child("Plus", o, {0, 8}, {100, 100}), "+", 84, kBlue, true);
    Label(Child("SlotNumber", o, {0, -62}, {120, 30}), std::to_string(slot + 1), 22, kMuted, true);
    // Name and K-point are children of the picture, so they appear, scale and vanish with it. The
    // picture takes no raycasts, which leaves clicks to the slot's own button.
    GameObject* image = Child("Image", o, {0, 0}, {150, 180});
    Picture(image, "Rivalry/mini_normal_2", Color::white())->raycastTarget = false;
    Label(Child("HillName", image, {0, -46}, {140, 38}), "", 16, kSnow, true, engine::TextAnchor::MiddleCenter, 10);
    Label(Child("HillKPoint", image, {0, -76}, {140, 20}), "", 17, kAccent, true);
    image->SetActive(false);
    // A sibling of the picture, so it does not scale with it. Centred at (62, 78) with a radius of
    // 22, it reaches 84 and 100, past the slot's corner at (75, 90).
    CrossButton("DeleteButton", o, {62, 78}, 44, kWarning)->SetActive(false);
    o->AddComponent<engine::Animator>(SlotAnimations());
    return o;
}

// Starts with the canvas off and alpha at 0, as the Hidden state has no clip that would hide it.
// The clips depend on the property from RegisterProperties, so Register has to run before they
// play. CloseButton has no listener yet; the caller binds it.
GameObject* HotSeatTemplates::HillChooser(GameObject* parent, const std::string& name, float dim) {
    GameObject* chooser = Stretched(name, parent);
    chooser->AddComponent<engine::Canvas>()->setEnabled(false);
    chooser->AddComponent<engine::CanvasGroup>()->alpha = 0;
    Stretched("Dim", chooser)->AddComponent<engine::Image>()->color = {0, 0, 0, dim};
    GameObject* bg = Panel("bg_blue", chooser, {0, 0}, {1220, 690}, kNight);
    Label(Child("Title", bg, {0, 306}, {900, 52}), Text("HotSeat_ChooseHill"), 34, kSnow, true);
    CrossButton("CloseButton", bg, {568, 306}, 56, kBlue);
    GameObject* scroll = Child("ScrollViewHotSeatChooseHill", bg, {0, -28}, {1180, 612});
    auto* column = BuildScrollColumn(scroll, "Content", {1, 1, 1, 0.04f}).column;
    column->spacing = 18;
    column->padding = {12, 12, 10, 16};
    // Region groups keep their preferred height instead of being stretched to fill the column.
    column->childForceExpandHeight = false;
    chooser->AddComponent<engine::Animator>(ChooserAnimations());
    return chooser;
}

namespace {

// A player-count button: the number on blue, the orange "clicked" look when chosen.
GameObject* CountButton(GameObject* parent, int count, Vector2 position) {
    std::string name = "Button" + std::to_string(count);
    GameObject* o = Panel(name, parent, position, {108, 76}, kBlue);
    o->AddComponent<engine::Button>();
    // The number is added after this overlay, so it is drawn on top of the orange and stays
    // readable when the overlay is active.
    GameObject* clicked = Panel("clicked", o, {0, 0}, {108, 76}, kAccent);
    clicked->GetComponent<engine::Image>()->raycastTarget = false;
    clicked->SetActive(false);
    Label(Child(name + "Text", o, {0, 0}, {90, 64}), std::to_string(count), 38, kSnow, true);
    return o;
}

// Makes call the button's one listener; a null object or one without a Button is skipped. The
// screen is held as a Ref and tested at each click, so a click that comes after the screen is gone
// does nothing.
template <class Fn>
void Bind(GameObject* o, engine::Ref<HotSeatController> screen, Fn call) {
    if (auto* button = o ? o->GetComponent<engine::Button>() : nullptr)
        button->SetOnlyListener([screen, call] {
            if (screen) call(*screen);
        });
}

GameObject* BuildScreen(engine::Transform* parent) {
    GameObject* root = ScreenCanvas("UI_HotSeat", parent, kScreenOrder);
    root->rectTransform()->Stretch();
    // Matches the first key of the FadeIn clip, so the screen does not flash up before it fades
    // in.
    root->AddComponent<engine::CanvasGroup>()->alpha = 0;
    GameObject* dim = Stretched("Dim", root);
    dim->AddComponent<engine::Image>()->color = kScreenDim;

    GameObject* panel = Panel("Panel", root, {0, 0}, {1200, 680}, {kSnow.r, kSnow.g, kSnow.b, 0.97f});
    Label(Child("Title", panel, {0, 298}, {800, 56}), Text("HotSeat"), 40, kInk, true);
    Panel("Band", panel, {0, 262}, {1160, 6}, kBlue)->GetComponent<engine::Image>()->raycastTarget = false;
    // Built with a null listener, like the random and start buttons, because the controller they
    // call does not exist yet; Bind fills them in below.
    GameObject* back = Button("BackButton", panel, {-536, 298}, {72, 56}, kBlue, "<", kSnow, nullptr);

    Label(Child("PlayersLabel", panel, {0, 222}, {1000, 36}), Text("HotSeat_Players"), 26, kInk, true);
    // The 5 is the middle of 2 to 8 and centres the row: count 2 sits at -372, 5 at 0 and 8 at
    // 372. A change to kMinPlayers or kMaxPlayers needs a new middle.
    for (int count = HotSeatController::kMinPlayers; count <= HotSeatController::kMaxPlayers; ++count)
        CountButton(panel, count, {(count - 5) * 124.0f, 158});

    Label(Child("HillsLabel", panel, {0, 84}, {1000, 36}), Text("HotSeat_Hills"), 26, kInk, true);
    Label(Child("HillsHint", panel, {0, 52}, {1000, 28}), Text("HotSeat_HillsHint"), 20, kMuted, false);
    // The 3 is the middle of slots 0 to 6, so their centres run from -486 to 486. Slots 150 wide
    // at steps of 162 leave gaps of 12.
    for (int slot = 0; slot < HotSeatController::kSlots; ++slot)
        HotSeatTemplates::HillSlot(panel, HotSeatController::kSlotPrefix, slot, {(slot - 3) * 162.0f, -90});

    GameObject* random = Button("RandomButton", panel, {-190, -270}, {340, 76}, kBlue, Text("HotSeat_RandomHills"), kSnow, nullptr);
    // StartButton() looks for "ButtonStart" under "Buttons", so the holder and both names have to
    // stay.
    GameObject* holder = Child("Buttons", panel, {190, -270}, {340, 76});
    GameObject* start = Button("ButtonStart", holder, {0, 0}, {340, 76}, kAccent, Text("HotSeat_Start"), kSnow, nullptr);
    // No slot holds a hill when the screen is built, so start cannot be pressed at first.
    start->GetComponent<engine::Button>()->interactable = false;

    // Hung on the root after the panel: it is drawn over the panel and does not scale with it
    // during the fade-in.
    HotSeatTemplates::HillChooser(root, "UI_HotSeat_Choose_Hill", 0.5f);
    root->AddComponent<engine::Animator>(ScreenAnimations());
    // Last: the screen finds everything above as it is made.
    engine::Ref<HotSeatController> screen = root->AddComponent<HotSeatController>();

    Bind(back, screen, [](HotSeatController& s) { s.onClickBack(); });
    Bind(random, screen, [](HotSeatController& s) { s.onClickRandomHills(); });
    // Start, then the curtain to the jump scene.
    Bind(start, screen, [](HotSeatController& s) {
        // onClickStart has to run first, since it stores the competition; the curtain falls only
        // if gameInfo is set afterwards.
        s.onClickStart();
        if (s.globals && s.globals->gameInfo) ModesServices::Current().StartLoadingCanvasAnimation("GameRoom");
    });
    for (int count = HotSeatController::kMinPlayers; count <= HotSeatController::kMaxPlayers; ++count)
        Bind(engine::FindDeepChildObject(panel, "Button" + std::to_string(count)), screen,
             [count](HotSeatController& s) { s.setPlayersNumber(count); });
    for (int slot = 0; slot < HotSeatController::kSlots; ++slot) {
        // Each slot has a child named "DeleteButton", so the search for it starts at the slot;
        // from the panel it could not tell the seven apart.
        GameObject* o = engine::FindDeepChildObject(panel, HotSeatController::kSlotPrefix + std::to_string(slot));
        Bind(o, screen, [slot](HotSeatController& s) { s.showChooseHillPanel(slot); });
        Bind(engine::FindDeepChildObject(o, "DeleteButton"), screen, [slot](HotSeatController& s) { s.onClickDeleteButton(slot); });
    }
    // Searched from the root, because the chooser is not inside the panel.
    Bind(engine::FindDeepChildObject(root, "CloseButton"), screen, [](HotSeatController& s) { s.hideChooseHillPanel(); });
    return root;
}

// A region of the chooser: its name over a grid of its hills.
GameObject* BuildGroup(engine::Transform* parent) {
    // Two size fitters work together: the grid grows with its rows, and the group with heading and
    // grid. Twenty hills make three rows, 3 * 150 + 2 * 6 = 462 high, and the group 36 + 6 + 462 =
    // 504.
    GameObject* group = GameObject::CreateUI("UI_HotSeat_Group", parent);
    auto* column = group->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 6;
    column->childForceExpandHeight = false;
    group->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    GameObject* heading = GameObject::CreateUI("RegionName", group->transform());
    Label(heading, "", 26, kSnow, true, engine::TextAnchor::MiddleLeft);
    heading->AddComponent<engine::LayoutElement>()->preferredHeight = 36;
    GameObject* grid = GameObject::CreateUI("Grid", group->transform());
    auto* cells = grid->AddComponent<engine::GridLayoutGroup>();
    cells->cellSize = {122, 150};
    cells->spacing = {6, 6};
    cells->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Nine cards take 9 * 122 + 8 * 6 = 1146, which fits the chooser's 1180 less 24 of side
    // padding; a tenth would not.
    cells->constraintCount = 9;
    grid->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    return group;
}

// A hill card of the chooser: picture, name and K-point; named by the hill's id when made.
GameObject* BuildHill(engine::Transform* parent) {
    GameObject* card = GameObject::CreateUI("UI_Hill_Miniature2", parent);
    // The same size as the grid's cells; the offsets of the two labels are measured for it, so
    // change both together.
    card->rectTransform()->sizeDelta = {122, 150};
    Picture(card, "Rivalry/mini_normal_1", Color::white());
    card->AddComponent<engine::Button>();
    Label(Child("HillName", card, {0, -36}, {114, 32}), "", 14, kSnow, true, engine::TextAnchor::MiddleCenter, 9);
    Label(Child("HillKPoint", card, {0, -63}, {114, 18}), "", 15, kAccent, true);
    return card;
}

}  // namespace

// Has to run before a template is asked for by its path. The canvas property goes first, so it is
// there before a chooser built from the screen template plays.
void HotSeatTemplates::Register() {
    RegisterProperties();
    engine::Engine::RegisterTemplate(HotSeatController::kTemplate, BuildScreen);
    engine::Engine::RegisterTemplate(HotSeatController::kGroupTemplate, BuildGroup);
    engine::Engine::RegisterTemplate(HotSeatController::kHillTemplate, BuildHill);
}
