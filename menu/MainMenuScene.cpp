/*
 * Builds the main menu's scene in code: shared objects and sections first, then the overlay and
 * options canvases. Buttons are wired in two ways: the options panel binds member functions
 * through Call, which the compiler checks, while the overlay sends method names as text to its
 * root object. Both test their object reference at click time, so a click after the target has
 * gone does nothing. SwitchRow ties together a slider component, an Options call and the drawn
 * state, which SwitchLook copies from the row's animator on each update.
 */
#include "menu/MainMenuScene.h"

#include "core/save/UserPreferences.h"
#include "core/sound/SoundSliderController.h"
#include "core/ui/CanvasPanelAnimation.h"
#include "core/ui/LoadingCanvasController.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MenuServices.h"
#include "menu/MenuWidgets.h"
#include "menu/display/MainMenuBackgroundController.h"
#include "menu/options/Options.h"
#include "menu/overlay/MainMenuOverlayController.h"
#include "menu/popups/PlayerProgressPopUpsController.h"
#include "menu/sections/MenuSection.h"
#include "modes/IMenuBackground.h"

namespace {

using namespace UiWidgets;
using engine::GameObject;
using engine::Vector2;
using Type = OverlayButtonAnimator::ButtonType;

// Shows a switch's state from its animator's "Enabled": the on picture over the off one, the knob.
class SwitchLook : public engine::Component {
public:
    // SwitchRow fills these fields after adding the component. Update does nothing while the
    // animator is null, and a missing picture or knob is skipped on its own.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> on, off;
    engine::RectTransform* knob = nullptr;
    void Update() override {
        if (!animator) return;
        bool enabled = animator->GetBool("Enabled");
        // The knob is 48 wide in a pill of 110: at 26 its right edge is at 26 + 24 = 50 of 55, so
        // a margin of 5 stays at either end. It jumps between the two places without easing.
        if (knob) knob->anchoredPosition.x = enabled ? 26 : -26;
        // Just the alpha changes, so the pictures keep their colours and their objects stay
        // active.
        if (on) on->color.a = enabled ? 1.0f : 0.0f;
        if (off) off->color.a = enabled ? 0.0f : 1.0f;
    }
};

// Turns a member function into a click handler. The component is looked up when the handler runs,
// not when it is bound, so a destroyed object or a missing component makes the click a no-op
// instead of a call through a stale pointer.
template <class T>
std::function<void()> Call(GameObject* o, void (T::*fn)()) {
    engine::Ref<GameObject> ref = o;
    return [ref, fn] {
        if (ref)
            if (auto* t = ref->GetComponent<T>()) (t->*fn)();
    };
}

// One switch row: the label and a pill that flips the saved setting (and the panel's own call).
template <class Slider>
Slider* SwitchRow(GameObject* card, const std::string& name, float y, const std::string& textId, GameObject* panel,
                  void (Options::*panelCall)(), engine::Ref<engine::Image>& onOut, engine::Ref<engine::Image>& offOut) {
    GameObject* row = Child(name, card, {0, y}, {560, 64});
    // A static in a function template exists once per Slider type: the sound and music rows each
    // get a controller on their first build and reuse it on later builds. "Enabled" starts true,
    // which matches the knob's starting place at +26.
    static auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->Bool("Enabled", true);
        return c;
    }();
    auto* animator = row->AddComponent<engine::Animator>(controller);
    Label(Child("Label", row, {-120, 0}, {300, 50}), Text(textId), 28, kInk, true, engine::TextAnchor::MiddleLeft);
    GameObject* pill = Child("Switch", row, {190, 0}, {110, 56});
    pill->AddComponent<engine::Image>()->color = engine::Color::clear();
    // Off is created before On so that it lies underneath; the two have the same size, and On
    // hides it completely when opaque.
    GameObject* off = Panel("Off", pill, {0, 0}, {110, 56}, kMuted);
    GameObject* on = Panel("On", pill, {0, 0}, {110, 56}, {0.18f, 0.62f, 0.35f, 1});
    GameObject* knob = Panel("Knob", pill, {26, 0}, {48, 48}, kSnow);
    knob->GetComponent<engine::Image>()->sprite = engine::SpriteLibrary::Load("UI/circle");
    knob->GetComponent<engine::Image>()->type = engine::Image::Type::Simple;
    // The pill's own clear image is there to take the click, so the three pictures drawn over it
    // must not catch it first.
    for (GameObject* g : {off, on, knob}) g->GetComponent<engine::Image>()->raycastTarget = false;
    auto* slider = pill->AddComponent<Slider>();
    auto* button = pill->AddComponent<engine::Button>();
    engine::Ref<Slider> s = slider;
    auto call = Call<Options>(panel, panelCall);
    // The slider changes first and the panel's call follows, so the Options method runs after the
    // change. The slider is held by a tested reference, like the panel inside `call`.
    button->onClick.AddListener([s, call] {
        if (s) s->Change();
        call();
    });
    auto* look = pill->AddComponent<SwitchLook>();
    look->animator = animator;
    look->on = on->GetComponent<engine::Image>();
    look->off = off->GetComponent<engine::Image>();
    look->knob = knob->rectTransform();
    // These out parameters are fields of the Options component, so the panel refers to the very
    // images that SwitchLook fades.
    onOut = look->on;
    offOut = look->off;
    return slider;
}

