#include "jump/room/GameRoomTemplates.h"

#include "core/texts/LanguageController.h"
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
#include "jump/room/JumpWidgets.h"

using namespace engine;
using namespace JumpWidgets;

namespace {

// Slides an object's anchored x between two places on the triggers "MoveIn" and "MoveOut".
std::shared_ptr<AnimatorController> MoveInOut(float out, float in) {
    auto hidden = AnimationClip::Make("Out", 0.35f);
    hidden->Curve("", "anchoredPosition.x", AnimationCurve({{0, in}, {0.35f, out}}));
    auto shown = AnimationClip::Make("In", 0.35f);
    shown->Curve("", "anchoredPosition.x", AnimationCurve({{0, out}, {0.35f, in}}));
    auto c = std::make_shared<AnimatorController>();
    c->Trigger("MoveIn").Trigger("MoveOut").State("Out", hidden).State("In", shown);
    c->Transition("Out", "In").When("MoveIn").Transition("In", "Out").When("MoveOut");
    return c;
}

// The banner's colour states: each pops the banner in, holds it, and ends by hiding it.
std::shared_ptr<AnimatorController> BannerStates() {
    auto c = std::make_shared<AnimatorController>();
    c->State("Hidden");
    const std::pair<const char*, Color> states[] = {{"red", {0.86f, 0.2f, 0.18f, 1}},
                                                     {"orange", {0.96f, 0.52f, 0.12f, 1}},
                                                     {"yellow", {0.95f, 0.78f, 0.1f, 1}},
                                                     {"green", {0.2f, 0.68f, 0.3f, 1}}};
    for (const auto& [name, colour] : states) {
        auto clip = AnimationClip::Make(name, 2.4f);
        clip->Curve("", "localScale.x", AnimationCurve({{0, 0.6f}, {0.12f, 1.06f}, {0.2f, 1}}));
        clip->Curve("", "localScale.y", AnimationCurve({{0, 0.6f}, {0.12f, 1.06f}, {0.2f, 1}}));
        clip->Steps("Background/Stripe", "color.r", {{0, colour.r}});
        clip->Steps("Background/Stripe", "color.g", {{0, colour.g}});
        clip->Steps("Background/Stripe", "color.b", {{0, colour.b}});
        clip->Event(2.4f, "OnAnimationEnd");
        c->State(name, clip);
    }
    return c;
}

// A banner: a dark plate with a coloured stripe, the verdict, and a scale with its needle.
template <class Banner>
Banner* MakeBanner(Transform* parent, const std::string& name, Vector2 pos, const char* leftMark, const char* rightMark) {
    auto* root = GameObject::CreateUI(name, parent);
    Place(root, {0.5f, 1}, pos, {640, 118});
    Image* background = Panel(root->transform(), "Background", kNavySolid);
    background->rectTransform()->Stretch();
    Image* stripe = Panel(background->transform(), "Stripe", kAccent);
    Place(stripe->gameObject(), {0.5f, 1}, {0, -8}, {620, 10});
    Label(background->transform(), "Text", "", 38, kWhite, TextAnchor::MiddleCenter, true)
        ->rectTransform()->anchoredPosition = {0, 18};
    // The scale: red at both ends, green in the middle.
    Image* scale = Panel(background->transform(), "Scale", {1, 1, 1, 0.12f});
    Place(scale->gameObject(), {0.5f, 0}, {0, 26}, {580, 14});
    const std::pair<float, Color> zones[] = {{-250, {0.86f, 0.2f, 0.18f, 0.9f}}, {-135, {0.96f, 0.52f, 0.12f, 0.9f}},
                                              {-60, {0.95f, 0.78f, 0.1f, 0.9f}}, {0, {0.2f, 0.68f, 0.3f, 1}},
                                              {60, {0.95f, 0.78f, 0.1f, 0.9f}}, {135, {0.96f, 0.52f, 0.12f, 0.9f}},
                                              {250, {0.86f, 0.2f, 0.18f, 0.9f}}};
    const float widths[] = {80, 150, 80, 60, 80, 150, 80};
    for (size_t i = 0; i < 7; ++i) {
        Image* zone = Panel(scale->transform(), "Zone", zones[i].second);
        Place(zone->gameObject(), {0.5f, 0.5f}, {zones[i].first, 0}, {widths[i], 10});
    }
    Label(scale->transform(), "Early", leftMark, 15, kMuted, TextAnchor::MiddleLeft)->rectTransform()->anchoredPosition = {0, -16};
    Label(scale->transform(), "Late", rightMark, 15, kMuted, TextAnchor::MiddleRight)->rectTransform()->anchoredPosition = {0, -16};
    auto* needle = GameObject::CreateUI("Needle", scale->transform());
    Place(needle, {0.5f, 0.5f}, {0, 4}, {16, 34});
    needle->AddComponent<Image>()->sprite = SpriteLibrary::Load("Jump/needle");
    needle->AddComponent<JumpQualityIndicator>();
    root->AddComponent<Animator>()->setController(BannerStates());
    return root->AddComponent<Banner>();
}

// The wind gauge shows what the wind service computes.
class WindGaugeLabel : public Component {
public:
    Text* label = nullptr;
    Ref<WindController> wind;
    Transform* cursor = nullptr;
    void Start() override {
        wind = FindObjectOfType<WindController>();
        if (wind && cursor) wind->windCursor = cursor;
    }
    void LateUpdate() override {
        if (wind && label) label->text = wind->windSpeedText;
    }
};

GameObject* BuildGameCanvas(Transform* parent) {
    GameObject* root = CanvasRoot("UI_GameCanvas", parent, 10);
    Transform* t = root->transform();

    // Hill bar, top left.
    Image* hillBar = Panel(t, "HillBar", kNavy);
    Place(hillBar->gameObject(), {0, 1}, {250, -52}, {460, 64});
    auto* bar = hillBar->gameObject()->AddComponent<ResetHillBarTrigger>();
    bar->inPosition = 250;
    bar->SetPanelPosition(0);
    Image* kChip = Panel(hillBar->transform(), "KChip", kAccent);
    Place(kChip->gameObject(), {1, 0.5f}, {-62, 0}, {104, 44});
    bar->kPointText = Label(kChip->transform(), "KPoint", "", 24, {0.1f, 0.1f, 0.12f, 1}, TextAnchor::MiddleCenter, true);
    bar->hillNameText = Label(hillBar->transform(), "HillName", "", 26, kWhite, TextAnchor::MiddleLeft, true);
    bar->hillNameText->rectTransform()->sizeDelta = {-150, 0};
    bar->hillNameText->rectTransform()->anchoredPosition = {-55, 0};

    // Player and team label, under the hill bar on the right.
    Image* label = Panel(t, "PlayerTeamName", kNavy);
    Place(label->gameObject(), {1, 1}, {-250, -130}, {440, 72});
    auto* playerLabel = label->gameObject()->AddComponent<PlayerTeamNameLabel>();
    playerLabel->inPosition = -250;
    playerLabel->outPosition = 500;
    playerLabel->SetPanelPosition(0);
    playerLabel->PlayerName = Label(label->transform(), "PlayerName", "", 26, kWhite, TextAnchor::UpperCenter, true);
    playerLabel->TeamName = Label(label->transform(), "TeamName", "", 18, kMuted, TextAnchor::LowerCenter);

    // Pause and retry, top right.
    IconButton(t, "PauseButton", "Jump/pause", {1, 1}, {-52, -52})->gameObject()->AddComponent<Pause>();
    // "Retry" holds the button, so hiding it in hot seat takes the button away with it.
    GameObject* retry = GameObject::CreateUI("Retry", t);
    Place(retry, {1, 1}, {-128, -52}, {64, 64});
    IconButton(retry->transform(), "ResetButton", "Jump/retry", {0.5f, 0.5f}, {0, 0});

    // First place to beat, on the right.
    Image* first = Panel(t, "FirstPlace", kNavy);
    Place(first->gameObject(), {1, 0.5f}, {-150, 120}, {260, 92});
    first->gameObject()->AddComponent<Animator>()->setController(MoveInOut(200, -150));
    Label(first->transform(), "Title", Tr("FirstPlace_ToBeat"), 20, kMuted, TextAnchor::UpperCenter)
        ->rectTransform()->anchoredPosition = {0, -8};
    Image* right = Panel(first->transform(), "RightPanel", {0.26f, 0.63f, 0.28f, 1});
    Place(right->gameObject(), {0.5f, 0}, {0, 30}, {220, 44});
    Label(right->transform(), "Distance", "", 28, kWhite, TextAnchor::MiddleCenter, true);

    // Hot-seat player's name, top centre, below the banners' place.
    Image* hotSeat = Panel(t, "HotSeatPlayerName", kNavy);
    Place(hotSeat->gameObject(), {0, 0.5f}, {-300, 200}, {420, 64});
    hotSeat->gameObject()->AddComponent<Animator>()->setController(MoveInOut(-300, 240));
    Label(hotSeat->transform(), "Name", "", 28, kWhite, TextAnchor::MiddleCenter, true);
    hotSeat->gameObject()->SetActive(false);

    // Speed, bottom left.
    Image* speed = Panel(t, "Speed", kNavy);
    Place(speed->gameObject(), {0, 0}, {140, 56}, {240, 72});
    auto* value = GameObject::CreateUI("SpeedValue", speed->transform());
    value->rectTransform()->Stretch();
    Label(value->transform(), "Text", "0.0 km/h", 32, kWhite, TextAnchor::MiddleCenter, true);
    speed->gameObject()->AddComponent<CurrentCharacterSpeedController>();

    // Wind gauge, bottom right.
    Image* windPanel = Panel(t, "Wind", kNavy);
    Place(windPanel->gameObject(), {1, 0}, {-130, 70}, {220, 100});
    Image* dial = Panel(windPanel->transform(), "Dial", {1, 1, 1, 0.12f}, "UI/circle");
    dial->type = Image::Type::Simple;
    Place(dial->gameObject(), {0, 0.5f}, {52, 0}, {80, 80});
    auto* arrow = GameObject::CreateUI("WindCursor", dial->transform());
    Place(arrow, {0.5f, 0.5f}, {0, 0}, {28, 58});
    arrow->AddComponent<Image>()->sprite = SpriteLibrary::Load("Jump/wind_arrow");
    auto* gauge = windPanel->gameObject()->AddComponent<WindGaugeLabel>();
    gauge->cursor = arrow->transform();
    gauge->label = Label(windPanel->transform(), "WindSpeed", "", 26, kWhite, TextAnchor::MiddleRight, true);
    gauge->label->rectTransform()->sizeDelta = {-24, 0};

    MakeBanner<JumpQualityController>(t, "TakeOffBanner", {0, -90}, "early", "late");
    MakeBanner<LandingQualityController>(t, "LandingBanner", {0, -90}, "early", "late");
    return root;
}

GameObject* BuildPausePanel(Transform* parent) {
    GameObject* root = CanvasRoot("UI_GamePausePanel", parent, 40);
    Image* dim = Panel(root->transform(), "PausePanel", {0.02f, 0.05f, 0.1f, 0.6f});
    dim->rectTransform()->Stretch();
    dim->raycastTarget = true;
    Image* box = Panel(dim->transform(), "Box", kNavySolid);
    Place(box->gameObject(), {0.5f, 0.5f}, {0, 0}, {460, 420});
    Label(box->transform(), "Title", Tr("GamePause_Title"), 44, kAccent, TextAnchor::UpperCenter, true)
        ->rectTransform()->anchoredPosition = {0, -30};
    auto* holder = GameObject::CreateUI("Controller", dim->transform());
    auto* controller = holder->AddComponent<PausePanelController>();
    controller->resumeButton = MakeButton(box->transform(), "ResumeButton", Tr("GamePause_Resume"),
                                          {0.2f, 0.62f, 0.3f, 1}, {0.5f, 0.5f}, {0, 40}, {340, 72});
    controller->restartButton = MakeButton(box->transform(), "RestartButton", Tr("GamePause_Restart"),
                                           {0.2f, 0.45f, 0.82f, 1}, {0.5f, 0.5f}, {0, -50}, {340, 72});
    controller->exitButton = MakeButton(box->transform(), "ExitButton", Tr("GamePause_Exit"), {0.62f, 0.2f, 0.22f, 1},
                                        {0.5f, 0.5f}, {0, -140}, {340, 72});
    controller->BindButtons();
    return root;
}

GameObject* BuildJumpSummary(Transform* parent) {
    GameObject* root = SummaryPanel(parent, "UI_JumpSummary");
    Transform* body = FindDeepChildObject(root, "Panel")->transform();
    Button* next = MakeButton(body, "NextButton", Tr("JumpSummary_Next"), {0.2f, 0.62f, 0.3f, 1}, {1, 0}, {-130, 50},
                              {200, 70});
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

GameObject* BuildSeriesSummary(Transform* parent) { return CanvasRoot("UI_SeriesSummary", parent, 30); }

GameObject* BuildBadPanel(Transform* parent, const char* name, const char* textId) {
    GameObject* root = CanvasRoot(name, parent, 25);
    root->AddComponent<CanvasGroup>();
    Image* image = Panel(root->transform(), "BadImage", {0.78f, 0.16f, 0.16f, 0.95f});
    Place(image->gameObject(), {0.5f, 0.5f}, {0, 120}, {560, 90});
    Label(image->transform(), "Text", Tr(textId), 34, kWhite, TextAnchor::MiddleCenter, true);
    root->AddComponent<BadJumpController>();
    return root;
}

void Template(const char* path, Engine::TemplateBuilder builder) {
    if (!Engine::HasTemplate(path)) Engine::RegisterTemplate(path, std::move(builder));
}

}  // namespace

namespace GameRoomTemplates {

void Register() {
    Template("Overlay/UI_GameCanvas", BuildGameCanvas);
    Template("Overlay/UI_GamePausePanel", BuildPausePanel);
    Template("UI/UI_JumpSummary", BuildJumpSummary);
    Template("UI/UI_SeriesSummary", BuildSeriesSummary);
    Template("UI/UI_BadJumpPanel", [](Transform* p) { return BuildBadPanel(p, "UI_BadJumpPanel", "BadJump_Text"); });
    Template("UI/UI_BadLandingPanel",
             [](Transform* p) { return BuildBadPanel(p, "UI_BadLandingPanel", "BadLanding_Text"); });
}

}  // namespace GameRoomTemplates
