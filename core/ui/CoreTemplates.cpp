/*
 * Builds the toolkit's object trees in code and registers a builder for each resource path. A
 * builder runs when its template is instantiated and hangs the new tree under the given parent.
 * Animation controllers are built once and shared between instances. Clips find children and raise
 * events by name, so the names here, in the clips and in the controller classes must agree.
 */
#include "core/ui/CoreTemplates.h"

#include <memory>
#include <string>

#include "core/ui/DiagonalWipeImage.h"
#include "core/ui/LoadingCanvasController.h"
#include "core/ui/LoadingIndicatorController.h"
#include "core/ui/NoInternetPanelManager.h"
#include "core/ui/ScreenshotCanvasAnimation.h"
#include "core/ui/UiWidgets.h"
#include "core/ui/ServerProblemPanelManager.h"
#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

using namespace UiWidgets;

// The orders rank the canvases: the curtain covers pop-ups, the bright spinner lies just above the
// curtain, and the screenshot covers them all.
constexpr int kPopUpOrder = 500;
constexpr int kCurtainOrder = 1000;
constexpr int kIndicatorOrder = 1001;
constexpr int kScreenshotOrder = 2000;
constexpr float kCurtainHidden = 1000;  // above the canvas, also the 960 units of a 4:3 one

void RegisterProperties() {
    // Makes opacity reachable for curves under this name. An object without a group reads as 1 and
    // ignores writes, so a clip can run on it without harm.
    engine::AnimatedProperties::Register(
        "CanvasGroup.alpha",
        {[](GameObject* o) {
             auto* g = o->GetComponent<engine::CanvasGroup>();
             return g ? g->alpha : 1.0f;
         },
         [](GameObject* o, float v) {
             if (auto* g = o->GetComponent<engine::CanvasGroup>()) g->alpha = v;
         }});
}

// Grows in with a small overshoot; shrinks and fades away, then the panel removes itself.
std::shared_ptr<const AnimatorController> PopUpAnimations() {
    // Built on the first call and shared by all pop-ups from then on, hence const.
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto appear = AnimationClip::Make("Apear", 0.3f);
        // The empty path is the root, so the backdrop fades along with the panel, while only the
        // Panel child is scaled. Opacity is full at 0.15 s, halfway through; the scale peaks at
        // 1.04 at 0.2 s and settles at 1 as the end event fires.
        appear->Curve("", "CanvasGroup.alpha", {{0, 0}, {0.15f, 1}})
            .Curve("Panel", "localScale.x", {{0, 0.7f}, {0.2f, 1.04f}, {0.3f, 1}})
            .Curve("Panel", "localScale.y", {{0, 0.7f}, {0.2f, 1.04f}, {0.3f, 1}})
            .Event(0.3f, "OnApearAnimationEnd");
        auto disappear = AnimationClip::Make("Disapear", 0.22f);
        // Starts from the values the appear clip ends on. The event at 0.22 s is what gets the
        // panel destroyed, so it must stay at the clip's end.
        disappear->Curve("", "CanvasGroup.alpha", {{0, 1}, {0.22f, 0}})
            .Curve("Panel", "localScale.x", {{0, 1}, {0.22f, 0.8f}})
            .Curve("Panel", "localScale.y", {{0, 1}, {0.22f, 0.8f}})
            .Event(0, "OnDisapearAnimationStart")
            .Event(0.22f, "OnDisapearAnimationEnd");
        auto c = std::make_shared<AnimatorController>();
        // The trigger has the name held in CenterPanelManager's disapearAnimationTriggerName.
        // Entering from any state lets a panel close while it is still growing in.
        c->Trigger("DisapearAnimation")
            .State("Apear", appear)
            .State("Disapear", disappear)
            .AnyState("Disapear")
            .When("DisapearAnimation");
        return c;
    }();
    return controller;
}