void BuildOptions() {
    // Order 40 puts the panel above the overlay canvas, which uses 30.
    GameObject* root = ScreenCanvas(Options::kObjectName, nullptr, 40);
    root->rectTransform()->Stretch();
    root->AddComponent<engine::CanvasGroup>();
    GameObject* dim = Stretched("Dim", root);
    dim->AddComponent<engine::Image>()->color = {0.02f, 0.05f, 0.12f, 0.6f};
    GameObject* card = Panel("Panel", root, {0, 0}, {760, 560}, kSnow);
    Panel("Band", card, {0, 204}, {720, 6}, kBlue);
    Label(Child("Title", card, {0, 234}, {600, 50}), Text("MainMenu_Options"), 36, kInk, true);
    auto* options = root->AddComponent<Options>();
    // The row's "on" image goes to two owners: the Options fields through the out parameters, and
    // the slider's own field through the returned pointer. The music row below does the same.
    SwitchRow<SoundSliderController>(card, "SoundRow", 150, "MainMenu_Sound", root, &Options::SoundOnOff,
                                     options->soundImageOn, options->soundImageOff)
        ->soundOn = options->soundImageOn;
    SwitchRow<MusicSliderController>(card, "MusicRow", 80, "MainMenu_Music", root, &Options::MusicOnOff,
                                     options->musicImageOn, options->musicImageOff)
        ->musicOn = options->musicImageOn;
    // Two columns of three buttons. With centres at -175 and 175 and a width of 330, the gap
    // between columns is 350 - 330 = 20; rows are 90 apart and 72 high, which leaves 18. `accent`
    // picks the button colour.
    struct Entry {
        const char* name;
        const char* text;
        Vector2 at;
        void (Options::*call)();
        bool accent;
    } entries[] = {{"NicknameButton", "MainMenu_ChangeNickname", {-175, -5}, &Options::OnChangeNickButton, true},
                   {"TutorialButton", "MainMenu_Tutorial", {175, -5}, &Options::OnTutorialButton, true},
                   {"RateButton", "MainMenu_RateGame", {-175, -95}, &Options::OnRateAppButton, false},
                   {"OurGamesButton", "MainMenu_OurGames", {175, -95}, &Options::OurGamesButton, false},
                   {"PrivacyButton", "MainMenu_Privacy", {-175, -185}, &Options::OnPrivatePolicyButton, false},
                   {"Facebook", "MainMenu_Facebook", {175, -185}, &Options::OnOurFacebookButton, false}};
    for (const Entry& e : entries)
        Button(e.name, card, e.at, {330, 72}, e.accent ? kAccent : kBlue, Text(e.text), kSnow, Call<Options>(root, e.call));
    GameObject* close = Button("CloseButton", card, {344, 244}, {60, 60}, kNight, "X", kSnow, Call<Options>(root, &Options::OnBackAction));
    close->GetComponent<engine::Image>()->sprite = engine::SpriteLibrary::Load("UI/circle");
    close->GetComponent<engine::Image>()->type = engine::Image::Type::Simple;
    auto* anim = root->AddComponent<CanvasPanelAnimation>();
    anim->content = card->rectTransform();
    // The two positions differ by 40 units vertically: the card belongs at the centre when shown
    // and slightly lower when hidden.
    anim->visibleAnchoredPosition = {0, 0};
    anim->hidedAnchoredPosition = {0, -40};
    anim->animationTime = 0.25f;
}

