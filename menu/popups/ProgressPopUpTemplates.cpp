/*
 * Builds the pop-ups' object trees in code: rate the game, new rank, new level, ranked play
 * unlocked and new season. Register offers each builder under the path its controller
 * instantiates. Three trees also get an Animator whose clips find their targets by object path and
 * report back through named events, so object names, clip paths and event names have to change
 * together. The season pop-up instead moves by sliding panels and a canvas fade. Two skeletons
 * supply the ray effects, and a preview scene sets up the state that makes a chosen pop-up appear.
 */
#include "menu/popups/ProgressPopUpTemplates.h"

#include <cmath>
#include <string>

#include "core/progress/PlayerExp.h"
#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/ui/CanvasPanelAnimation.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/effects/SkeletonGraphic.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuServices.h"
#include "menu/display/PanelMovingAnimation.h"
#include "menu/popups/NewLevelPopUp.h"
#include "menu/popups/NewRankPopUp.h"
#include "menu/popups/NewSeasonController.h"
#include "menu/popups/PlayerProgressPopUpsController.h"
#include "menu/popups/RankedUnlockedPopUpController.h"
#include "menu/popups/RateAppController.h"

namespace {

using namespace UiWidgets;
using engine::GameObject;
using engine::Vector2;

constexpr float kPi = 3.14159265f;

// A spiky ring: `spikes` points at `outer`, valleys at `inner`, turned by `turn` degrees.
std::vector<Vector2> Spikes(int spikes, float inner, float outer, float halfWidthDegrees, float turn) {
    std::vector<Vector2> points;
    // Each spike adds three points in order of rising angle, and the valley of the first spike
    // also closes the last. With 12 spikes and no turn the step is 30 degrees, so spike 0 gives a
    // valley at -15 and a flat tip from -w to +w. halfWidthDegrees has to stay below half a step,
    // here 15, or the outline crosses itself. Zero spikes give an empty list.
    for (int i = 0; i < spikes; ++i) {
        float a = (turn + 360.0f * static_cast<float>(i) / static_cast<float>(spikes)) * kPi / 180;
        float w = halfWidthDegrees * kPi / 180;
        float step = 2 * kPi / static_cast<float>(spikes);
        points.push_back({inner * std::cos(a - step / 2), inner * std::sin(a - step / 2)});
        points.push_back({outer * std::cos(a - w), outer * std::sin(a - w)});
        points.push_back({outer * std::cos(a + w), outer * std::sin(a + w)});
    }
    return points;
}

engine::Attachment Shape(const std::string& name, std::vector<Vector2> points, engine::Color color) {
    engine::Attachment a;
    a.name = name;
    a.polygon = std::move(points);
    a.color = color;
    return a;
}

// Clips: the pop-up fades in as its card grows with a little overshoot, and fades out shrinking.
std::shared_ptr<engine::AnimationClip> AppearClip(const std::string& name, float length, const char* card = "Panel") {
    auto clip = engine::AnimationClip::Make(name, length);
    // The empty path is the root, whose CanvasGroup PopUpRoot adds; `card` must be the name of a
    // direct child. The last key is at 0.32 seconds, so a shorter `length` would cut off the
    // settling back to scale 1.
    clip->Curve("", "CanvasGroup.alpha", {{0, 0}, {0.18f, 1}})
        .Curve(card, "localScale.x", {{0, 0.82f}, {0.22f, 1.04f}, {0.32f, 1}})
        .Curve(card, "localScale.y", {{0, 0.82f}, {0.22f, 1.04f}, {0.32f, 1}});
    return clip;
}
std::shared_ptr<engine::AnimationClip> DisappearClip(const std::string& name, const std::string& endEvent,
                                                     const char* card = "Panel") {
    // The event sits on the last key, at 0.3 seconds, when alpha has reached 0. Whatever answers
    // it can remove the pop-up without a visible cut. If the length changes, the keys and the
    // event time must change with it.
    auto clip = engine::AnimationClip::Make(name, 0.3f);
    clip->Curve("", "CanvasGroup.alpha", {{0, 1}, {0.3f, 0}})
        .Curve(card, "localScale.x", {{0, 1}, {0.3f, 0.9f}})
        .Curve(card, "localScale.y", {{0, 1}, {0.3f, 0.9f}})
        .Event(0.3f, endEvent);
    return clip;
}

// The common frame: a dimmed screen, a snow card with a night header holding the title.
GameObject* PopUpRoot(const std::string& name, int order) {
    GameObject* root = ScreenCanvas(name, nullptr, order);
    root->rectTransform()->Stretch();
    // The root starts fully transparent so that no frame shows the card before its animation. In
    // the trees with an Animator the Appear clip raises this alpha; a tree without one needs its
    // component to do it.
    root->AddComponent<engine::CanvasGroup>()->alpha = 0;
    Dimmer(root, "Dim");
    return root;
}
// The card is always named "Panel", the default target of the appear and disappear clips. The
// season pop-up has two cards in one tree, so its second passes another titleName to keep the two
// titles apart.
GameObject* Card(GameObject* root, Vector2 size, const std::string& title, const std::string& titleName = "TitleText") {
    GameObject* card = Panel("Panel", root, {0, 0}, size, kSnow);
    // Positions count from the card's centre. On a card 440 high the header's centre is at 170 and
    // its top at 212, which leaves an 8 unit border, the same as at the sides; the accent band at
    // 124 lies just under the header's lower edge at 128.
    GameObject* header = Panel("Header", card, {0, size.y / 2 - 50}, {size.x - 16, 84}, kNight);
    header->GetComponent<engine::Image>()->raycastTarget = false;
    Band(card, size.y / 2 - 96, size.x - 16, kAccent);
    Label(Child(titleName, header, {0, 0}, {size.x - 80, 64}), title, 40, kSnow, true)->raycastTarget = false;
    return card;
}
// Wraps a method as a button callback. The reference is tested on every press, so a button that
// outlives its component does nothing. Going through a member pointer still reaches an override of
// a virtual method.
template <class T>
std::function<void()> Call(engine::Ref<T> target, void (T::*fn)()) {
    return [target, fn] {
        if (target) ((*target).*fn)();
    };
}
engine::Text* Figure(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, int fontSize, engine::Color color) {
    // Starts empty; the pop-up's component writes the value through the returned pointer.
    auto* text = Label(Child(name, parent, at, size), "", fontSize, color, true);
    text->raycastTarget = false;
    return text;
}
// A reward row: icon, figure and what it is.
engine::Text* RewardRow(GameObject* parent, const std::string& name, Vector2 at, const std::string& sprite,
                        const std::string& caption) {
    // The row takes the suffix "Row" so that the plain name belongs to the figure alone. Across
    // the 380 units the icon covers -179 to -121, the figure -110 to 10 and the caption 20 to 180,
    // so a wider figure would run into the caption.
    GameObject* row = Panel(name + "Row", parent, at, {380, 78}, kCard);
    row->GetComponent<engine::Image>()->raycastTarget = false;
    Emblem(Child("Icon", row, {-150, 0}, {58, 58}), sprite);
    auto* figure = Label(Child(name, row, {-50, 0}, {120, 60}), "", 40, kInk, true, engine::TextAnchor::MiddleLeft);
    figure->raycastTarget = false;
    Label(Child("Caption", row, {100, 0}, {160, 50}), caption, 21, kMuted, true, engine::TextAnchor::MiddleRight, 14)
        ->raycastTarget = false;
    return figure;
}
// A reward tile of the season: icon over the figure over the caption.
engine::Text* RewardTile(GameObject* parent, const std::string& name, Vector2 at, const std::string& sprite,
                         const std::string& caption) {
    // Tiles are 200 wide and BuildNewSeason places them 220 apart, which leaves gaps of 20. The
    // icon, figure and caption are stacked without overlap: 1 to 83, -54 to -2 and -87 to -57.
    GameObject* tile = Panel(name + "Tile", parent, at, {200, 190}, kCard);
    tile->GetComponent<engine::Image>()->raycastTarget = false;
    Emblem(Child("Icon", tile, {0, 42}, {82, 82}), sprite);
    auto* figure = Label(Child(name, tile, {0, -28}, {180, 52}), "", 42, kInk, true);
    figure->raycastTarget = false;
    Label(Child("Caption", tile, {0, -72}, {180, 30}), caption, 22, kMuted, true)->raycastTarget = false;
    return figure;
}

// ---- rate the game

GameObject* BuildRateApp(engine::Transform*) {
    GameObject* root = PopUpRoot("UI_RateApp", ProgressPopUpTemplates::kQueueOrder);
    GameObject* card = Card(root, {700, 440}, Text("PopUp_RateTitle"));
    for (int i = 0; i < 5; ++i) {
        // Five stars 85 apart, from -170 to 170, in a shallow arch: their heights are 55, 61, 67,
        // 61 and 55.
        float x = -170.0f + 85.0f * static_cast<float>(i);
        Emblem(Child("Star" + std::to_string(i), card, {x, 55 + (i == 2 ? 12.0f : i == 1 || i == 3 ? 6.0f : 0.0f)}, {76, 76}),
               "PopUps/star");
    }
    Label(Child("MessageText", card, {0, -45}, {600, 70}), Text("PopUp_RateMessage"), 26, kInk, false)->raycastTarget = false;
    // The component is added before the buttons because their callbacks capture a reference to it.
    auto* rate = root->AddComponent<RateAppController>();
    engine::Ref<RateAppController> self = rate;
    Button("RateAppLaterButton", card, {-150, -160}, {260, 74}, kQuiet, Text("PopUp_RateLater"), kSnow,
           Call(self, &RateAppController::OnBackButtonClick));
    Button("RateAppRateButton", card, {150, -160}, {260, 74}, kAccent, Text("PopUp_RateNow"), kSnow,
           Call(self, &RateAppController::OnRateButtonClick));
    return root;
}

// ---- new rank

std::shared_ptr<const engine::AnimatorController> NewRankAnimations() {
    // Built on the first call and shared by all later pop-ups of this kind, so it is handed out as
    // const.
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto appear = AppearClip("Appear", 0.4f);
        appear->Event(0.4f, "OnAppearCanvasEndEvent");
        auto change = engine::AnimationClip::Make("ChangeRank", 0.5f);
        // The curves start and end at 1.5, the scale BuildNewRank gives RankHolder; if the two
        // differ, the emblem jumps. OnChangeRankEvent comes at 0.1 seconds, just before the peak
        // of 1.95, so the swap is covered by the quickest part of the movement.
        change->Curve("Panel/RankHolder", "localScale.x", {{0, 1.5f}, {0.12f, 1.95f}, {0.5f, 1.5f}})
            .Curve("Panel/RankHolder", "localScale.y", {{0, 1.5f}, {0.12f, 1.95f}, {0.5f, 1.5f}})
            .Event(0.1f, "OnChangeRankEvent")
            .Event(0.25f, "OnShowRankGlowEvent");
        auto c = std::make_shared<engine::AnimatorController>();
        // Appear runs into Waiting by itself, and Waiting holds until the ChangeRank trigger is
        // set. Shown then holds the result. DisappearPanel can be entered from any state, so
        // closing does not depend on the rank change having played.
        c->Trigger("ChangeRank")
            .Trigger("DisappearPanel")
            .State("Appear", appear)
            .State("Waiting")
            .State("ChangeRank", change)
            .State("Shown")
            .State("DisappearPanel", DisappearClip("DisappearPanel", "OnPanelDisappear"))
            .Transition("Appear", "Waiting")
            .ExitTime(1)
            .Transition("Waiting", "ChangeRank")
            .When("ChangeRank")
            .Transition("ChangeRank", "Shown")
            .ExitTime(1)
            .AnyState("DisappearPanel")
            .When("DisappearPanel");
        return c;
    }();
    return controller;
}

