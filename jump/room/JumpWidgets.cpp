/*
 * Builds the jump displays' UI in code: small helpers make one object each, and SummaryPanel
 * combines them into a whole animated panel. Panel and Label settle the look and leave the
 * position to the caller, who either pins the object to a point with Place or shifts a stretched
 * rect directly. SummaryPanel creates its value texts empty under fixed object names, and its own
 * title step finds its targets by those names, so a rename must be made in both places. No state
 * is kept between calls; each object hangs under the parent it is given.
 */
#include "jump/room/JumpWidgets.h"

#include "core/texts/LanguageController.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "jump/competition/CalculateNotes.h"

using namespace engine;

namespace {

// The summary's body slides up on "Enter" and back on "Exit".
std::shared_ptr<AnimatorController> SummaryStates() {
    // The body's pivot is its bottom edge, so y is the height of that edge: 150 shows the panel,
    // while at -560 the 250-unit body has its top at -310, below the parent's bottom edge. Idle is
    // therefore the way out, from 150 down to -560 in 0.3 s, and Enter begins at the height where
    // Idle ends, so the two join without a jump.
    auto idle = AnimationClip::Make("Idle", 0.3f);
    idle->Curve("", "anchoredPosition.y", AnimationCurve({{0, 150}, {0.3f, -560}}));
    auto enter = AnimationClip::Make("Enter", 0.35f);
    enter->Curve("", "anchoredPosition.y", AnimationCurve({{0, -560}, {0.35f, 150}}));
    auto c = std::make_shared<AnimatorController>();
    c->Trigger("Enter").Trigger("Exit").State("Idle", idle).State("Enter", enter);
    c->Transition("Idle", "Enter").When("Enter").Transition("Enter", "Idle").When("Exit");
    return c;
}

}  // namespace

