/*
 * Builds three overlay canvases for an online jump room and offers them as templates: the
 * countdown badge, the time-up card and the pause of a room played in turns. A builder gets the
 * parent transform and returns the canvas root. The badge and the card share PopStates, whose
 * clips act on one child named by its path. That child starts inactive while the Animator sits on
 * the root, so a trigger can still bring it up. Register ties the builders to their template
 * names.
 */
#include "online/OnlineRoomTemplates.h"

#include "core/ui/LayoutHelpers.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "jump/room/PausePanelController.h"
#include "online/NetworkGameRoomController.h"
#include "online/NetworkGameRoomFriendsController.h"

using namespace engine;
using namespace UiWidgets;

namespace {

// "FadeIn" pops the object up from nothing, "FadeOut" shrinks it away; it starts hidden.
std::shared_ptr<AnimatorController> PopStates(const std::string& path) {
    // The active key holds the object off for as long as this state lasts; the clip's length
    // matters little.
    auto hidden = AnimationClip::Make("Hidden", 0.01f);
    hidden->Steps(path, "active", {{0, 0}});
    auto in = AnimationClip::Make("FadeIn", 0.3f);
    in->Steps(path, "active", {{0, 1}});
    // The scale starts at 0.3, overshoots to 1.06 at 0.2 s and settles at 1 at 0.3 s. The y curve
    // has the same keys, so the object keeps its proportions.
    in->Curve(path, "localScale.x", AnimationCurve({{0, 0.3f}, {0.2f, 1.06f}, {0.3f, 1}}));
    in->Curve(path, "localScale.y", AnimationCurve({{0, 0.3f}, {0.2f, 1.06f}, {0.3f, 1}}));
    auto out = AnimationClip::Make("FadeOut", 0.25f);
    out->Curve(path, "localScale.x", AnimationCurve({{0, 1}, {0.25f, 0}}));
    out->Curve(path, "localScale.y", AnimationCurve({{0, 1}, {0.25f, 0}}));
    // The object is switched off at 0.25 s, the moment its scale reaches 0; an earlier step would
    // cut the shrinking short.
    out->Steps(path, "active", {{0, 1}, {0.25f, 0}});
    auto c = std::make_shared<AnimatorController>();
    c->Trigger("FadeIn").Trigger("FadeOut").State("Hidden", hidden).State("FadeIn", in).State("FadeOut", out);
    // Both transitions start from any state, so a trigger is answered even in the middle of the
    // other clip.
    c->AnyState("FadeIn").When("FadeIn").AnyState("FadeOut").When("FadeOut");
    return c;
}

// A clock pill at the top centre: the time left to leave the bench ("6s" in a quick game, "00:00:16"
// in the rooms played in turns). The pill grows from the centre to fit its text; the clock stays
// at its left end.
GameObject* BuildCountdownBadge(Transform* parent) {
    // kClockRoom is the width kept free at the left for the clock, kMargin the spare width shared
    // by the text's two sides.
    constexpr float kClockRoom = 80, kMargin = 22;
    GameObject* root = HudCanvas(NetworkGameRoomController::kCountdownBadge, parent, 25);
    Image* pill = Box(root->transform(), "Pill", kGlass);
    Place(pill->gameObject(), {0.5f, 1}, {0, -70}, {230, 92});
    Image* rim = Box(pill->transform(), "Rim", WithAlpha(kAccent, 0.95f));
    Place(rim->gameObject(), {0.5f, 0}, {0, 0}, {200, 6}, {0.5f, 0});
    // Anchored to both lower corners, the rim follows the pill's width less 30: 200 on a pill of
    // 230, more once the pill has grown.
    rim->rectTransform()->SetAnchors({0, 0}, {1, 0});
    rim->rectTransform()->sizeDelta = {-30, 6};
    RectTransform* clock =
        Icon("Clock", pill->gameObject(), {0, 0}, SpriteLibrary::Load("Online/clock"))->rectTransform();
    // Anchored to the left edge, the clock keeps its distance from it however wide the pill
    // becomes.
    clock->SetAnchors({0, 0.5f}, {0, 0.5f});
    clock->anchoredPosition = {49, 0};
    clock->sizeDelta = {54, 54};
    engine::Text* seconds = TextChild(pill->transform(), "Seconds", "", 42, kWhite, TextAnchor::MiddleCenter, true);
    // On a text stretched over the pill, a size of -91 and a shift of 34.5 leave 80 free at the
    // left for the clock and 11 at the right.
    seconds->rectTransform()->sizeDelta = {-(kClockRoom + kMargin / 2), 0};
    seconds->rectTransform()->anchoredPosition = {(kClockRoom - kMargin / 2) / 2, 0};
    seconds->horizontalOverflow = HorizontalWrapMode::Overflow;
    auto* fit = pill->gameObject()->AddComponent<FitWidthToText>();
    fit->text = seconds;
    fit->padding = kClockRoom + kMargin;
    // Just the pill is switched off, not the root: the root's Animator has to keep running to
    // answer "FadeIn".
    pill->gameObject()->SetActive(false);
    root->AddComponent<Animator>()->setController(PopStates("Pill"));
    return root;
}

// Time is up: a dimmed screen with a card that says why, and the way back to the main menu.
GameObject* BuildTimeUpPanel(Transform* parent) {
    GameObject* root = HudCanvas(NetworkGameRoomController::kTimeUpPanel, parent, 45);
    GameObject* panel = Stretched("Panel", root);
    Dimmer(panel, "Dim");
    GameObject* card = Panel("Card", panel, {0, 0}, {620, 340}, kSnow);
    Band(card, 160, 620, kWarning);
    Icon("Clock", card, {0, 104}, SpriteLibrary::Load("Online/clock"))->rectTransform()->sizeDelta = {64, 64};
    Caption("Title", card, {0, 40}, {560, 56}, Tr("OnlineTimeUpTitle"), 40, kInk, true);
    Caption("Message", card, {0, -28}, {540, 70}, Tr("OnlineTimeUpMessage"), 24, kMuted, false);
    // The room is looked up at the click instead of being captured while building; if there is
    // none, the click does nothing.
    UiWidgets::Button("MainMenuButton", card, {0, -118}, {320, 70}, kLeave, Tr("OnlineTimeUpButton"), kWhite, [] {
        if (auto* room = FindObjectOfType<NetworkGameRoomController>(true)) room->OnCancelButtonClicked();
    });
    panel->SetActive(false);
    root->AddComponent<Animator>()->setController(PopStates("Panel"));
    return root;
}

// The pause of a room played in turns: resume or leave for the main menu; no restart, the jump
// belongs to the room.
GameObject* BuildTurnPausePanel(Transform* parent) {
    GameObject* root = HudCanvas("UI_GamePausePanel", parent, 40);
    engine::Image* dim = Box(root->transform(), "PausePanel", kDim);
    dim->rectTransform()->Stretch();
    // The dimmed area takes the taps itself, so they do not reach the controls beneath the pause.
    dim->raycastTarget = true;
    engine::Image* box = Box(dim->transform(), "Box", kNavy);
    Place(box->gameObject(), {0.5f, 0.5f}, {0, 0}, {460, 340});
    TextChild(box->transform(), "Title", Tr("GamePause_Title"), 44, kGold, TextAnchor::UpperCenter, true)
        ->rectTransform()->anchoredPosition = {0, -30};
    auto* holder = GameObject::CreateUI("Controller", dim->transform());
    auto* controller = holder->AddComponent<PausePanelController>();
    controller->resumeButton =
        MakeButton(box->transform(), "ResumeButton", Tr("GamePause2_Resume"), kGo, {0.5f, 0.5f}, {0, 10}, {340, 72});
    controller->exitButton =
        MakeButton(box->transform(), "ExitButton", Tr("GamePause2_MainMenu"), kLeave, {0.5f, 0.5f}, {0, -90}, {340, 72});
    // BindButtons takes no arguments, so both button fields are filled before it is called.
    controller->BindButtons();
    return root;
}

}  // namespace

void OnlineRoomTemplates::Register() {
    OfferTemplate(NetworkGameRoomFriendsController::kPausePanelTemplate, BuildTurnPausePanel);
    OfferTemplate(kCountdownBadge, BuildCountdownBadge);
    OfferTemplate(kTimeUpPanel, BuildTimeUpPanel);
}
