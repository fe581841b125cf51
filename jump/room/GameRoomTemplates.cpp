/*
 * Builds the jump scene's on-screen displays in code and offers a builder for each under a
 * template name. A builder makes a canvas under the given parent, fills it with boxes, texts and
 * buttons, then attaches the controllers and hands them parts they work on. Object names matter as
 * well as references: the banner clips reach the stripe by its path, and the jump summary finds
 * its body by name. Positions run from the anchor to an element's centre, so its edges lie half
 * its size to either side.
 */
#include "jump/room/GameRoomTemplates.h"

#include "core/texts/LanguageController.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jump/room/BadJumpController.h"
#include "jump/competition/CalculateNotes.h"
#include "jump/room/CurrentCharacterSpeedController.h"
#include "jump/room/GameController.h"
#include "jump/room/GameRoomServices.h"
#include "jump/room/JumpQualityController.h"
#include "jump/room/JumpQualityIndicator.h"
#include "jump/competition/JumpSummary.h"
#include "jump/room/LandingQualityController.h"
#include "jump/room/Pause.h"
#include "jump/room/PausePanelController.h"
#include "jump/room/PlayerTeamNameLabel.h"
#include "jump/room/ResetHillBarTrigger.h"
#include "jump/hill/WindController.h"
#include "jump/room/SummaryPanel.h"

using namespace engine;
using namespace UiWidgets;

