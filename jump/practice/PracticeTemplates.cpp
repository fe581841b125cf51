/*
 * Builds the interface objects of practice in code and offers each builder under a template path,
 * to be run when a scene instantiates that path. The wind panel and the lessons share one slide
 * animation, driven by two named triggers. Names tie the parts together: the animation finds its
 * box, and the summaries their buttons, by the object names given here, so a rename has to be made
 * on both sides.
 */
#include "jump/practice/PracticeTemplates.h"

#include "core/ui/UiWidgets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "jump/practice/JumpSummaryTraining.h"
#include "jump/practice/JumpSummaryTutorial.h"
#include "jump/room/SummaryPanel.h"
#include "jump/practice/WindTraining.h"

using namespace engine;
using namespace UiWidgets;

namespace {

// Pressing and releasing the wind arrow.
class WindArrowHandle : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Set by BuildTrainingOptions once the WindTraining component exists; until then a press or
    // release does nothing.
    Ref<WindTraining> panel;
    void OnPointerDown(PointerEventData&) override {
        if (panel) panel->ButtonDown();
    }
    void OnPointerUp(PointerEventData&) override {
        if (panel) panel->ButtonUp();
    }
};

// A child's anchored y moves between `hidden` and `shown` on two triggers; the way out may end
// with an event.
std::shared_ptr<AnimatorController> SlideY(const std::string& path, float hidden, float shown, const char* in,
                                           const char* out, const char* endEvent = nullptr) {
    auto rest = AnimationClip::Make("Hidden", 0.01f);
    rest->Curve(path, "anchoredPosition.y", AnimationCurve({{0, hidden}, {0.01f, hidden}}));
    auto enter = AnimationClip::Make("Enter", 0.35f);
    enter->Curve(path, "anchoredPosition.y", AnimationCurve({{0, hidden}, {0.35f, shown}}));
    auto leave = AnimationClip::Make("Leave", 0.3f);
    // Leaving starts from `shown`, where a finished Enter leaves the box, so it doesn't jump: the
    // wind panel runs from 0 back to -900 in 0.3 s.
    leave->Curve(path, "anchoredPosition.y", AnimationCurve({{0, shown}, {0.3f, hidden}}));
    // The event sits on the clip's last moment, when the box is back at `hidden`, so whoever
    // receives it acts after the slide is over. The lessons pass no event.
    if (endEvent) leave->Event(0.3f, endEvent);
    auto c = std::make_shared<AnimatorController>();
    c->Trigger(in).Trigger(out).State("Hidden", rest).State("Enter", enter).State("Leave", leave);
    c->Transition("Hidden", "Enter").When(in).Transition("Enter", "Leave").When(out);
    // Leave leads straight back to Enter, which lets the same panel open any number of times
    // without passing through Hidden.
    c->Transition("Leave", "Enter").When(in);
    return c;
}

GameObject* BuildOptionsButton(Transform* parent) {
    engine::Button* button = IconButton(parent, "UI_TrainingOptionsButton", "Jump/wind_arrow", {1, 1}, {-204, -52});
    return button->gameObject();
}

Slider* WindSlider(Transform* parent) {
    Image* track = Box(parent, "WindSlider", {1, 1, 1, 0.15f});
    track->raycastTarget = true;
    Place(track->gameObject(), {0.5f, 0.5f}, {0, 70}, {420, 28});
    Image* fill = Box(track->transform(), "Fill", kGold);
    fill->rectTransform()->Stretch();
    Image* handle = Box(track->transform(), "Handle", kWhite, "UI/circle");
    handle->type = Image::Type::Simple;
    Place(handle->gameObject(), {0, 0.5f}, {0, 0}, {40, 40});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 2;
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    // The start value 1 is the middle of 0 to 2, so the handle stands halfway along the track.
    // Setting it without notice keeps listeners from taking it for a change by the player.
    slider->SetValueWithoutNotify(1);
    return slider;
}

GameObject* BuildTrainingOptions(Transform* parent) {
    GameObject* root = HudCanvas("UI_TrainingOptions", parent, 35);
    Image* box = Box(root->transform(), "Box", kNavy);
    // The box starts at y -900, the `hidden` value given to SlideY below, so it is in its resting
    // place before the animator first runs; change both together.
    Place(box->gameObject(), {0.5f, 0.5f}, {0, -900}, {560, 470});
    Transform* t = box->transform();
    TextChild(t, "Title", Tr("Training_WindTitle"), 40, kGold, TextAnchor::UpperCenter, true)
        ->rectTransform()->anchoredPosition = {0, -24};
    TextChild(t, "StrengthCaption", Tr("Training_WindStrength"), 22, kMist, TextAnchor::MiddleCenter)
        ->rectTransform()->anchoredPosition = {0, 112};
    WindSlider(t);
    TextChild(t, "DirectionCaption", Tr("Training_WindDirection"), 22, kMist, TextAnchor::MiddleCenter)
        ->rectTransform()->anchoredPosition = {0, 20};
    Image* dial = Box(t, "Dial", {1, 1, 1, 0.12f}, "UI/circle");
    dial->type = Image::Type::Simple;
    Place(dial->gameObject(), {0.5f, 0.5f}, {0, -70}, {130, 130});
    auto* arrow = GameObject::CreateUI("WindArrow", dial->transform());
    Place(arrow, {0.5f, 0.5f}, {0, 0}, {46, 110});
    auto* arrowImage = arrow->AddComponent<Image>();
    arrowImage->sprite = SpriteLibrary::Load("Jump/wind_arrow");
    auto* handle = arrow->AddComponent<WindArrowHandle>();

    // The panel opens and closes while the game is paused.
    auto* animator = root->AddComponent<Animator>();
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // The path "Box" is the child's name and "Apear" is the trigger TrainingController sets, so
    // the spellings have to agree.
    animator->setController(SlideY("Box", -900, 0, "Apear", "Disapear", "OnPanelDisapeared"));
    auto* wind = root->AddComponent<WindTraining>();
    handle->panel = wind;
    wind->okButton = MakeButton(t, "OkButton", Tr("Training_Ok"), kGo, {0.5f, 0}, {110, 54}, {200, 70});
    wind->closeButton = MakeButton(t, "CloseButton", Tr("Training_Close"), kLeave, {0.5f, 0}, {-110, 54}, {200, 70});
    return root;
}

