/*
 * Builds the start-up scenes and the pop-ups of the launch in code, widget by widget, and hands
 * the builder functions to the engine under their names. A scene builder creates its own canvas
 * and controllers; a pop-up builder takes a parent and returns the root it made. The pop-ups share
 * one pattern: Dimmed makes the root, SlotCall ties buttons to the controller's named slots, and
 * PanelAnimations supplies the fades of the consent panels. Controllers and animation clips reach
 * widgets by object name, so a name changed here has to change in the clip paths and in the
 * controller's lookups too.
 */
#include "core/launch/LaunchScenes.h"

#include <memory>
#include <string>

#include "core/analytics/FacebookAnalyticsController.h"
#include "core/state/Globals.h"
#include "core/server/NewVersionCanvasController.h"
#include "core/server/NewVersionCheck.h"
#include "core/notifications/PushNotifications.h"
#include "core/consent/RODO.h"
#include "core/consent/RODOCancelConsentSucessfully.h"
#include "core/consent/RODOInfoPanelController.h"
#include "core/consent/RODOPrivacyMenu.h"
#include "core/server/ServerCommunication.h"
#include "core/save/UserPreferences.h"
#include "core/launch/ValidateNickname.h"
#include "core/ui/UiWidgets.h"
#include "core/ui/LoadingCanvasController.h"
#include "core/launch/LoadingSceneController.h"
#include "core/state/CoreServices.h"
#include "core/launch/PickAvatarAndNicknameSceneController.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace UiWidgets;