void BuildOverlay() {
    GameObject* root = ScreenCanvas("UI_Canvas_Overlay", nullptr, 30);
    root->rectTransform()->Stretch();
    auto* overlay = root->AddComponent<MainMenuOverlayController>();
    (void)overlay;
    // Makes a handler that sends a method name to the overlay's root. The name is copied into a
    // string the handler owns. Nothing checks the spelling at compile time, so renaming a
    // controller method means changing its text here too.
    auto slot = [root](const char* name) {
        engine::Ref<GameObject> ref = root;
        std::string n = name;
        return [ref, n] {
            if (ref) engine::SendMessage(ref.get(), n);
        };
    };
    // The top strip: rank, name, level, development and options.
    GameObject* top = Panel("TopBar", root, {0, 318}, {1256, 74}, {kNight.r, kNight.g, kNight.b, 0.9f});
    KeepToEdge(top, {0.5f, 1});
    // The icon gets no sprite here and the name below starts empty; this builder only makes the
    // objects and their layout.
    GameObject* rank = Child("RankIcon", top, {-588, 0}, {56, 56});
    rank->AddComponent<engine::Image>()->raycastTarget = false;
    GameObject* name = Child("PlayerName", top, {-370, 0}, {360, 44});
    auto* nameText = Label(name, "", 28, kSnow, true, engine::TextAnchor::MiddleLeft);
    // A long name keeps its size of 28 and runs past its box instead of shrinking or wrapping. The
    // box ends at -370 + 180 = -190 and the level bar starts at -20 - 115 = -135, so 55 units are
    // free for the excess.
    nameText->resizeTextForBestFit = false;
    nameText->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    MenuWidgets::LevelBar(top, {-20, 0});
    GameObject* dev = Panel("DevelopmentButton", top, {420, 0}, {220, 58}, kAccent);
    dev->AddComponent<engine::Button>()->onClick.AddListener(slot("OnCharacterDevelopementButtonPressed"));
    GameObject* devIcon = Child("Icon", dev, {-78, 0}, {46, 46});
    auto* devImage = devIcon->AddComponent<engine::Image>();
    devImage->sprite = engine::SpriteLibrary::Load("MainMenu/icon_development");
    devImage->raycastTarget = false;
    Label(Child("Text", dev, {24, 0}, {150, 44}), Text("MainMenu_Development"), 24, kSnow, true);
    MenuWidgets::IconButton("OptionsButton", top, {584, 0}, 58, "MainMenu/icon_options", slot("OnOptionsButtonPressed"));
    // The tab bar.
    GameObject* bar = Panel("TabBar", root, {0, -306}, {1000, 106}, kSnow);
    KeepToEdge(bar, {0.5f, 0});
    struct TabEntry {
        const char* name;
        Type type;
        const char* icon;
        const char* text;
        const char* call;
        float x;
    } tabs[] = {{"CareerButton", Type::Career, "MainMenu/icon_career", "MainMenu_Career", "OnCareerPanelClick", -300},
                {"ChestsButton", Type::Chests, "MainMenu/icon_chests", "MainMenu_Chests", "OnChestsPanelClick", -100},
                {"RivalryButton", Type::Rivalry, "MainMenu/icon_rivalry", "MainMenu_Rivalry", "OnRivalryPanelClick", 100},
                {"TeamsButton", Type::Teams, "MainMenu/icon_teams", "MainMenu_Teams", "OnTeamsPanelClick", 300}};
    for (const TabEntry& t : tabs) MenuWidgets::Tab(t.name, bar, {t.x, 0}, t.type, t.icon, Text(t.text), slot(t.call));
}

}  // namespace

void MainMenuScene::Build() {
    // An existing holder is kept with its data; a second one would split the preferences between
    // two objects.
    if (!UserPreferences::FindHolder())
        GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    LoadingCanvasController::AddToScene();
    // The template must be registered before this scene is built. Its controller sits on a child
    // of the root, hence the search through children; if nothing is instantiated, the menu is
    // built without a background.
    if (GameObject* background = engine::Instantiate(IMenuBackground::kTemplate))
        if (auto* controller = background->GetComponentInChildren<MainMenuBackgroundController>()) controller->hiddenOnStart = false;
    // The sections must exist before the end of this method, where the career is found by its
    // object name and faded in.
    for (auto kind : {MenuSections::Kind::Career, MenuSections::Kind::CareerMap, MenuSections::Kind::Chests,
                      MenuSections::Kind::Rivalry, MenuSections::Kind::Teams})
        MenuSections::Build(kind);
    BuildOverlay();
    BuildOptions();
    MenuServices::Current().AttachMenuBadges();
    GameObject::Create(PlayerProgressPopUpsController::kObjectName)->AddComponent<PlayerProgressPopUpsController>();
    // The career is the section shown when the menu opens.
    if (auto* career = engine::GameObject::Find(MenuSections::ObjectName(MenuSections::Kind::Career)))
        if (auto* section = career->GetComponent<MenuSection>()) section->FadeIn();
}