GameObject* BuildNewRank(engine::Transform*) {
    GameObject* root = PopUpRoot("NewRankPopUp", ProgressPopUpTemplates::kQueueOrder);
    // Made directly instead of through Card because this pop-up has no header, but it must still
    // be called "Panel" for the clips to find it and RankHolder below it.
    GameObject* card = Panel("Panel", root, {0, 0}, {640, 540}, kNight);
    Band(card, 262, 600, kGold);
    Label(Child("NewRankText", card, {0, 206}, {560, 64}), "", 44, kSnow, true)->raycastTarget = false;
    GameObject* glow = Child("Glow", card, {0, 30}, {330, 330});
    Emblem(glow, "PopUps/glow", kSnow);
    // The glow starts hidden and slightly small. No clip animates it; ChangeRank only raises
    // OnShowRankGlowEvent at 0.25 seconds, and the handler has to reveal it.
    glow->AddComponent<engine::CanvasGroup>()->alpha = 0;
    glow->transform()->setLocalScale({0.75f, 0.75f, 1});
    GameObject* burst = Child("SkeletonRankUp", card, {0, 30}, {10, 10});
    burst->AddComponent<engine::SkeletonAnimation>()->Initialize(ProgressPopUpTemplates::BurstSkeleton());
    burst->AddComponent<engine::SkeletonGraphic>();
    GameObject* holder = Child("RankHolder", card, {0, 30}, {128, 128});
    // Everything inside the holder is scaled by 1.5: the 128 unit images show at 192, and the
    // shadow's offset of 4 and -5 becomes 6 and -7.5.
    holder->transform()->setLocalScale({1.5f, 1.5f, 1});
    auto* shadow = Child("RankImageShadow", holder, {4, -5}, {128, 128})->AddComponent<engine::Image>();
    shadow->color = {0, 0, 0, 0.35f};
    shadow->raycastTarget = false;
    Child("RankImage", holder, {0, 0}, {128, 128})->AddComponent<engine::Image>()->raycastTarget = false;
    Label(Child("NewRankName", card, {0, -128}, {560, 66}), "", 50, kSnow, true)->raycastTarget = false;
    auto* popUp = root->AddComponent<NewRankPopUp>();
    Button("NewRankOkButton", card, {0, -222}, {260, 72}, kAccent, Text("MainMenu_Ok"), kSnow,
           Call(engine::Ref<NewRankPopUp>(popUp), &NewRankPopUp::OnOkButtonClick));
    root->AddComponent<engine::Animator>(NewRankAnimations());
    return root;
}