namespace {

// These are ids, not the words shown: a builder passes them to Text while it runs, so a label gets
// the wording that is in force when its scene or pop-up is built.
constexpr const char* kTitleTextId = "GameTitle";
constexpr const char* kLoadingTextId = "Launch_Loading";
constexpr const char* kPickTitleTextId = "PickAvatar_Title";
constexpr const char* kMaleTextId = "PickAvatar_Male";
constexpr const char* kFemaleTextId = "PickAvatar_Female";
constexpr const char* kNicknameLabelTextId = "PickAvatar_NicknameLabel";
constexpr const char* kReadyTextId = "PickAvatar_Ready";
constexpr const char* kNewVersionTitleTextId = "NewVersion_Title";
constexpr const char* kNewVersionBodyTextId = "NewVersion_Text";
constexpr const char* kUpdateTextId = "NewVersion_Update";
constexpr const char* kQuitTextId = "NewVersion_Quit";
constexpr const char* kConsentTitleTextId = "RODO_InfoPanel_Title";
constexpr const char* kAgreeTextId = "RODO_InfoPanel_Agree";
constexpr const char* kDisagreeTextId = "RODO_InfoPanel_Disagree";
constexpr const char* kPrivacyTitleTextId = "RODO_PrivacyMenu_Title";
constexpr const char* kPolicyTextId = "RODO_PrivacyMenu_Policy";
constexpr const char* kCancelConsentTextId = "RODO_PrivacyMenu_CancelConsent";
constexpr const char* kConsentWithdrawnTextId = "RODO_CancelConsent_Text";

// Orders passed to ScreenCanvas. The scenes' own canvases use 0, the consent panels 800, the
// withdrawal message 801 and the update prompt 900, so the prompt ranks highest.
constexpr int kPanelOrder = 800;
constexpr int kPromptOrder = 900;

// The services every start-up scene may be entered with (a scene can be started on its own).
void EnsureServices() {
    // A holder is made only when none is found, so a scene entered later in the run keeps the one
    // that already carries the player's data. Globals is called just for its effect; the result is
    // not needed.
    if (!UserPreferences::FindHolder()) GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    Globals::instance();
}

// The start scene and the loading scene draw the same backdrop, title and text, so the picture
// stays the same when one gives way to the other.
void TitleAndLoading(GameObject* canvas) {
    Backdrop(canvas);
    Caption("GameTitle", canvas, {0, 90}, {1000, 120}, Text(kTitleTextId), 84, kSnow, true);
    Caption("LoadingText", canvas, {0, -20}, {600, 50}, Text(kLoadingTextId), 30, kMuted, false);
}

// ---- scenes

void BuildStart() {
    GameObject* canvas = ScreenCanvas("StartCanvas", nullptr, 0);
    TitleAndLoading(canvas);
    GameObject::Create("NewVersionCheck")->AddComponent<NewVersionCheckBeforeLogin>();
}

// The services come first, because LoadingSceneController looks for the preferences holder and
// Globals in its Start.
void BuildLoadingScene() {
    EnsureServices();
    // One test covers both components: analytics sits on the same object as the push
    // notifications, so entering the scene again adds neither of them twice.
    if (!engine::FindObjectOfType<PushNotifications>(true)) {
        GameObject* push = GameObject::Create(PushNotifications::kObjectName);
        push->AddComponent<PushNotifications>();
        push->AddComponent<FacebookAnalyticsController>();
    }
    GameObject* canvas = ScreenCanvas("LoadingSceneCanvas", nullptr, 0);
    TitleAndLoading(canvas);
    LoadingCanvasController::AddToScene();
    GameObject* controller = GameObject::Create("LoadingSceneController");
    // ServerCommunication shares the controller's object because LoadingSceneController::Start
    // fetches it with GetComponent. If it were missing, LogIn would add one there.
    controller->AddComponent<ServerCommunication>();
    controller->AddComponent<LoadingSceneController>();
    // An optional hook for further objects. It runs last, when the canvas and the controller
    // exist, and an empty one is skipped.
    if (auto& extras = CoreServices::Get().addToLoadingScene) extras();
}

// The animations have two layers: layer 0 colours the two cards, and layer 1, MessageBox, moves
// the message under the name field. Being separate, a change of character does not disturb a
// message on show. The order of layers matters, since OnInputEnd in the scene's controller asks
// for the state of layer 1 by number. The static keeps one set for later entries of the scene.
std::shared_ptr<const AnimatorController> PickAvatarAnimations() {
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto selected = [](const char* on, const char* off) {
            auto clip = AnimationClip::Make(std::string(on) + "Selected", 0.15f);
            // One clip recolours both cards over 0.15 s: the chosen one goes from kCard to
            // kAccent, the other from kAccent to kCard. For "Male" the paths are
            // Card/MaleCharacter and Card/FemaleCharacter, counted from the canvas that holds the
            // Animator.
            for (auto [path, from, to] : {std::tuple{on, kCard, kAccent}, std::tuple{off, kAccent, kCard}}) {
                std::string p = std::string("Card/") + path;
                clip->Curve(p, "color.r", {{0, from.r}, {0.15f, to.r}})
                    .Curve(p, "color.g", {{0, from.g}, {0.15f, to.g}})
                    .Curve(p, "color.b", {{0, from.b}, {0.15f, to.b}});
            }
            return clip;
        };
        auto hidden = AnimationClip::Make("Hidden", 0.1f);
        hidden->Steps("Card/NicknameMessageBox", "active", {{0, 0}});
        auto shown = AnimationClip::Make("Shown", 0.2f);
        // The box opens vertically: its height starts at 0.2, overshoots to 1.08 at 0.12 s and
        // settles at 1 at 0.2 s. The clip also switches the box on, since it is built inactive.
        shown->Steps("Card/NicknameMessageBox", "active", {{0, 1}})
            .Curve("Card/NicknameMessageBox", "localScale.y", {{0, 0.2f}, {0.12f, 1.08f}, {0.2f, 1}});
        auto shake = AnimationClip::Make("ShakeMessageBox", 0.4f);
        // The swing dies away, 14 left, 12 right, 8 left, 4 right, and ends at 0, which is the x
        // the box is built with, so it comes to rest in its own place.
        shake->Steps("Card/NicknameMessageBox", "active", {{0, 1}})
            .Curve("Card/NicknameMessageBox", "anchoredPosition.x",
                   {{0, 0}, {0.05f, -14}, {0.15f, 12}, {0.25f, -8}, {0.33f, 4}, {0.4f, 0}});
        auto c = std::make_shared<AnimatorController>();
        // The trigger names are the strings PickAvatarAndNicknameSceneController sets and resets.
        // When adds its condition to the AnyState just before it, and the states and transitions
        // after Layer belong to that layer, so the order of this chain carries meaning.
        c->Trigger("MaleCharacterSelected")
            .Trigger("FemaleCharacterSelected")
            .Trigger("ShowMessageBox")
            .Trigger("HideMessageBox")
            .Trigger("ShakeMessageBox")
            .State("Male", selected("MaleCharacter", "FemaleCharacter"))
            .State("Female", selected("FemaleCharacter", "MaleCharacter"))
            .AnyState("Male")
            .When("MaleCharacterSelected")
            .AnyState("Female")
            .When("FemaleCharacterSelected")
            .Layer("MessageBox")
            .State("Hidden", hidden)
            .State("Shown", shown)
            .State("ShakeMessageBox", shake)
            .AnyState("Shown")
            .When("ShowMessageBox")
            .AnyState("ShakeMessageBox", true)
            .When("ShakeMessageBox")
            .AnyState("Hidden")
            .When("HideMessageBox");
        return c;
    }();
    return controller;
}

