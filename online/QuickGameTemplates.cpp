/*
 * Builds the quick-game lobby's objects in code and offers them as templates: one builder makes
 * the full canvas, the other a single player entry for its grid. The canvas builder creates the
 * visible parts first, then hands references to them to the status text and the animator, and adds
 * the lobby controller last. Every animated part gets its own canvas group or rectangle for that
 * hand-over. Register also sets up a preview scene, whose coroutine instantiates the canvas
 * template and feeds it a sample room, so the preview depends on the template having been offered.
 */
#include "online/QuickGameTemplates.h"

#include "core/save/UserPreferences.h"
#include "core/server/HttpResponse.h"
#include "core/ui/UiWidgets.h"
#include "engine/io/Json.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/QuickGameLobbyWidgets.h"
#include "online/FastGameController.h"

using namespace engine;
using namespace UiWidgets;

namespace {

// Horizontal overflow keeps the text on one line: a translation wider than its box runs past the
// edges instead of wrapping.
engine::Text* Line(Transform* parent, const std::string& name, const std::string& text, int size, Color color,
                   bool bold = true) {
    engine::Text* t = TextChild(parent, name, text, size, color, TextAnchor::MiddleCenter, bold);
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    return t;
}

// The index counts from 1 and sets both name and place: 1, 2 and 3 land at x = -250, 0 and 250,
// which leaves 20 units between frames 230 wide. BuildCanvas finds the miniatures again by this
// name, so the two must change together.
GameObject* BuildMiniature(Transform* parent, int index) {
    auto* root = GameObject::CreateUI("QuickGameHillMiniature" + std::to_string(index), parent);
    Place(root, {0.5f, 0.5f}, {-250.0f + 250.0f * static_cast<float>(index - 1), 150}, {230, 176});
    Image* frame = Box(root->transform(), "Frame", kNavy);
    frame->rectTransform()->Stretch();
    auto* picture = GameObject::CreateUI("HillMiniature", root->transform())->AddComponent<Image>();
    picture->raycastTarget = false;
    Place(picture->gameObject(), {0.5f, 1}, {0, -10}, {210, 126}, {0.5f, 1});
    auto* style = GameObject::CreateUI("HillMiniatureStyle", picture->transform())->AddComponent<Image>();
    style->raycastTarget = false;
    style->rectTransform()->Stretch();
    style->color = {1, 1, 1, 0};  // until the draw settles
    engine::Text* name = Line(root->transform(), "HillName", "", 18, kWhite);
    Place(name->gameObject(), {0.5f, 0}, {0, 20}, {220, 30});
    // Hidden twice, by zero scale here and by being inactive below, so showing a miniature takes
    // both activation and a scale above zero.
    root->transform()->setLocalScale({0, 0, 0});
    root->AddComponent<HillMiniatureLottery>();
    root->SetActive(false);
    return root;
}

GameObject* BuildCanvas(Transform* parent) {
    GameObject* root = ScreenCanvas("QuickGameCanvas", parent, 30);
    root->rectTransform()->Stretch();
    auto* group = root->AddComponent<CanvasGroup>();
    // The whole canvas starts transparent; the animator receives this group below as its main one.
    group->alpha = 0;
    Dimmer(root, "Shade", WithAlpha(kDeepNight, 0.9f));

    auto* lower = GameObject::CreateUI("LowerCorner", root->transform())->AddComponent<Image>();
    lower->sprite = SpriteLibrary::Load("QuickGameLobby/corner");
    lower->raycastTarget = false;
    // Anchor and pivot are both the corner itself, so the picture stays flush with it at any
    // screen size.
    Place(lower->gameObject(), {0, 0}, {0, 0}, {170, 170}, {0, 0});
    auto* upper = GameObject::CreateUI("UpperCorner", root->transform())->AddComponent<Image>();
    upper->sprite = SpriteLibrary::Load("QuickGameLobby/corner");
    upper->raycastTarget = false;
    Place(upper->gameObject(), {1, 1}, {0, 0}, {170, 170}, {0, 0});

    Image* title = Box(root->transform(), "TitlePanel", kNavy);
    Place(title->gameObject(), {0.5f, 1}, {0, -54}, {520, 72});
    // A group of its own lets the title fade apart from the rest of the canvas.
    auto* titleGroup = title->gameObject()->AddComponent<CanvasGroup>();
    Band(title->gameObject(), 32, 520);
    Line(title->transform(), "Title", Tr("QuickGame_Title"), 38, kWhite);

    for (int i = 1; i <= 3; ++i) BuildMiniature(root->transform(), i);

    auto* players = GameObject::CreateUI("Players", root->transform());
    Place(players, {0.5f, 0.5f}, {0, -62}, {1000, 130});
    auto* grid = players->AddComponent<GridLayoutGroup>();
    // The cell equals the size BuildPlayer gives its root. The side padding leaves 1000 - 84 = 916
    // units, room for ten cells of 88 when nothing is put between them.
    grid->cellSize = {88, 100};
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding = {42, 42, 0, 0};

    auto* action = GameObject::CreateUI("ActionText", root->transform());
    Place(action, {0.5f, 0}, {0, 150}, {760, 64});
    Image* bar = Box(action->transform(), "Bar", kGlass);
    bar->rectTransform()->Stretch();
    // The searching and the waiting label lie over each other on the same bar. The waiting one
    // starts at alpha 0, so at first only the search text shows.
    auto* searching = GameObject::CreateUI("SearchingPlayers", action->transform());
    searching->rectTransform()->Stretch();
    auto* searchingGroup = searching->AddComponent<CanvasGroup>();
    Line(searching->transform(), "Text", Tr("QuickGame_Searching"), 26, kWhite);
    auto* waiting = GameObject::CreateUI("WaitingToStart", action->transform());
    waiting->rectTransform()->Stretch();
    auto* waitingGroup = waiting->AddComponent<CanvasGroup>();
    waitingGroup->alpha = 0;
    engine::Text* starting = Line(waiting->transform(), "Text", Tr("QuickGame_Starting"), 26, kWhite);
    // Narrowed and moved left to leave room for the countdown circle, which is 56 wide and centred
    // 44 units inside the right edge.
    starting->rectTransform()->sizeDelta = {-90, 0};
    starting->rectTransform()->anchoredPosition = {-40, 0};
    auto* circle = GameObject::CreateUI("Circle", waiting->transform())->AddComponent<Image>();
    circle->raycastTarget = false;
    Place(circle->gameObject(), {1, 0.5f}, {-44, 0}, {56, 56});
    engine::Text* seconds = Line(circle->transform(), "Seconds", "3", 26, kWhite);
    seconds->rectTransform()->Stretch();
    auto* text = action->AddComponent<QuickGameActionText>();
    text->searchingForPlayers = searchingGroup;
    text->waitingToStart = waitingGroup;
    text->circleImage = circle;
    text->secondsNumber = seconds;

    // The controller is looked up at the click, not captured: this canvas is a template, and a
    // pointer taken now could not refer to the copy on screen. Without a controller the click does
    // nothing.
    GameObject* cancel = UiWidgets::Button("CancelButton", root, {0, -300}, {280, 64}, kLeave, Tr("QuickGame_Cancel"),
                                           kWhite, [] {
                                               if (auto* lobby = FindObjectOfType<FastGameController>()) lobby->OnCancelButtonClicked();
                                           });
    auto* cancelGroup = cancel->AddComponent<CanvasGroup>();

    auto* animator = root->AddComponent<QuickGameCanvasAnimator>();
    animator->mainCanvasGroup = group;
    animator->lowerCorner = lower->rectTransform();
    animator->upperCorner = upper->rectTransform();
    // Each corner picture starts 160 units outside its own corner. Both use the same sprite, so
    // the upper one ends turned by 180 degrees to face the other way, and its start at 210 is 30
    // degrees off that.
    animator->lowerCornerStartingPosition = {-160, -160, 0};
    animator->upperCornerStartingPosition = {160, 160, 0};
    animator->lowerCornerStartingRotation = -30;
    animator->upperCornerFinalRotation = 180;
    animator->upperCornerStartingRotation = 210;
    animator->titleCanvasGroup = titleGroup;
    animator->titlePanel = title->rectTransform();
    animator->cancelButtonCanvasGroup = cancelGroup;
    for (int i = 1; i <= 3; ++i) {
        // The miniatures are still inactive here, so this search has to reach inactive children
        // too.
        auto* rect = FindDeepChildObject(root, "QuickGameHillMiniature" + std::to_string(i))->rectTransform();
        (i == 1 ? animator->hillMiniature1 : i == 2 ? animator->hillMiniature2 : animator->hillMiniature3) = rect;
    }
    root->AddComponent<FastGameController>();
    return root;
}

// One entry of the player grid, with the head at the top and the name bar at the bottom. In the
// height of 100 the head ends 68 units down and the bar begins 72 down, so they do not overlap.
GameObject* BuildPlayer(Transform* parent) {
    auto* root = GameObject::CreateUI("QuickGameLobbyPlayer", parent);
    root->rectTransform()->sizeDelta = {88, 100};
    auto* head = GameObject::CreateUI("PlayerHead", root->transform())->AddComponent<Image>();
    head->preserveAspect = true;
    head->raycastTarget = false;
    Place(head->gameObject(), {0.5f, 1}, {0, -2}, {66, 66}, {0.5f, 1});
    auto* bar = GameObject::CreateUI("NameBar", root->transform())->AddComponent<Image>();
    bar->sprite = SpriteLibrary::Load("QuickGameLobby/name_bar");
    bar->type = Image::Type::Sliced;
    bar->raycastTarget = false;
    auto* barRect = bar->rectTransform();
    // Anchored to both lower corners, so a width of 0 in sizeDelta means the full width of the
    // entry, while 26 is the real height.
    barRect->SetAnchors({0, 0}, {1, 0});
    barRect->pivot = {0.5f, 0};
    barRect->anchoredPosition = {0, 2};
    barRect->sizeDelta = {0, 26};
    engine::Text* name = Label(GameObject::CreateUI("Name", bar->transform()), "", 13, kWhite, true,
                               TextAnchor::MiddleCenter, 8);
    name->rectTransform()->Stretch();
    name->rectTransform()->sizeDelta = {-6, 0};
    auto* setup = root->AddComponent<QuickGameAvatarSetup>();
    // The bar starts with the ordinary sprite; the one for the local player is only handed over,
    // for the setup component to use.
    setup->localPlayerNameBarSprite = SpriteLibrary::Load("QuickGameLobby/name_bar_local");
    return root;
}


// Three players have joined a started room on three hills; the draws have settled and the start
// countdown runs (without leading anywhere).
class LobbyPreview : public Component {
public:
    void Start() override { StartCoroutine(Play()); }

private:
    Routine Play() {
        GameObject* lobby = Instantiate(FastGameController::kTemplate);
        auto* controller = lobby ? lobby->GetComponent<FastGameController>() : nullptr;
        // Without the template or its controller the preview stays an empty sky.
        if (!controller) co_return;
        // The order matters: the controller is initialized before it gets hills, and it has the
        // hills before the started state arrives.
        controller->InitializeScript();
        NetworkGameRoomData room;
        room.room_id = 3;
        room.hills = {1, 5, 9};
        controller->ShowHills(room);
        auto user = [](const std::string& name, int head, int gender) {
            NetworkUser u;
            u.name = name;
            u.avatar = {head, head, head};
            u.gender = gender;
            return u;
        };
        // The first user must bear the name held in the preferences to stand for the local player.
        // An empty name is therefore replaced in both places; nothing here saves it.
        std::string me = controller->userPreferences ? controller->userPreferences->playerData.playerName : "";
        if (me.empty()) {
            me = "Ola";
            if (controller->userPreferences) controller->userPreferences->playerData.playerName = me;
        }
        room.users = {user(me, 1, 0),
                      user("Kasia", 2, 1), user("Matti", 3, 0), user("Jonas", 5, 0)};
        // Leaves the hill draws time to settle before the room is reported as started.
        co_await WaitForSeconds(2.6f);
        room.started = 1;
        controller->OnRoomState(room);
        // Cleared after the started state was handed over, so the countdown runs out without its
        // follow-up action.
        if (auto* text = FindObjectOfType<QuickGameActionText>()) text->actionAfterTimerEnd = nullptr;
    }
};

}  // namespace

void QuickGameTemplates::Register() {
    OfferTemplate(FastGameController::kTemplate, BuildCanvas);
    OfferTemplate(FastGameController::kPlayerTemplate, BuildPlayer);
    // The scene's objects are made when the scene is built, not at registration; the sky canvas
    // has order 0 and so lies below the lobby's 30.
    Engine::RegisterScene(kPreviewScene, [] {
        GameObject* sky = ScreenCanvas("Sky", nullptr, 0);
        Backdrop(sky);
        GameObject::Create("LobbyPreview")->AddComponent<LobbyPreview>();
    });
}