// ---- new level

std::shared_ptr<const engine::AnimatorController> NewLevelAnimations() {
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        // The pulse has the same value, 1, at its first and last key, so it can repeat every two
        // seconds without a jump.
        auto idle = engine::AnimationClip::Make("Idle2", 2, true);
        idle->Curve("Panel/Badge/BigLevelText", "localScale.x", {{0, 1}, {1, 1.06f}, {2, 1}})
            .Curve("Panel/Badge/BigLevelText", "localScale.y", {{0, 1}, {1, 1.06f}, {2, 1}});
        auto c = std::make_shared<engine::AnimatorController>();
        // FadeOut is reachable from any state, so a press while the pop-up is still appearing
        // closes it without waiting for Idle2.
        c->Trigger("FadeOut")
            .State("Appear", AppearClip("Appear", 0.45f))
            .State("Idle2", idle)
            .State("FadeOut", DisappearClip("FadeOut", "EndAnimation"))
            .Transition("Appear", "Idle2")
            .ExitTime(1)
            .AnyState("FadeOut")
            .When("FadeOut");
        return c;
    }();
    return controller;
}

GameObject* BuildNewLevel(engine::Transform*) {
    GameObject* root = PopUpRoot("UI_PrizesLevelPanel", ProgressPopUpTemplates::kQueueOrder);
    GameObject* card = Card(root, {780, 500}, Text("PopUp_LevelUpTitle"));
    GameObject* badge = Child("Badge", card, {-200, -20}, {200, 200});
    // The name comes from NewLevelPopUp's own constant, so the two cannot drift apart. The shine
    // is the badge's first child, so the ring and the disc are laid over it.
    GameObject* shine = Child(NewLevelPopUp::kShineName, badge, {0, 0}, {10, 10});
    shine->AddComponent<engine::SkeletonAnimation>()->Initialize(ProgressPopUpTemplates::ShineSkeleton());
    shine->AddComponent<engine::SkeletonGraphic>();
    // The gold circle is 212 across and the blue one 190, so an 11 unit gold rim stays visible.
    Emblem(Child("Ring", badge, {0, 0}, {212, 212}), "UI/circle", kGold);
    Emblem(Child("Disc", badge, {0, 0}, {190, 190}), "UI/circle", kBlue);
    auto* popUp = root->AddComponent<NewLevelPopUp>();
    // Its place is fixed by the Idle2 clip, which looks for "Panel/Badge/BigLevelText"; moving or
    // renaming the text stops the pulse.
    popUp->bigLevelText = Figure(badge, "BigLevelText", {0, 4}, {180, 120}, 104, kSnow);
    Label(Child("LevelCaption", card, {170, 118}, {380, 40}), Text("PopUp_LevelReached"), 26, kMuted, true)->raycastTarget = false;
    popUp->smallLevelText = Figure(card, "SmallLevelText", {170, 62}, {380, 72}, 64, kInk);
    popUp->coinsPrizeText = RewardRow(card, "CoinsPrizeText", {170, -22}, "coin_new", Text("PopUp_Coins"));
    popUp->gemsPrizeText = RewardRow(card, "GemsPrizeText", {170, -108}, "gem", Text("PopUp_SkillPoints"));
    Button("NewLevelOkButton", card, {0, -200}, {280, 74}, kAccent, Text("MainMenu_Ok"), kSnow,
           Call(engine::Ref<NewLevelPopUp>(popUp), &NewLevelPopUp::OnButtonClick));
    root->AddComponent<engine::Animator>(NewLevelAnimations());
    return root;
}