GameObject* AvatarCard(const char* name, GameObject* card, float x, const std::string& caption, bool female,
                       std::function<void()> onClick) {
    // The starting colour depends on the object's name, not on the female flag. MaleCharacter
    // starts in the accent colour, which agrees with the controller's Start: it fires a trigger
    // for a female player and none for a male one. The std::string makes this a comparison of text
    // instead of pointers.
    GameObject* avatar = Panel(name, card, {x, 70}, {230, 250}, name == std::string("MaleCharacter") ? kAccent : kCard);
    avatar->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
    avatar->AddComponent<PickCharacterController>();
    GameObject* plate = Panel("Figure", avatar, {0, 22}, {200, 180}, kSnow);
    // The plate, suit, head and helmet do not take touches, so a press on the figure lands on the
    // card that carries the button.
    plate->GetComponent<engine::Image>()->raycastTarget = false;
    // A jumper's bust: helmet, face, suit; the female one with a longer helmet line.
    Color suit = female ? Color{0.84f, 0.25f, 0.42f, 1} : Color{0.18f, 0.42f, 0.78f, 1};
    GameObject* body = Panel("Suit", plate, {0, -48}, {120, 84}, suit);
    body->GetComponent<engine::Image>()->raycastTarget = false;
    Picture(Child("Head", plate, {0, 22}, {78, 78}), "UI/circle", {0.98f, 0.84f, 0.70f, 1})->raycastTarget = false;
    GameObject* helmet = Panel("Helmet", plate, {0, 52}, {female ? 96.0f : 86.0f, female ? 40.0f : 30.0f}, suit);
    helmet->GetComponent<engine::Image>()->raycastTarget = false;
    Caption("Caption", avatar, {0, -96}, {210, 40}, caption, 26, kInk, true);
    return avatar;
}