namespace JumpWidgets {

// A missing language service gives an empty caption instead of a crash, so displays can be built
// without it.
std::string Tr(const std::string& id) {
    LanguageController* language = LanguageController::instance();
    return language ? language->GetLocalizedString(id) : std::string();
}

// Both anchors share one point, which makes sizeDelta the object's own size rather than a
// difference from its parent's. The pivot is left alone; the returned transform lets the caller
// set it.
RectTransform* Place(GameObject* o, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* rt = o->rectTransform();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// Panels ignore the pointer so that clicks reach what lies beneath them. Slicing keeps the
// sprite's borders from stretching with the panel.
Image* Panel(Transform* parent, const std::string& name, Color c, const char* sprite) {
    auto* o = GameObject::CreateUI(name, parent);
    auto* img = o->AddComponent<Image>();
    img->sprite = SpriteLibrary::Load(sprite);
    img->type = Image::Type::Sliced;
    img->color = c;
    img->raycastTarget = false;
    return img;
}

// The label fills its parent and the alignment places the text inside it. Callers then use
// anchoredPosition as a shift and a negative sizeDelta as an inset.
Text* Label(Transform* parent, const std::string& name, const std::string& s, int size, Color c,
            TextAnchor a, bool bold) {
    auto* o = GameObject::CreateUI(name, parent);
    o->rectTransform()->Stretch();
    auto* t = o->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = c;
    t->alignment = a;
    t->raycastTarget = false;
    if (bold) t->fontStyle = FontStyle::Bold;
    return t;
}

GameObject* CanvasRoot(const std::string& name, Transform* parent, int order) {
    auto* o = GameObject::CreateUI(name, parent);
    o->AddComponent<Canvas>()->sortingOrder = order;
    auto* scaler = o->AddComponent<CanvasScaler>();
    // Layout numbers are units of this reference size, and 0.5 weighs width and height equally. A
    // 1920x1080 screen is 1.5 times the reference both ways, so 100 units cover 150 pixels there.
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    return o;
}

Button* MakeButton(Transform* parent, const std::string& name, const std::string& text, Color colour, Vector2 anchor,
                   Vector2 pos, Vector2 size) {
    Image* image = Panel(parent, name, colour);
    // Panel has just switched this off, and without it the button would get no clicks.
    image->raycastTarget = true;
    Place(image->gameObject(), anchor, pos, size);
    auto* button = image->gameObject()->AddComponent<Button>();
    if (!text.empty()) Label(image->transform(), "Text", text, 28, kWhite, TextAnchor::MiddleCenter, true);
    return button;
}

Button* IconButton(Transform* parent, const std::string& name, const char* sprite, Vector2 anchor, Vector2 pos) {
    auto* o = GameObject::CreateUI(name, parent);
    Place(o, anchor, pos, {64, 64});
    auto* image = o->AddComponent<Image>();
    image->sprite = SpriteLibrary::Load(sprite);
    return o->AddComponent<Button>();
}

GameObject* SummaryPanel(Transform* parent, const std::string& name, const std::string& title) {
    GameObject* root = CanvasRoot(name, parent, 20);
    Image* body = Panel(root->transform(), "Panel", kNavySolid);
    // With the pivot on the bottom edge, the height set next grows upward from y = 150 instead of
    // spreading both ways.
    Place(body->gameObject(), {0.5f, 0}, {0, 150}, {900, 0})->pivot = {0.5f, 0};
    body->rectTransform()->sizeDelta = {900, 250};
    for (const char* group : {"Common", "Unused", "Series2"})
        GameObject::CreateUI(group, body->transform())->AddComponent<CanvasGroup>();
    Image* stripe = Panel(body->transform(), "Stripe", kAccent);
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
        Text* text = Label(info->transform(), f.name, "", f.size, kWhite, f.anchor, true);
        // Stretched over the 900x250 body, the rect becomes 820x100. With a centred pivot its left
        // edge lies at 40, and the table's x of 40 moves the name to 80 units from the body's
        // edge.
        text->rectTransform()->sizeDelta = {-80, -150};
        text->rectTransform()->anchoredPosition = f.pos;
    }
    Label(body->transform(), "PointsCaption", Tr("JumpSummary_Points"), 18, kMuted, TextAnchor::UpperRight)
        ->rectTransform()->anchoredPosition = {-170, -22};
    Label(body->transform(), "PlaceCaption", Tr("JumpSummary_Place"), 18, kMuted, TextAnchor::UpperRight)
        ->rectTransform()->anchoredPosition = {-40, -22};
    GameObject* notesGroup = GameObject::CreateUI("UI_Notes_Group", body->transform());
    Place(notesGroup, {0, 0}, {260, 50}, {420, 60});
    notesGroup->AddComponent<CalculateNotes>();
    // Each judge's note under the judge's flag.
    for (int i = 0; i < 5; ++i) {
        Image* chip = Panel(notesGroup->transform(), "Note", {1, 1, 1, 0.1f});
        chip->gameObject()->tag = "Note";
        // The centres fall at 40, 120, 200, 280 and 360; chips 70 wide leave gaps of 10, and the
        // last ends at 395 inside the 420-unit group.
        Place(chip->gameObject(), {0, 0.5f}, {40.0f + 80.0f * static_cast<float>(i), 0}, {70, 64});
        Image* flag = Panel(chip->transform(), "Image_flag", kWhite);
        flag->type = Image::Type::Simple;
        Place(flag->gameObject(), {0.5f, 1}, {0, -14}, {30, 20});
        Text* value = Label(chip->transform(), "Value", "", 22, kWhite, TextAnchor::MiddleCenter, true);
        value->rectTransform()->anchoredPosition = {0, -10};
    }
    if (!title.empty()) {
        // A jump outside a competition has no name and no place: the title takes the name's spot.
        if (GameObject* o = FindDeepChildObject(root, "PlaceCaption")) o->SetActive(false);
        if (GameObject* o = FindDeepChildObject(info, "Name")) o->GetComponent<Text>()->text = title;
    }
    // The animator sits on the body because the curves move that object's y; its children travel
    // with it while the canvas root stays put.
    body->gameObject()->AddComponent<Animator>()->setController(SummaryStates());
    return root;
}

}  // namespace JumpWidgets