// ---- ranked play unlocked

std::shared_ptr<const engine::AnimatorController> RankedUnlockedAnimations() {
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto appear = AppearClip("Appear", 0.4f);
        // Raises the star event as soon as the card has settled. Idle then raises it halfway
        // through each 1.4 second round, so the calls come at about 0.4, 1.1, 2.5 and 3.9 seconds.
        appear->Event(0.4f, "HaveFunWithStar");
        auto idle = engine::AnimationClip::Make("Idle", 1.4f, true);
        idle->Event(0.7f, "HaveFunWithStar");
        auto c = std::make_shared<engine::AnimatorController>();
        c->Trigger("DisappearCanvas")
            .State("Appear", appear)
            .State("Idle", idle)
            .State("DisappearCanvas", DisappearClip("DisappearCanvas", "OnPanelFadeOutCompleted"))
            .Transition("Appear", "Idle")
            .ExitTime(1)
            .AnyState("DisappearCanvas")
            .When("DisappearCanvas");
        return c;
    }();
    return controller;
}

GameObject* BuildRankedUnlocked(engine::Transform*) {
    GameObject* root = PopUpRoot("RankedUnlockedCanvas", ProgressPopUpTemplates::kQueueOrder);
    GameObject* card = Card(root, {760, 500}, Text("PopUp_RankedTitle"));
    GameObject* emblem = Child("RankedEmblem", card, {0, 42}, {170, 170});
    Emblem(Child("Halo", emblem, {0, 0}, {250, 250}), "PopUps/glow", WithAlpha(kGold, 0.7f));
    Emblem(Child("Ring", emblem, {0, 0}, {172, 172}), "UI/circle", kGold);
    Emblem(Child("Disc", emblem, {0, 0}, {156, 156}), "UI/circle", kBlue);
    Emblem(Child("Icon", emblem, {0, 0}, {104, 104}), "MainMenu/icon_rivalry", kSnow);
    auto* popUp = root->AddComponent<RankedUnlockedPopUpController>();
    // Where the star may appear, measured from the card's centre. The loop below counts to the
    // same 5, so both must change together.
    const Vector2 places[5] = {{-250, 120}, {-170, -30}, {250, 110}, {185, -25}, {-285, 30}};
    for (int i = 0; i < 5; ++i) popUp->starOrigins.push_back(Child("StarOrigin_" + std::to_string(i), card, places[i], {40, 40}));
    // The star begins as a child of the first origin, so the list must be filled before this line.
    // Its size is read from the component's maxScale, which keeps the starting size and the
    // component's limit equal.
    GameObject* star = Child("Star", popUp->starOrigins[0].get(), {0, 0}, {40, 40});
    Emblem(star, "PopUps/star");
    star->transform()->setLocalScale({popUp->maxScale, popUp->maxScale, 1});
    popUp->star = star;
    Label(Child("MessageText", card, {0, -112}, {660, 70}), Text("PopUp_RankedMessage"), 26, kInk, false)->raycastTarget = false;
    Button("RankedUnlockedOkButton", card, {0, -200}, {280, 74}, kAccent, Text("MainMenu_Ok"), kSnow,
           Call(engine::Ref<RankedUnlockedPopUpController>(popUp), &RankedUnlockedPopUpController::OnOkButtonPressed));
    root->AddComponent<engine::Animator>(RankedUnlockedAnimations());
    return root;
}