void BuildNicknameScene() {
    EnsureServices();
    GameObject* canvas = ScreenCanvas("PickAvatarCanvas", nullptr, 0);
    Backdrop(canvas);
    // The controller, the server link and the validator share the canvas object, where
    // FindReferences looks for the last two. The animator is handed over here because
    // FindReferences does not search for it.
    auto* controller = canvas->AddComponent<PickAvatarAndNicknameSceneController>();
    canvas->AddComponent<ServerCommunication>();
    canvas->AddComponent<ValidateNickname>();
    controller->pickAvatarAnimator = canvas->AddComponent<engine::Animator>(PickAvatarAnimations());
    // The callbacks hold a Ref and test it at each call, so a press or an end of editing that
    // comes after the controller is gone does nothing.
    engine::Ref<PickAvatarAndNicknameSceneController> self(controller);
    auto call = [self](void (PickAvatarAndNicknameSceneController::*fn)()) {
        return [self, fn] {
            if (auto* c = self.get()) (c->*fn)();
        };
    };

    Caption("Title", canvas, {0, 300}, {1000, 70}, Text(kPickTitleTextId), 46, kSnow, true);
    GameObject* card = Panel("Card", canvas, {0, 10}, {820, 500}, WithAlpha(kSnow, 0.97f));
    AvatarCard("MaleCharacter", card, -140, Text(kMaleTextId), false,
               call(&PickAvatarAndNicknameSceneController::OnMaleCharacterClick));
    AvatarCard("FemaleCharacter", card, 140, Text(kFemaleTextId), true,
               call(&PickAvatarAndNicknameSceneController::OnFemaleCharacterClick));

    Caption("NicknameLabel", card, {0, -88}, {600, 36}, Text(kNicknameLabelTextId), 24, kMuted, true);
    GameObject* field = Panel("NicknameInputField", card, {0, -140}, {560, 64}, kField);
    GameObject* fieldText = Child("NicknameText", field, {0, 0}, {520, 56});
    auto* input = field->AddComponent<engine::InputField>();
    input->textComponent = Label(fieldText, "", 32, kInk, true);
    // A long name shrinks onto one line inside the field instead of wrapping over the label.
    input->textComponent->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    // The size adapts between 14 and 32 to the length of the name.
    input->textComponent->resizeTextForBestFit = true;
    input->textComponent->resizeTextMinSize = 14;
    input->textComponent->resizeTextMaxSize = 32;
    // This lies above the 25 units NameRules allows by default, so a name of 30 letters can be
    // typed in full and is then refused as too long, with a reason, instead of being cut silently.
    input->characterLimit = 40;
    // The text passed in is ignored because OnInputEnd reads the field itself; that lets the ready
    // button call it too.
    input->onEndEdit.AddListener([self](const std::string&) {
        if (auto* c = self.get()) c->OnInputEnd();
    });

    GameObject* box = Panel("NicknameMessageBox", card, {0, -208}, {760, 52}, kWarning);
    box->GetComponent<engine::Image>()->raycastTarget = false;
    Caption("NicknameMessageBoxText", box, {0, 0}, {730, 46}, "", 22, kSnow, true);
    // The box starts inactive and the Shown and ShakeMessageBox clips switch it on. FindReferences
    // still gets its text, as its search below the root includes hidden widgets.
    box->SetActive(false);

    Button("ReadyButton", canvas, {0, -295}, {320, 76}, kAccent, Text(kReadyTextId), kSnow,
           call(&PickAvatarAndNicknameSceneController::OnReadyButtonClick));

    LoadingCanvasController::AddToScene();
    // An invisible image over the whole canvas, added after the other widgets. While raycastTarget
    // is off, touches pass through; BlockInput in the scene's controller turns it on during a
    // request to the server.
    GameObject* blocker = Stretched("BlockInputPanel", canvas);
    auto* catcher = blocker->AddComponent<engine::Image>();
    catcher->color = Color::clear();
    catcher->raycastTarget = false;
}

// ---- templates

GameObject* Dimmed(const std::string& name, Transform* parent, int order) {
    // The CanvasGroup lets one alpha value fade the whole pop-up; the clips of PanelAnimations
    // drive it on the root.
    GameObject* root = ScreenCanvas(name, parent, order);
    root->AddComponent<engine::CanvasGroup>();
    // Keeps touches from the screen below.
    Dimmer(root, "Dim");
    return root;
}

// Makes a button callback that looks the controller up when pressed, not when built. The builders
// need this, since they add the controller to the root after the buttons. The slot name is kept as
// a bare pointer, so it must outlive the button; the callers pass string literals. With the root
// or the controller gone, a press does nothing.
template <class Controller>
std::function<void()> SlotCall(GameObject* root, const char* slot) {
    engine::Ref<GameObject> owner(root);
    return [owner, slot] {
        if (GameObject* o = owner.get())
            if (auto* c = o->GetComponent<Controller>()) c->CallSlot(slot);
    };
}

