/*
 * Builds the summary panel from the shared UI kit and hands back its canvas root, with the value
 * texts still empty. The panel carries two moving parts: an animator that slides the body in and
 * out, and a small component that swaps the two distance texts when the second series' group
 * becomes visible. The swap reads nothing but that group's alpha, so whoever shows the group needs
 * no further call.
 */
#include "jump/room/SummaryPanel.h"

#include "core/ui/UiWidgets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "jump/competition/CalculateNotes.h"

using namespace engine;
using namespace UiWidgets;

namespace {

// The summary's body slides up on "Enter" and back on "Exit".
std::shared_ptr<AnimatorController> SummaryStates() {
    // y is the height of the body's bottom edge, since its pivot lies there. At -560 the top of
    // the 250-unit body is at -310, below the parent's bottom edge, so the panel is out of view;
    // Enter takes it from there back to 150.
    auto idle = AnimationClip::Make("Idle", 0.3f);
    idle->Curve("", "anchoredPosition.y", AnimationCurve({{0, 150}, {0.3f, -560}}));
    auto enter = AnimationClip::Make("Enter", 0.35f);
    enter->Curve("", "anchoredPosition.y", AnimationCurve({{0, -560}, {0.35f, 150}}));
    auto c = std::make_shared<AnimatorController>();
    c->Trigger("Enter").Trigger("Exit").State("Idle", idle).State("Enter", enter);
    c->Transition("Idle", "Enter").When("Enter").Transition("Enter", "Idle").When("Exit");
    return c;
}

// In the second series this jump's distance takes the big first place, captioned, and the first
// series' distance follows it smaller; the texts' order under "PlayerInfo" stays as it is.
class SeriesDistances : public Component {
public:
    Ref<engine::Text> first, current;
    Ref<CanvasGroup> secondSeries;

    // Checked late in the frame, after the regular updates have had their chance to change the
    // alpha. Any alpha above 0 counts as the second series, so the swap comes at the start of a
    // fade-in.
    void LateUpdate() override {
        bool two = secondSeries && secondSeries->alpha > 0;
        // Texts are touched only when the answer changes; placed_ forces the first pass, as two_
        // starts out false and would otherwise look already settled.
        if (placed_ && two == two_) return;
        placed_ = true;
        two_ = two;
        // Distance1 holds the first series and Distance2 the current jump. In the second series
        // they trade spots: Distance2 moves to x 40 at size 48, Distance1 to x 300 at size 30.
        Set(first.get(), two ? kSmall : kBig);
        Set(current.get(), two ? kBig : kSmall);
    }

private:
    struct Spot {
        Vector2 position;
        int size;
    };
    static constexpr Spot kBig{{40, 36}, 48};
    static constexpr Spot kSmall{{300, 36}, 30};
    static void Set(engine::Text* text, Spot spot) {
        // A text destroyed before this component is skipped.
        if (!text) return;
        text->rectTransform()->anchoredPosition = spot.position;
        text->fontSize = spot.size;
    }
    bool placed_ = false, two_ = false;
};

}  // namespace