GameObject* BuildPopUp(const std::string& name, const std::string& title, const std::string& button, Transform* parent) {
    GameObject* root = ScreenCanvas(name, parent, kPopUpOrder);
    // Transparent from the start, matching the first key of the appear clip, so the panel can't
    // flash up before the clip runs.
    root->AddComponent<engine::CanvasGroup>()->alpha = 0;
    // A dimmed backdrop that also keeps touches from the screen below.
    Dimmer(root, "PanelBackground");

    GameObject* panel = Panel("Panel", root, {0, 0}, {640, 440}, kSnow);
    auto* bandRect = Box(panel->transform(), "PanelHeader", kAccent)->rectTransform();
    // Anchored across the panel's top edge, so the width in sizeDelta is relative to the panel:
    // 640 - 24 = 616 wide, 10 high, starting 12 below the top.
    bandRect->SetAnchors({0, 1}, {1, 1});
    bandRect->pivot = {0.5f, 1};
    bandRect->sizeDelta = {-24, 10};
    bandRect->anchoredPosition = {0, -12};

    Label(Child("PanelTitleText", panel, {0, 136}, {580, 100}), title, 32, kInk, true, engine::TextAnchor::MiddleCenter, 14);
    // Shown until SetPanelImage replaces the sprite and resizes the picture.
    Picture(Child("PanelImage", panel, {0, -4}, {220, 150}), UiWidgets::kRounded, Color::white())->raycastTarget = false;

    GameObject* accept = Panel("AcceptButton", panel, {0, -148}, {280, 84}, kAccent);
    accept->AddComponent<engine::Button>();
    Label(Child("AcceptButtonText", accept, {0, 0}, {260, 70}), button, 34, Color::white(), true,
          engine::TextAnchor::MiddleCenter, 14);

    // The centre is 290, 190 and half the size is 32, so the button reaches 322, 222 and juts 2
    // units past the panel's corner at 320, 220.
    GameObject* close = Child("ClosePanelButton", panel, {290, 190}, {64, 64});
    Picture(close, "UI/circle", kNight);
    close->AddComponent<engine::Button>();
    Picture(Child("Cross", close, {0, 0}, {40, 40}), "UI/cross", kSnow)->raycastTarget = false;

    // The manager component is left to the template that calls this; it goes on last, when the
    // children its Awake looks up by name exist.
    root->AddComponent<engine::Animator>(PopUpAnimations());
    return root;
}

// Slides out as soon as the scene is there; slides in on request and stays until the next scene.
std::shared_ptr<const AnimatorController> CurtainAnimations() {
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto slideOut = AnimationClip::Make("LoadingCanvasSlideOut", 0.55f);
        // The curtain rests for 0.1 s, then speeds up: it rises 32 in the first tenth of a second,
        // 109 in the next and 205 in the one after. The spinner is removed just as the movement
        // starts, so it doesn't hang over the opening scene.
        slideOut
            ->Curve("Curtain", "anchoredPosition.y",
                    {{0, 0}, {0.1f, 0}, {0.2f, 32}, {0.3f, 141}, {0.4f, 346}, {0.48f, 615}, {0.55f, kCurtainHidden}})
            .Event(0.1f, "DestroyLoadingIndicator")
            .Event(0.55f, "OnAnimationSlideOutEnd");
        auto slideIn = AnimationClip::Make("LoadingCanvasSlideIn", 0.45f);
        // The reverse, slowing down: 577 units in the first tenth of a second, only 6 in the last
        // 0.07 s. Both events wait for 0.45 s, when the screen is fully covered, so loading starts
        // out of sight.
        slideIn
            ->Curve("Curtain", "anchoredPosition.y",
                    {{0, kCurtainHidden}, {0.1f, 423}, {0.2f, 141}, {0.3f, 36}, {0.38f, 6}, {0.45f, 0}})
            .Event(0.45f, "SpawnLoadingIndicator")
            .Event(0.45f, "StartLoadingAsyncScene");
        auto c = std::make_shared<AnimatorController>();
        // SlideOut passes to Open, and SlideIn to Covered, after one full play. Open and Covered
        // have no clip, so the curtain rests where the last one left it. The trigger works from
        // any state, so a scene change can be asked for even while the curtain is still sliding
        // out.
        c->Trigger("LoadingCanvasSlideIn")
            .State("SlideOut", slideOut)
            .State("Open")
            .State("SlideIn", slideIn)
            .State("Covered")
            .Transition("SlideOut", "Open")
            .ExitTime(1)
            .AnyState("SlideIn")
            .When("LoadingCanvasSlideIn")
            .Transition("SlideIn", "Covered")
            .ExitTime(1);
        return c;
    }();
    return controller;
}

GameObject* BuildCurtain(Transform* parent) {
    // ChangeSceneScript finds the curtain by this object name.
    GameObject* root = ScreenCanvas(LoadingCanvasController::kObjectName, parent, kCurtainOrder);
    // The clips move this object alone; the hills and the edge are its children and travel with
    // it.
    GameObject* curtain = Stretched("Curtain", root);
    Picture(curtain, "UI/curtain", Color::white())->raycastTarget = false;
    GameObject* hills = GameObject::CreateUI("CurtainHills", curtain->transform());
    auto* hillsRect = hills->rectTransform();
    // Stretched along the bottom: a width of 0 in sizeDelta means exactly the curtain's width, and
    // 220 is the height.
    hillsRect->SetAnchors({0, 0}, {1, 0});
    hillsRect->pivot = {0.5f, 0};
    hillsRect->sizeDelta = {0, 220};
    Picture(hills, "UI/curtain_hills", Color::white())->raycastTarget = false;
    auto* edgeRect = Box(curtain->transform(), "CurtainEdge", kAccent)->rectTransform();
    edgeRect->SetAnchors({0, 0}, {1, 0});
    // The pivot at the top makes the edge hang 8 units below the curtain. With the curtain hidden
    // at 1000 its lower side is at 992, still above a canvas of 960.
    edgeRect->pivot = {0.5f, 1};
    edgeRect->sizeDelta = {0, 8};

    // An invisible panel to catch touches. It is a child of the root, not of the curtain, so it
    // stays over the screen when the curtain slides away.
    Dimmer(root, "BlockingInputPanel", Color::clear());

    root->AddComponent<engine::Animator>(CurtainAnimations());
    root->AddComponent<LoadingCanvasController>();
    return root;
}