// Practice has no place: the points take its column's room beside the buttons on the right.
void PointsBesideTheButtons(GameObject* root) {
    // Only x changes, so each text keeps its row; a name that isn't in the panel is passed over.
    for (const char* name : {"Points", "PointsCaption"})
        if (GameObject* o = FindDeepChildObject(root, name)) o->rectTransform()->anchoredPosition.x = -260;
}

// BuildSummaryPanel has to supply a child named "Panel" as the parent of the buttons. "Retry" and
// "LeaveTraining" are the names JumpSummaryTraining binds in Start, and its component goes on
// last, when the buttons exist.
GameObject* BuildTrainingSummary(Transform* parent) {
    GameObject* root = BuildSummaryPanel(parent, "UI_JumpSummaryTraining", Tr("Training_Title"));
    PointsBesideTheButtons(root);
    Transform* body = FindDeepChildObject(root, "Panel")->transform();
    MakeButton(body, "Retry", Tr("Training_Retry"), kGo, {1, 0}, {-130, 50}, {200, 70});
    MakeButton(body, "LeaveTraining", Tr("Training_Leave"), kOther, {1, 0}, {-130, 130}, {200, 70});
    root->AddComponent<JumpSummaryTraining>();
    return root;
}

// Built like the training summary but without a retry, so the exit button takes the lower place at
// y 50.
GameObject* BuildTutorialSummary(Transform* parent) {
    GameObject* root = BuildSummaryPanel(parent, "UI_JumpSummaryTutorial", Tr("Tutorial_Title"));
    PointsBesideTheButtons(root);
    Transform* body = FindDeepChildObject(root, "Panel")->transform();
    // The headline sits on its own band over the panel, clear of the title and the captions.
    Image* band = Box(body, "DoneBand", kNavy);
    Place(band->gameObject(), {0.5f, 1}, {0, 34}, {780, 52});
    TextChild(band->transform(), "Done", Tr("Tutorial_Done"), 24, kGold, TextAnchor::MiddleCenter, true);
    MakeButton(body, "LeaveTraining", Tr("Training_Leave"), kOther, {1, 0}, {-130, 50}, {200, 70});
    root->AddComponent<JumpSummaryTutorial>();
    return root;
}

// A lesson: what to do in large type, the mouse's way of doing it below.
GameObject* BuildLesson(Transform* parent, const char* name, const char* textId, const char* hintId) {
    GameObject* root = HudCanvas(name, parent, 15);
    Image* box = Box(root->transform(), "Lesson", kNavy);
    // Starts above the top edge, at the 200 that SlideY gets as `hidden`; the slide brings it down
    // to -100.
    Place(box->gameObject(), {0.5f, 1}, {0, 200}, {900, 130});
    Image* stripe = Box(box->transform(), "Stripe", kGold);
    Place(stripe->gameObject(), {0.5f, 1}, {0, -6}, {880, 8});
    TextChild(box->transform(), "Text", Tr(textId), 32, kWhite, TextAnchor::MiddleCenter, true)
        ->rectTransform()->anchoredPosition = {0, 14};
    TextChild(box->transform(), "Hint", Tr(hintId), 20, kMist, TextAnchor::MiddleCenter)
        ->rectTransform()->anchoredPosition = {0, -38};
    // The triggers are the ones TutorialController fires. No unscaled time is asked for here,
    // since a lesson halts the jumper through velocity and gravity and doesn't pause the game.
    root->AddComponent<Animator>()->setController(SlideY("Lesson", 200, -100, "EnterAnimation", "ExitAnimation"));
    return root;
}

}  // namespace

namespace PracticeTemplates {

// Has to run before a scene instantiates one of these paths; both practice scenes call it ahead of
// BuildSceneBase.
void Register() {
    OfferTemplate("Overlay/UI_TrainingOptionsButton", BuildOptionsButton);
    OfferTemplate("Overlay/UI_TrainingOptions", BuildTrainingOptions);
    OfferTemplate("UI/UI_JumpSummaryTraining", BuildTrainingSummary);
    OfferTemplate("UI/UI_JumpSummaryTutorial", BuildTutorialSummary);
    OfferTemplate("Overlay/UI_TutorialTakeOff",
             [](Transform* p) { return BuildLesson(p, "UI_TutorialTakeOff", "Tutorial_TakeOff", "Tutorial_TakeOffHint"); });
    OfferTemplate("Overlay/UI_TutorialFlight",
             [](Transform* p) { return BuildLesson(p, "UI_TutorialFlight", "Tutorial_Flight", "Tutorial_FlightHint"); });
    OfferTemplate("Overlay/UI_TutorialLanding",
             [](Transform* p) { return BuildLesson(p, "UI_TutorialLanding", "Tutorial_Landing", "Tutorial_TakeOffHint"); });
}

}  // namespace PracticeTemplates