// ---- new season

PanelMovingAnimation* SlidingPanel(GameObject* panel, bool shown) {
    auto* slide = panel->AddComponent<PanelMovingAnimation>();
    // The two off-screen places lie on opposite sides. At 1400 a panel 780 wide has its near edge
    // at 1010, well outside the 1280 wide content, whose half is 640.
    slide->hidenPanelPosition = {1400, 0};
    slide->visiblePanelPosition = {0, 0};
    slide->dissapearPanelPosition = {-1400, 0};
    slide->initialAnimationState = shown ? 1.0f : 0.0f;
    slide->animationTime = 0.5f;
    // Called after the fields above are filled in, since it places the panel from them.
    slide->SetInitialPosition();
    return slide;
}

GameObject* BuildNewSeason(engine::Transform*) {
    // Does not use PopUpRoot: this canvas has its own order, kSeasonOrder, and its fade comes from
    // CanvasPanelAnimation instead of an Animator.
    GameObject* root = ScreenCanvas("UI_NewSeason", nullptr, ProgressPopUpTemplates::kSeasonOrder);
    root->rectTransform()->Stretch();
    root->AddComponent<engine::CanvasGroup>();
    Dimmer(root, "Dim");
    GameObject* content = Child("Content", root, {0, 0}, {1280, 720});
    auto* season = root->AddComponent<NewSeasonController>();
    engine::Ref<NewSeasonController> self = season;
    // Both OK buttons share this callback. It goes through OnBackAction, so they obey the same
    // press lock as the back action, and the controller's current stage decides what a press does.
    auto press = Call(self, &NewSeasonController::OnBackAction);

    GameObject* first = Child("NewSeasonPanel", content, {0, 0}, {780, 520});
    GameObject* card = Card(first, {780, 520}, Text("PopUp_SeasonTitle"));
    Label(Child("MessageText", card, {0, 130}, {680, 44}), Text("PopUp_SeasonMessage"), 26, kMuted, true)->raycastTarget = false;
    season->CoinsPrizeValueText = RewardTile(card, "CoinsPrizeValueText", {-220, -10}, "coin_new", Text("PopUp_Coins"));
    // The gem figure stands for skill points: GiveReward adds newSeasonsGemsValue to unusedPoints,
    // which is why the caption says so.
    season->GemsPrizeValueText = RewardTile(card, "GemsPrizeValueText", {0, -10}, "gem", Text("PopUp_SkillPoints"));
    season->CardsPrizeValueText = RewardTile(card, "CardsPrizeValueText", {220, -10}, "Cards/card_set", Text("PopUp_SetCards"));
    Button("NewSeasonOkButton", card, {0, -196}, {280, 74}, kAccent, Text("MainMenu_Ok"), kSnow, press);
    season->newSeasonPanel = SlidingPanel(first, true);

    // Starts at the same 1400 that SlidingPanel uses as its hidden position, so the winner page is
    // out of view from the beginning.
    GameObject* second = Child("LastSeasonWinnerPanel", content, {1400, 0}, {780, 520});
    GameObject* winner = Card(second, {780, 520}, Text("PopUp_WinnerTitle"), "WinnerTitleText");
    GameObject* stage = Child("Podium", winner, {0, 40}, {300, 250});
    Emblem(Child("Glow", stage, {0, 10}, {320, 320}), "PopUps/glow", kGold);
    Emblem(stage, "Prizes/podium_1st");
    Emblem(Child("Star", stage, {0, 128}, {70, 70}), "PopUps/star");
    Label(Child("CaptionText", winner, {0, -122}, {680, 60}), Text("PopUp_WinnerCaption"), 24, kInk, false)->raycastTarget = false;
    Button("WinnerOkButton", winner, {0, -200}, {280, 74}, kAccent, Text("MainMenu_Ok"), kSnow, press);
    season->lastSeasonWinnerPanel = SlidingPanel(second, false);

    auto* fade = root->AddComponent<CanvasPanelAnimation>();
    fade->content = content->rectTransform();
    fade->visibleAnchoredPosition = {0, 0};
    fade->hidedAnchoredPosition = {0, -40};
    fade->animationTime = 0.3f;
    // HidePanel only starts the fade when this component exists, so removal depends on this flag.
    // A root left behind would still be found by name, and Open would refuse to make another.
    fade->destroyOnHide = true;
    // Starts from the hidden end, 40 units lower, so that FadeIn in the controller's Start has the
    // whole way to go.
    fade->SetAnimationProgress(0);
    return root;
}