// Unlike the consent panels, the prompt gets no Animator here and its alpha is left as made, so it
// does not fade in.
GameObject* BuildUpdatePrompt(Transform* parent) {
    GameObject* root = Dimmed("NewVersionCanvas", parent, kPromptOrder);
    GameObject* panel = Panel("Panel", root, {0, 0}, {700, 420}, kSnow);
    Band(panel, 180, 660);
    Caption("TitleText", panel, {0, 110}, {620, 70}, Text(kNewVersionTitleTextId), 40, kInk, true);
    GameObject* body = Caption("BodyText", panel, {0, 20}, {600, 90}, Text(kNewVersionBodyTextId), 28, kInk, false);
    body->GetComponent<engine::Text>()->resizeTextMaxSize = 28;
    Button("UpdateButton", panel, {0, -80}, {380, 80}, kAccent, Text(kUpdateTextId), kSnow,
           SlotCall<NewVersionCanvasController>(root, "OnUpdateButtonPressed"));
    Button("CloseButton", panel, {0, -164}, {260, 56}, kNightLight, Text(kQuitTextId), kSnow,
           SlotCall<NewVersionCanvasController>(root, "OnCloseButtonPressed"));
    root->AddComponent<NewVersionCanvasController>();
    return root;
}

// Fades and grows in, then fades out and calls the panel's end of animation.
std::shared_ptr<const AnimatorController> PanelAnimations(bool waitsToAppear) {
    // The flag picks one of two sets of trigger names, and the panel's controller has to use the
    // matching one. With waitsToAppear the panel rests in Hidden until "Appear" and leaves on
    // "Disappear"; without it, Appear is the first state and the panel leaves on "Hide".
    auto appear = AnimationClip::Make("Appear", 0.3f);
    // An empty path means the animated root itself and "Panel" its child. The fade is complete at
    // 0.18 s, while the size still runs from 0.8 over 1.03 to 1 at 0.3 s.
    appear->Curve("", "CanvasGroup.alpha", {{0, 0}, {0.18f, 1}})
        .Curve("Panel", "localScale.x", {{0, 0.8f}, {0.2f, 1.03f}, {0.3f, 1}})
        .Curve("Panel", "localScale.y", {{0, 0.8f}, {0.2f, 1.03f}, {0.3f, 1}});
    auto disappear = AnimationClip::Make("Disappear", 0.25f);
    // The event sits at the clip's last moment, when alpha has reached 0, so whatever
    // OnEndAnimation does happens with the panel out of sight. Moving one time means moving the
    // other.
    disappear->Curve("", "CanvasGroup.alpha", {{0, 1}, {0.25f, 0}}).Event(0.25f, "OnEndAnimation");
    auto c = std::make_shared<AnimatorController>();
    if (waitsToAppear) {
        auto hidden = AnimationClip::Make("Hidden", 0.1f);
        // A flat curve: it holds alpha at 0 for as long as the panel waits.
        hidden->Curve("", "CanvasGroup.alpha", {{0, 0}, {0.1f, 0}});
        c->Trigger("Appear").Trigger("Disappear");
        c->State("Hidden", hidden).State("Appear", appear).State("Disappear", disappear);
        c->AnyState("Appear").When("Appear").AnyState("Disappear").When("Disappear");
    } else {
        c->Trigger("Hide");
        c->State("Appear", appear).State("Disappear", disappear).AnyState("Disappear").When("Hide");
    }
    return c;
}

GameObject* BuildConsentPanel(Transform* parent) {
    GameObject* root = Dimmed("RODO_Info", parent, kPanelOrder);
    // Transparent from the moment it is built, so the panel does not flash up before its Hidden
    // state takes hold.
    root->GetComponent<engine::CanvasGroup>()->alpha = 0;
    GameObject* panel = Panel("Panel", root, {0, 0}, {820, 560}, kSnow);
    Band(panel, 250, 780);
    Caption("TitleText", panel, {0, 200}, {640, 60}, Text(kConsentTitleTextId), 38, kInk, true);
    Caption("Counter", panel, {340, 200}, {100, 40}, "", 20, kMuted, false);
    GameObject* main = Caption("MainTextField", panel, {0, 30}, {720, 250}, "", 26, kInk, false);
    main->GetComponent<engine::Text>()->lineSpacing = 1.15f;
    Button("AgreeButton", panel, {150, -200}, {300, 80}, kAccent, Text(kAgreeTextId), kSnow,
           SlotCall<RODOInfoPanelController>(root, "OnAgreeButtonPressed"));
    Button("DisagreeButton", panel, {-170, -200}, {260, 64}, kCard, Text(kDisagreeTextId), kInk,
           SlotCall<RODOInfoPanelController>(root, "OnDisagreeButtonPressed"));
    // Built at the first opening and shared by later copies of this panel. The other two consent
    // builders keep statics of their own.
    static auto animations = PanelAnimations(true);
    root->AddComponent<engine::Animator>(animations);
    // The controller goes on last, when the widgets and the animator are in place.
    root->AddComponent<RODOInfoPanelController>();
    return root;
}