GameObject* BuildSummaryPanel(Transform* parent, const std::string& name, const std::string& title) {
    GameObject* root = HudCanvas(name, parent, 20);
    Image* body = Box(root->transform(), "Panel", kNavy);
    // Place leaves the pivot alone, so it is set on the returned transform; the 250 height given
    // next then extends upward from y = 150.
    Place(body->gameObject(), {0.5f, 0}, {0, 150}, {900, 0})->pivot = {0.5f, 0};
    body->rectTransform()->sizeDelta = {900, 250};
    CanvasGroup* series2 = nullptr;
    for (const char* group : {"Common", "Unused", "Series2"}) {
        GameObject* o = GameObject::CreateUI(group, body->transform());
        // The groups cover the whole body, so captions placed inside them can use the body's own
        // coordinates.
        o->rectTransform()->Stretch();
        auto* canvasGroup = o->AddComponent<CanvasGroup>();
        // The conversion to std::string compares the characters; a plain == would compare two
        // pointers.
        if (std::string(group) == "Series2") series2 = canvasGroup;
    }
    Image* stripe = Box(body->transform(), "Stripe", kGold);
    Place(stripe->gameObject(), {0.5f, 1}, {0, -6}, {880, 8});
    GameObject* info = GameObject::CreateUI("PlayerInfo", body->transform());
    info->rectTransform()->Stretch();
    struct Field {
        const char* name;
        Vector2 pos;
        int size;
        TextAnchor anchor;
    };
    const Field fields[] = {{"Name", {40, 88}, 34, TextAnchor::MiddleLeft},
                            {"Distance1", {40, 36}, 48, TextAnchor::MiddleLeft},
                            {"Distance2", {260, 36}, 30, TextAnchor::MiddleLeft},
                            {"Points", {-170, 36}, 48, TextAnchor::MiddleRight},
                            {"Place", {-40, 36}, 48, TextAnchor::MiddleRight}};
    for (const Field& f : fields) {
        engine::Text* text = TextChild(info->transform(), f.name, "", f.size, kWhite, f.anchor, true);
        // Over the 900x250 body this leaves a rect of 820x100, inset by 40 at the left with a
        // centred pivot. Distance1 at x 40 thus begins 80 units from the body's edge, and the
        // small spot at x 300 begins at 340, the same x values the two series captions use.
        text->rectTransform()->sizeDelta = {-80, -150};
        text->rectTransform()->anchoredPosition = f.pos;
    }
    // The second series' captions: "this jump" under the big distance, "first series" under the other.
    TextChild(series2->transform(), "ThisJumpCaption", Tr("JumpSummary_ThisJump"), 18, kMist, TextAnchor::UpperLeft)
        ->rectTransform()->anchoredPosition = {80, -118};
    // As children of the Series2 group, both captions show and fade with the alpha that also
    // triggers the swap.
    TextChild(series2->transform(), "FirstSeriesCaption", Tr("JumpSummary_FirstSeries"), 18, kMist, TextAnchor::UpperLeft)
        ->rectTransform()->anchoredPosition = {340, -118};
    auto* distances = info->AddComponent<SeriesDistances>();
    // Neither lookup is checked for null, because the loop above has just made both texts;
    // renaming them in the table means renaming them here.
    distances->first = FindDeepChildObject(info, "Distance1")->GetComponent<engine::Text>();
    distances->current = FindDeepChildObject(info, "Distance2")->GetComponent<engine::Text>();
    distances->secondSeries = series2;
    TextChild(body->transform(), "PointsCaption", Tr("JumpSummary_Points"), 18, kMist, TextAnchor::UpperRight)
        ->rectTransform()->anchoredPosition = {-170, -22};
    TextChild(body->transform(), "PlaceCaption", Tr("JumpSummary_Place"), 18, kMist, TextAnchor::UpperRight)
        ->rectTransform()->anchoredPosition = {-40, -22};
    GameObject* notesGroup = GameObject::CreateUI("UI_Notes_Group", body->transform());
    Place(notesGroup, {0, 0}, {260, 50}, {420, 60});
    notesGroup->AddComponent<CalculateNotes>();
    // Each judge's note under the judge's flag.
    for (int i = 0; i < 5; ++i) {
        // The plate colour comes from CalculateNotes, so a fresh chip already looks like a counted
        // note.
        Image* chip = Box(notesGroup->transform(), "Note", CalculateNotes::countedNotePlateColor);
        chip->gameObject()->tag = "Note";
        // Chip centres run from 40 to 360 in steps of 80, which leaves 10 units between the
        // 70-unit plates.
        Place(chip->gameObject(), {0, 0.5f}, {40.0f + 80.0f * static_cast<float>(i), 0}, {70, 64});
        Image* flag = Box(chip->transform(), "Image_flag", kWhite, nullptr);
        Place(flag->gameObject(), {0.5f, 1}, {0, -14}, {30, 20});
        engine::Text* value = TextChild(chip->transform(), "Value", "", 22, kWhite, TextAnchor::MiddleCenter, true);
        value->rectTransform()->anchoredPosition = {0, -10};
    }
    if (!title.empty()) {
        // A jump outside a competition has no name and no place: the title takes the name's spot.
        if (GameObject* o = FindDeepChildObject(root, "PlaceCaption")) o->SetActive(false);
        if (GameObject* o = FindDeepChildObject(info, "Name")) o->GetComponent<engine::Text>()->text = title;
    }
    // Attached to the body, not the root, because the clips move the body's y and its children
    // follow.
    body->gameObject()->AddComponent<Animator>()->setController(SummaryStates());
    return root;
}