// ---- the preview

void BuildPreview() {
    Globals* g = Globals::instance();
    std::string show = engine::Settings::Get().GetString("popUpsPreview.show");
    UserPreferences* holder = UserPreferences::FindHolder();
    // The preview can run without any saved state, so it creates the holder that the settings
    // below write to.
    if (!holder) holder = GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    // Clears the mark that GiveReward sets, so the season counts as not yet shown.
    if (show == "season") holder->playerData.newSeasonInfoShown = false;
    // "all": the queue's four in turn (rate, rank, level 6, ranked play).
    if (show == "rate" || show == "all") g->showRateAppPanel = true;
    if (show == "rank" || show == "all") {
        g->RankUp = true;
        holder->playerData.rankedPoints = 1200;  // silver II, up from silver III
    }
    if ((show == "level" || show == "all") && g->playerExpInfo) {
        // Level 6 equals kRankedUnlockLevel, so in "all" the ranked pop-up follows the level one.
        // Level 8 shows the level pop-up alone.
        holder->playerData.jumperData.characterLevel = show == "all" ? 6 : 8;
        g->playerExpInfo->levelGained = 2;
        g->playerExpInfo->moneyGainedFromLevel = 350;
    }
    if (show == "ranked") holder->playerData.jumperData.characterLevel = 6;
    // Built after the state is set, because the queue reads it only once, in its Start.
    MainMenuScene::Build();
    // This choice sets no levelGained, and the queue checks for ranked play only after a level
    // gain, so the pop-up is created directly.
    if (show == "ranked") engine::Instantiate(PlayerProgressPopUpsController::kRankedUnlockedTemplate);
}

}  // namespace