GameObject* BuildPrivacyMenu(Transform* parent) {
    GameObject* root = Dimmed("RODO_Privacy_Menu", parent, kPanelOrder);
    GameObject* panel = Panel("Panel", root, {0, 0}, {640, 420}, kSnow);
    Band(panel, 180, 600);
    Caption("TitleText", panel, {0, 120}, {520, 60}, Text(kPrivacyTitleTextId), 38, kInk, true);
    Button("PrivacyButton", panel, {0, 20}, {460, 76}, kNightLight, Text(kPolicyTextId), kSnow,
           SlotCall<RODOPrivacyMenu>(root, "OnClickPrivacy"));
    Button("CancelConsentButton", panel, {0, -80}, {460, 76}, kAccent, Text(kCancelConsentTextId), kSnow,
           SlotCall<RODOPrivacyMenu>(root, "OnClickCancelConsent"));
    GameObject* close = Button("CloseButton", panel, {290, 180}, {64, 64}, kNight, "X", kSnow,
                               SlotCall<RODOPrivacyMenu>(root, "OnBackAction"));
    // The plain button picture is swapped for a circle. Type Simple draws the sprite whole across
    // the 64 by 64 square.
    close->GetComponent<engine::Image>()->sprite = engine::SpriteLibrary::Load("UI/circle");
    close->GetComponent<engine::Image>()->type = engine::Image::Type::Simple;
    // This menu does not wait: it appears as soon as it is made, and its controller closes it with
    // "Hide".
    static auto animations = PanelAnimations(false);
    root->AddComponent<engine::Animator>(animations);
    root->AddComponent<RODOPrivacyMenu>();
    return root;
}

GameObject* BuildConsentWithdrawn(Transform* parent) {
    // One above the privacy menu's order, so the message ranks over the menu even while that is
    // still on screen.
    GameObject* root = Dimmed("RODO_CancelConsent_Sucessfully", parent, kPanelOrder + 1);
    GameObject* panel = Panel("Panel", root, {0, 0}, {600, 240}, kSnow);
    Band(panel, 100, 560);
    // The panel has a message and no button, so closing it is left to the component added below.
    Caption("MessageText", panel, {0, 0}, {520, 120}, Text(kConsentWithdrawnTextId), 30, kInk, true);
    static auto animations = PanelAnimations(false);
    root->AddComponent<engine::Animator>(animations);
    root->AddComponent<RODOCancelConsentSucessfully>();
    return root;
}

}  // namespace

// Passes on builder functions, not finished objects. The names come from constants of the classes
// concerned, but LoadingSceneController leaves for the nickname scene by its own kNicknameScene,
// which has to equal the kSceneName registered here.
void LaunchScenes::Register() {
    engine::Engine::RegisterScene(kFirstScene, BuildStart);
    engine::Engine::RegisterScene(LoadingSceneController::kSceneName, BuildLoadingScene);
    engine::Engine::RegisterScene(PickAvatarAndNicknameSceneController::kSceneName, BuildNicknameScene);
    engine::Engine::RegisterTemplate(NewVersionCheck::kPromptTemplate, BuildUpdatePrompt);
    engine::Engine::RegisterTemplate(RODO::kInfoTemplate, BuildConsentPanel);
    engine::Engine::RegisterTemplate(RODO::kPrivacyMenuTemplate, BuildPrivacyMenu);
    engine::Engine::RegisterTemplate(RODO::kCancelConsentTemplate, BuildConsentWithdrawn);
}