namespace {

// Slides an object's anchored x between two places on the triggers "MoveIn" and "MoveOut".
std::shared_ptr<AnimatorController> MoveInOut(float out, float in) {
    // Each clip starts at the place where the other one ends. With out 200 and in -150, "Out" runs
    // from -150 to 200 in 0.35 s and "In" runs back. The off-screen place is the first parameter.
    auto hidden = AnimationClip::Make("Out", 0.35f);
    hidden->Curve("", "anchoredPosition.x", AnimationCurve({{0, in}, {0.35f, out}}));
    auto shown = AnimationClip::Make("In", 0.35f);
    shown->Curve("", "anchoredPosition.x", AnimationCurve({{0, out}, {0.35f, in}}));
    auto c = std::make_shared<AnimatorController>();
    c->Trigger("MoveIn").Trigger("MoveOut").State("Out", hidden).State("In", shown);
    // The two states lead only to each other: MoveIn has a transition from "Out" alone, and
    // MoveOut from "In" alone.
    c->Transition("Out", "In").When("MoveIn").Transition("In", "Out").When("MoveOut");
    return c;
}

// The banner's colour states: each pops the banner in, holds it, and ends by hiding it.
std::shared_ptr<AnimatorController> BannerStates() {
    auto c = std::make_shared<AnimatorController>();
    c->State("Hidden");
    // These state names are the strings JumpQualityController passes to Present with its verdict,
    // so renaming one means changing it there too.
    const std::pair<const char*, Color> states[] = {{"red", kBad}, {"orange", kPoor}, {"yellow", kFair}, {"green", kGood}};
    for (const auto& [name, colour] : states) {
        auto clip = AnimationClip::Make(name, 2.4f);
        // The plate grows from 0.6 to 1.06 of its size in 0.12 s and settles at 1 by 0.2 s.
        clip->Curve("", "localScale.x", AnimationCurve({{0, 0.6f}, {0.12f, 1.06f}, {0.2f, 1}}));
        clip->Curve("", "localScale.y", AnimationCurve({{0, 0.6f}, {0.12f, 1.06f}, {0.2f, 1}}));
        // A single step at time 0 sets the colour at once, with no blend from the previous
        // verdict. The path must match the names of the objects MakeBanner creates.
        clip->Steps("Background/Stripe", "color.r", {{0, colour.r}});
        clip->Steps("Background/Stripe", "color.g", {{0, colour.g}});
        clip->Steps("Background/Stripe", "color.b", {{0, colour.b}});
        // The event sits at the very end of the 2.4 s clip, so the clip length and this time have
        // to change together.
        clip->Event(2.4f, "OnAnimationEnd");
        c->State(name, clip);
    }
    return c;
}

// A banner: a dark plate with a coloured stripe, the verdict, and a scale with its needle.
template <class Banner>
Banner* MakeBanner(Transform* parent, const std::string& name, Vector2 pos, const char* leftMark, const char* rightMark) {
    // The root carries only components, and everything visible hangs below "Background".
    // JumpQualityController can therefore hide the banner by switching off the root's children
    // while the root itself stays active.
    auto* root = GameObject::CreateUI(name, parent);
    Place(root, {0.5f, 1}, pos, {640, 118});
    Image* background = Box(root->transform(), "Background", kNavy);
    background->rectTransform()->Stretch();
    Image* stripe = Box(background->transform(), "Stripe", kGold);
    Place(stripe->gameObject(), {0.5f, 1}, {0, -8}, {620, 10});
    TextChild(background->transform(), "Text", "", 38, kWhite, TextAnchor::MiddleCenter, true)
        ->rectTransform()->anchoredPosition = {0, 18};
    // The scale: red at both ends, green in the middle.
    Image* scale = Box(background->transform(), "Scale", {1, 1, 1, 0.12f});
    Place(scale->gameObject(), {0.5f, 0}, {0, 26}, {580, 14});
    // Each pair is a zone's centre and colour, and widths gives its size by the same index, so
    // both arrays must keep the same order and length. The left red zone, centred at -250 and 80
    // wide, runs from -290, the end of the 580 wide scale, to -210, where the orange zone begins.
    const std::pair<float, Color> zones[] = {{-250, WithAlpha(kBad, 0.9f)}, {-135, WithAlpha(kPoor, 0.9f)},
                                              {-60, WithAlpha(kFair, 0.9f)},  {0, kGood},
                                              {60, WithAlpha(kFair, 0.9f)},   {135, WithAlpha(kPoor, 0.9f)},
                                              {250, WithAlpha(kBad, 0.9f)}};
    const float widths[] = {80, 150, 80, 60, 80, 150, 80};
    for (size_t i = 0; i < 7; ++i) {
        Image* zone = Box(scale->transform(), "Zone", zones[i].second);
        Place(zone->gameObject(), {0.5f, 0.5f}, {zones[i].first, 0}, {widths[i], 10});
    }
    TextChild(scale->transform(), "Early", leftMark, 15, kMist, TextAnchor::MiddleLeft)->rectTransform()->anchoredPosition = {0, -16};
    TextChild(scale->transform(), "Late", rightMark, 15, kMist, TextAnchor::MiddleRight)->rectTransform()->anchoredPosition = {0, -16};
    auto* needle = GameObject::CreateUI("Needle", scale->transform());
    Place(needle, {0.5f, 0.5f}, {0, 4}, {16, 34});
    needle->AddComponent<Image>()->sprite = SpriteLibrary::Load("Jump/needle");
    // The indicator moves the object it sits on: x 0 is the middle of the scale, and negative x
    // goes towards the early mark.
    needle->AddComponent<JumpQualityIndicator>();
    root->AddComponent<Animator>()->setController(BannerStates());
    // Added after the children are built, because JumpQualityController's Awake walks them to hide
    // the banner.
    return root->AddComponent<Banner>();
}

// The wind gauge shows what the wind service computes.
class WindGaugeLabel : public Component {
public:
    engine::Text* label = nullptr;
    Ref<WindController> wind;
    Transform* cursor = nullptr;
    // The arrow is handed over to the wind controller, so only the text is copied here, in
    // LateUpdate. In a scene built without wind, the label keeps its empty text and the arrow is
    // left alone.
    void Start() override {
        wind = FindObjectOfType<WindController>();
        if (wind && cursor) wind->windCursor = cursor;
    }
    void LateUpdate() override {
        if (wind && label) label->text = wind->windSpeedText;
    }
};

GameObject* BuildGameCanvas(Transform* parent) {
    GameObject* root = HudCanvas("UI_GameCanvas", parent, 10);
    Transform* t = root->transform();

    // Hill bar, top left.
    Image* hillBar = Box(t, "HillBar", kGlass);
    Place(hillBar->gameObject(), {0, 1}, {250, -52}, {460, 64});
    auto* bar = hillBar->gameObject()->AddComponent<ResetHillBarTrigger>();
    // Repeats the x given to Place above, so moving the bar means changing both.
    bar->inPosition = 250;
    bar->SetPanelPosition(0);
    Image* kChip = Box(hillBar->transform(), "KChip", kGold);
    Place(kChip->gameObject(), {1, 0.5f}, {-62, 0}, {104, 44});
    bar->kPointText = TextChild(kChip->transform(), "KPoint", "", 24, kInk, TextAnchor::MiddleCenter, true);
    bar->hillNameText = TextChild(hillBar->transform(), "HillName", "", 26, kWhite, TextAnchor::MiddleLeft, true);
    // The name is 460 - 150 = 310 wide and centred 55 left of the middle, so it runs from 20 to
    // 330. The K chip starts at 346, which keeps the two apart.
    bar->hillNameText->rectTransform()->sizeDelta = {-150, 0};
    bar->hillNameText->rectTransform()->anchoredPosition = {-55, 0};

    // Player and team label, under the hill bar on the right.
    Image* label = Box(t, "PlayerTeamName", kGlass);
    Place(label->gameObject(), {1, 1}, {-250, -130}, {440, 72});
    auto* playerLabel = label->gameObject()->AddComponent<PlayerTeamNameLabel>();
    playerLabel->inPosition = -250;
    // At 500 the 440 wide label starts 280 beyond the right edge of the canvas, fully out of view;
    // at -250 it ends 30 inside it.
    playerLabel->outPosition = 500;
    playerLabel->SetPanelPosition(0);
    playerLabel->PlayerName = TextChild(label->transform(), "PlayerName", "", 26, kWhite, TextAnchor::UpperCenter, true);
    playerLabel->TeamName = TextChild(label->transform(), "TeamName", "", 18, kMist, TextAnchor::LowerCenter);

    // Pause and retry, top right.
    IconButton(t, "PauseButton", "Jump/pause", {1, 1}, {-52, -52})->gameObject()->AddComponent<Pause>();
    // "Retry" holds the button, so hiding it in hot seat takes the button away with it.
    GameObject* retry = GameObject::CreateUI("Retry", t);
    Place(retry, {1, 1}, {-128, -52}, {64, 64});
    IconButton(retry->transform(), "ResetButton", "Jump/retry", {0.5f, 0.5f}, {0, 0});

    // First place to beat, on the right.
    Image* first = Box(t, "FirstPlace", kGlass);
    Place(first->gameObject(), {1, 0.5f}, {-150, 120}, {260, 92});
    // Measured from the right edge: at 200 the 260 wide panel starts 70 outside the canvas, and at
    // -150 it ends 20 inside.
    first->gameObject()->AddComponent<Animator>()->setController(MoveInOut(200, -150));
    TextChild(first->transform(), "Title", Tr("FirstPlace_ToBeat"), 20, kMist, TextAnchor::UpperCenter)
        ->rectTransform()->anchoredPosition = {0, -8};
    Image* right = Box(first->transform(), "RightPanel", kGood);
    Place(right->gameObject(), {0.5f, 0}, {0, 30}, {220, 44});
    TextChild(right->transform(), "Distance", "", 28, kWhite, TextAnchor::MiddleCenter, true);

    // Hot-seat player's name, top centre, below the banners' place.
    Image* hotSeat = Box(t, "HotSeatPlayerName", kGlass);
    Place(hotSeat->gameObject(), {0, 0.5f}, {-300, 200}, {420, 64});
    // Measured from the left edge: at -300 the 420 wide panel ends 90 outside the canvas, and at
    // 240 it starts 30 inside.
    hotSeat->gameObject()->AddComponent<Animator>()->setController(MoveInOut(-300, 240));
    TextChild(hotSeat->transform(), "Name", "", 28, kWhite, TextAnchor::MiddleCenter, true);
    // Built inactive and off screen, so showing the name takes both activating the object and
    // firing MoveIn.
    hotSeat->gameObject()->SetActive(false);

    // Speed, bottom left.
    Image* speed = Box(t, "Speed", kGlass);
    Place(speed->gameObject(), {0, 0}, {140, 56}, {240, 72});
    auto* value = GameObject::CreateUI("SpeedValue", speed->transform());
    value->rectTransform()->Stretch();
    TextChild(value->transform(), "Text", "0.0 km/h", 32, kWhite, TextAnchor::MiddleCenter, true);
    speed->gameObject()->AddComponent<CurrentCharacterSpeedController>();

    // Wind gauge, bottom right.
    Image* windPanel = Box(t, "Wind", kGlass);
    Place(windPanel->gameObject(), {1, 0}, {-140, 70}, {240, 100});
    Image* dial = Box(windPanel->transform(), "Dial", {1, 1, 1, 0.12f}, "UI/circle");
    dial->type = Image::Type::Simple;
    Place(dial->gameObject(), {0, 0.5f}, {52, 0}, {80, 80});
    // The wind's angle is measured clockwise and the cursor turns counter-clockwise by it: the
    // mirrored dial makes the arrow point where the wind blows.
    dial->transform()->setLocalScale({-1, 1, 1});
    // The arrow has to stay a child of the dial, since it gets its mirroring from the dial's
    // scale.
    auto* arrow = GameObject::CreateUI("WindCursor", dial->transform());
    Place(arrow, {0.5f, 0.5f}, {0, 0}, {28, 58});
    arrow->AddComponent<Image>()->sprite = SpriteLibrary::Load("Jump/wind_arrow");
    auto* gauge = windPanel->gameObject()->AddComponent<WindGaugeLabel>();
    // Must be set before the gauge's Start runs, which is the one place the cursor is passed on.
    gauge->cursor = arrow->transform();
    gauge->label = TextChild(windPanel->transform(), "WindSpeed", "", 26, kWhite, TextAnchor::MiddleRight, true);
    // One line right of the dial (which ends 92 px in): a long reading shrinks instead of covering it.
    gauge->label->rectTransform()->sizeDelta = {-112, 0};
    // The text is 240 - 112 = 128 wide and centred 44 right of the middle, so it runs from 100 to
    // 228, starting 8 past the dial.
    gauge->label->rectTransform()->anchoredPosition = {44, 0};
    gauge->label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;

    // Both banners share one place at the top centre, so showing them together would put one on
    // top of the other.
    MakeBanner<JumpQualityController>(t, "TakeOffBanner", {0, -90}, "early", "late");
    MakeBanner<LandingQualityController>(t, "LandingBanner", {0, -90}, "early", "late");
    return root;
}

GameObject* BuildPausePanel(Transform* parent) {
    GameObject* root = HudCanvas("UI_GamePausePanel", parent, 40);
    Image* dim = Box(root->transform(), "PausePanel", kDim);
    dim->rectTransform()->Stretch();
    // The dimmed layer covers the whole canvas and takes the pointer, so presses do not reach the
    // displays behind it while the panel is open.
    dim->raycastTarget = true;
    Image* box = Box(dim->transform(), "Box", kNavy);
    Place(box->gameObject(), {0.5f, 0.5f}, {0, 0}, {460, 420});
    TextChild(box->transform(), "Title", Tr("GamePause_Title"), 44, kGold, TextAnchor::UpperCenter, true)
        ->rectTransform()->anchoredPosition = {0, -30};
    auto* holder = GameObject::CreateUI("Controller", dim->transform());
    auto* controller = holder->AddComponent<PausePanelController>();
    controller->resumeButton = MakeButton(box->transform(), "ResumeButton", Tr("GamePause_Resume"), kGo, {0.5f, 0.5f}, {0, 40}, {340, 72});
    controller->restartButton = MakeButton(box->transform(), "RestartButton", Tr("GamePause_Restart"), kOther, {0.5f, 0.5f}, {0, -50}, {340, 72});
    controller->exitButton = MakeButton(box->transform(), "ExitButton", Tr("GamePause_Exit"), kLeave,
                                        {0.5f, 0.5f}, {0, -140}, {340, 72});
    // Called once all three button references are filled in, as binding has nothing to attach to
    // before that.
    controller->BindButtons();
    return root;
}

GameObject* BuildJumpSummary(Transform* parent) {
    GameObject* root = BuildSummaryPanel(parent, "UI_JumpSummary");
    // Relies on BuildSummaryPanel creating a descendant named "Panel"; the button is placed from
    // that panel's lower right corner.
    Transform* body = FindDeepChildObject(root, "Panel")->transform();
    engine::Button* next = MakeButton(body, "NextButton", Tr("JumpSummary_Next"), kGo, {1, 0}, {-130, 50},
                              {200, 70});
    // The hook is looked up at each press, not when the panel is built, so one installed or
    // replaced later still takes effect. With neither a hook nor a GameController, the press does
    // nothing.
    next->onClick.AddListener([] {
        if (auto& decide = GameRoomServices::Get().decideNextScreen) {
            decide();
        } else if (auto* controller = FindObjectOfType<GameController>()) {
            controller->ResetGamePlay();
        }
    });
    root->AddComponent<JumpSummary>();
    return root;
}

// Just an empty canvas, so that the template name can be built; any content has to be added to it
// afterwards.
GameObject* BuildSeriesSummary(Transform* parent) { return HudCanvas("UI_SeriesSummary", parent, 30); }

// Serves both pop-ups, which differ only in root name and text. The CanvasGroup goes on before
// BadJumpController, so it is already there when that controller is added.
GameObject* BuildBadPanel(Transform* parent, const char* name, const char* textId) {
    GameObject* root = HudCanvas(name, parent, 25);
    root->AddComponent<CanvasGroup>();
    Image* image = Box(root->transform(), "BadImage", WithAlpha(kBad, 0.95f));
    Place(image->gameObject(), {0.5f, 0.5f}, {0, 120}, {560, 90});
    TextChild(image->transform(), "Text", Tr(textId), 34, kWhite, TextAnchor::MiddleCenter, true);
    root->AddComponent<BadJumpController>();
    return root;
}

}  // namespace

namespace GameRoomTemplates {

void Register() {
    // Builders are passed as functions. These names are the keys the templates are offered under,
    // so a change here must be matched wherever one is requested.
    OfferTemplate("Overlay/UI_GameCanvas", BuildGameCanvas);
    OfferTemplate("Overlay/UI_GamePausePanel", BuildPausePanel);
    OfferTemplate("UI/UI_JumpSummary", BuildJumpSummary);
    OfferTemplate("UI/UI_SeriesSummary", BuildSeriesSummary);
    // The lambda supplies the name and text id, because a template builder receives only the
    // parent.
    OfferTemplate("UI/UI_BadJumpPanel", [](Transform* p) { return BuildBadPanel(p, "UI_BadJumpPanel", "BadJump_Text"); });
    OfferTemplate("UI/UI_BadLandingPanel",
             [](Transform* p) { return BuildBadPanel(p, "UI_BadLandingPanel", "BadLanding_Text"); });
}

}  // namespace GameRoomTemplates