// Makes the two rings of rays that turn in opposite directions behind the level badge. Both have
// 12 spikes, 30 degrees apart, and the small ring is turned by 15 so that its spikes start in the
// valleys of the large one. Each ring has its own bone, which lets it turn and scale by itself.
// The slots start with alpha 0, so nothing shows until the animation colours them.
std::shared_ptr<const engine::SkeletonData> ProgressPopUpTemplates::ShineSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->name = "CircleShine";
    data->AddBone("root", "");
    data->AddBone("rays", "root");
    data->AddBone("raysSmall", "root");
    engine::Color gold = kGold;
    data->AddSlot("rays", "rays", "rays", {1, 1, 1, 0});
    data->AddSlot("raysSmall", "raysSmall", "raysSmall", {1, 1, 1, 0});
    data->AddAttachment("rays", Shape("rays", Spikes(12, 60, 158, 5, 0), WithAlpha(gold, 0.6f)));
    data->AddAttachment("raysSmall", Shape("raysSmall", Spikes(12, 60, 128, 4, 15), WithAlpha(kGold, 0.35f)));
    engine::Animation shine("animation", *data);
    // Four seconds, as often as the pop-up plays it: the rays turn all the while and dim only briefly.
    shine.Rotate("rays", {{0, 0}, {4, 60}});
    shine.Rotate("raysSmall", {{0, 0}, {4, -45}});
    // The scale ends at 1 but starts at 0.6, so it jumps when the animation repeats. The colour
    // tracks below are at alpha 0.2 at both ends to make that jump hard to see; keep all the
    // tracks at the same four seconds.
    shine.Scale("rays", {{0, 0.6f, 0.6f}, {0.5f, 1.05f, 1.05f}, {4, 1, 1}});
    shine.Scale("raysSmall", {{0, 0.5f, 0.5f}, {0.6f, 1, 1}, {4, 0.9f, 0.9f}});
    shine.Colors("rays", {{0, {1, 1, 1, 0.2f}}, {0.4f, {1, 1, 1, 1}}, {3.4f, {1, 1, 1, 0.8f}}, {4, {1, 1, 1, 0.2f}}});
    shine.Colors("raysSmall", {{0, {1, 1, 1, 0.2f}}, {0.5f, {1, 1, 1, 1}}, {3.4f, {1, 1, 1, 0.6f}}, {4, {1, 1, 1, 0.2f}}});
    data->AddAnimation(std::move(shine));
    return data;
}