// Makes no canvas of its own, so the parent has to lie under one. Its pictures ignore touches,
// which pass to whatever is below.
GameObject* BuildSpinner(const char* name, Transform* parent, Color ring, Color flake) {
    GameObject* spinner = GameObject::CreateUI(name, parent);
    spinner->rectTransform()->sizeDelta = {120, 120};
    Picture(spinner, "UI/spinner_ring", ring)->raycastTarget = false;
    Picture(Child("Snowflake", spinner, {0, 0}, {60, 60}), "UI/snowflake", flake)->raycastTarget = false;
    spinner->AddComponent<LoadingIndicatorController>();
    return spinner;
}

GameObject* BuildBrightIndicator(Transform* parent) {
    // Unlike the other two spinners, this one brings its own canvas, which lets it show above the
    // curtain.
    GameObject* root = ScreenCanvas(LoadingIndicatorController::kBrightTemplate, parent, kIndicatorOrder);
    BuildSpinner("LoadingIndicator", root->transform(), kSnow, Color::white());
    return root;
}

GameObject* BuildScreenshot(Transform* parent) {
    // Pixels as canvas units: the wipe measures the screen in pixels.
    GameObject* root = ScreenCanvas(ScreenshotCanvasAnimation::kTemplate, parent, kScreenshotOrder, false);
    GameObject* mask = GameObject::CreateUI("ScreenshotMask", root->transform());
    // The mask is turned by 45 degrees and the holder inside it by -45, which adds up to 0: the
    // picture stays upright while the rectangle that clips it has slanted sides.
    mask->transform()->setLocalEulerZ(45);
    GameObject* holder = GameObject::CreateUI("ScreenshotHolder", mask->transform());
    holder->transform()->setLocalEulerZ(-45);
    GameObject* image = GameObject::CreateUI("Screenshot", holder->transform());
    auto* wipe = image->AddComponent<DiagonalWipeImage>();
    wipe->raycastTarget = false;
    // The clipping goes through this pointer, so the mask object needs no picture or mask
    // component here.
    wipe->clipRect = mask->rectTransform();
    root->AddComponent<ScreenshotCanvasAnimation>();
    return root;
}

}  // namespace

// Only the properties are held back by the static flag; a repeated call registers the templates
// again, which a new engine needs.
void CoreTemplates::RegisterAll() {
    // Animated properties describe types, so once per process; templates belong to each engine.
    static bool propertiesDone = (RegisterProperties(), true);
    (void)propertiesDone;
    // BuildPopUp returns a finished tree, and the manager added to it decides how the pop-up
    // behaves. The server-problem template differs only in its names, title and manager.
    engine::Engine::RegisterTemplate(NoInternetPanelManager::kTemplate, [](Transform* parent) {
        GameObject* root = BuildPopUp("UI_NoInternetPanel", "No internet connection", "OK", parent);
        root->AddComponent<NoInternetPanelManager>();
        return root;
    });
    engine::Engine::RegisterTemplate(ServerProblemPanelManager::kTemplate, [](Transform* parent) {
        GameObject* root = BuildPopUp("UI_ServerProblemPanel", "Server problem", "OK", parent);
        root->AddComponent<ServerProblemPanelManager>();
        return root;
    });
    engine::Engine::RegisterTemplate(LoadingCanvasController::kTemplate, BuildCurtain);
    engine::Engine::RegisterTemplate(LoadingIndicatorController::kBrightTemplate, BuildBrightIndicator);
    // The dark and the plain spinner are registered bare, without a canvas, and differ only in
    // path and ring colour.
    engine::Engine::RegisterTemplate(LoadingIndicatorController::kDarkTemplate, [](Transform* parent) {
        return BuildSpinner(LoadingIndicatorController::kDarkTemplate, parent, kNight, kMuted);
    });
    engine::Engine::RegisterTemplate(LoadingIndicatorController::kTemplate, [](Transform* parent) {
        return BuildSpinner(LoadingIndicatorController::kTemplate, parent, kBlue, kMuted);
    });
    engine::Engine::RegisterTemplate(ScreenshotCanvasAnimation::kTemplate, BuildScreenshot);
}