// Makes the burst for a new rank: 16 broad spikes and 8 thin, longer sparks. The sparks are turned
// by 11 degrees, about half the 22.5 degree step of the spikes, so they start between them. Only
// the spikes rotate, and the sparks open slightly later.
std::shared_ptr<const engine::SkeletonData> ProgressPopUpTemplates::BurstSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->name = "RankUpBurst";
    data->AddBone("root", "");
    data->AddBone("burst", "root");
    data->AddBone("sparks", "root");
    data->AddSlot("burst", "burst", "burst", {1, 1, 1, 0});
    data->AddSlot("sparks", "sparks", "sparks", {1, 1, 1, 0});
    data->AddAttachment("burst", Shape("burst", Spikes(16, 60, 150, 4, 0), WithAlpha(kGold, 0.85f)));
    data->AddAttachment("sparks", Shape("sparks", Spikes(8, 90, 170, 2, 11), WithAlpha(kSnow, 0.85f)));
    engine::Animation burst("rank_up", *data);
    burst.Scale("burst", {{0, 0.3f, 0.3f}, {0.25f, 1, 1}, {0.7f, 1.2f, 1.2f}});
    burst.Scale("sparks", {{0, 0.4f, 0.4f}, {0.3f, 1, 1}, {0.7f, 1.2f, 1.2f}});
    burst.Rotate("burst", {{0, 0}, {0.7f, 25}});
    // Both tracks end at alpha 0 and the slots also start there, so the burst is invisible before
    // and after its 0.7 seconds and needs no clearing away.
    burst.Colors("burst", {{0, {1, 1, 1, 1}}, {0.3f, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 0}}});
    burst.Colors("sparks", {{0, {1, 1, 1, 1}}, {0.35f, {1, 1, 1, 0.9f}}, {0.7f, {1, 1, 1, 0}}});
    data->AddAnimation(std::move(burst));
    return data;
}

// Has to run before a pop-up is requested: until then NewSeasonController::Open returns null, and
// the progress queue logs a warning and skips the entry. The paths are the controllers' own
// constants, so the offer and the request use the same text.
void ProgressPopUpTemplates::Register() {
    OfferTemplate(PlayerProgressPopUpsController::kRateAppTemplate, BuildRateApp);
    OfferTemplate(PlayerProgressPopUpsController::kNewRankTemplate, BuildNewRank);
    OfferTemplate(PlayerProgressPopUpsController::kNewLevelTemplate, BuildNewLevel);
    OfferTemplate(PlayerProgressPopUpsController::kRankedUnlockedTemplate, BuildRankedUnlocked);
    OfferTemplate(NewSeasonController::kTemplate, BuildNewSeason);
    engine::Engine::RegisterScene(kPreviewScene, BuildPreview);
}
