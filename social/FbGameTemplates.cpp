#include "social/FbGameTemplates.h"

#include "core/ui/UiWidgets.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "online/OnlineServices.h"
#include "social/FbGameCanvasController.h"
#include "social/FbGameCreationTemplates.h"
#include "social/FbGameElementController.h"
#include "social/FriendsGameControllerNetwork.h"

using namespace engine;
using namespace UiWidgets;

namespace {
// Shared by the tile and the scrolling content, so the row is exactly as high as its tiles.
constexpr Vector2 kTileSize{220, 400};
constexpr Color kInfoNormal{0.02f, 0.27f, 0.55f, 1};

engine::Text* Print(Transform* parent, const std::string& name, const std::string& text, int size, Color color,
                    bool bold = true) {
    engine::Text* t = TextChild(parent, name, text, size, color, TextAnchor::MiddleCenter, bold);
    // Labels must not catch taps, or they would take them from the button or tile they lie on.
    t->raycastTarget = false;
    return t;
}

GameObject* BuildAvatar(Transform* parent) {
    auto* root = GameObject::CreateUI("FbGamePlayerImage", parent);
    root->rectTransform()->sizeDelta = {64, 64};
    // The photo has to be created before the ring: the tile controller takes image 0 as the photo
    // and image 1 as the ring. For the same reason the root carries no Image of its own.
    Emblem(Child("Photo", root, {0, 0}, {52, 52}), "Social/default_photo");
    Emblem(Child("Ring", root, {0, 0}, {64, 64}), "FbGame/avatar_ring");
    return root;
}

GameObject* BuildTile(Transform* parent) {
    auto* root = GameObject::CreateUI("FbGameElement", parent);
    root->rectTransform()->sizeDelta = kTileSize;
    auto* hit = root->AddComponent<Image>();
    // Fully transparent, but still an image, so the button on the root has a surface that receives
    // taps across the whole tile.
    hit->color = {1, 1, 1, 0};
    auto* c = root->AddComponent<FbGameElementController>();
    // The tile and its three inner buttons share one handler; OnPanelClick decides by the tile's
    // state what a tap means.
    root->AddComponent<engine::Button>()->onClick.AddListener([c] { c->OnPanelClick(); });

    Image* middle = Box(root->transform(), "FbGameElement_MiddlePart", FbGameElementController::middlePartNormalColor);
    // Positions are measured down from the tile's top edge: 50 + 350 reaches the full 400. The top
    // part is 64 high, so the two overlap by 14 and leave no gap.
    Place(middle->gameObject(), {0.5f, 1}, {0, -50}, {220, 350}, {0.5f, 1});
    auto* top = GameObject::CreateUI("FbGameElement_TopPart", root->transform())->AddComponent<Image>();
    top->sprite = SpriteLibrary::Load("FbGame/facebook_list_top");
    top->type = Image::Type::Sliced;
    top->raycastTarget = false;
    Place(top->gameObject(), {0.5f, 1}, {0, 0}, {220, 64}, {0.5f, 1});
    engine::Text* hillLabel = Print(top->transform(), "HillLabel", Tr("FbGame_Hill"), 20, kMist, false);
    // The negative width is relative to the parent: 220 - 110 leaves 110 for this label. Moved 45
    // to the left, it shares the bar with the counter, which mirrors it on the right.
    hillLabel->rectTransform()->sizeDelta = {-110, 0};
    hillLabel->rectTransform()->anchoredPosition = {-45, 0};
    hillLabel->alignment = TextAnchor::MiddleLeft;
    engine::Text* hill = Print(top->transform(), "FbGameElement_CurrentHillText", "1 / 1", 28, kWhite);
    hill->rectTransform()->sizeDelta = {-110, 0};
    hill->rectTransform()->anchoredPosition = {45, 0};
    hill->alignment = TextAnchor::MiddleRight;

    auto* players = GameObject::CreateUI("FbGameElement_Players", root->transform());
    Place(players, {0.5f, 1}, {0, -78}, {212, 140}, {0.5f, 1});
    auto* grid = players->AddComponent<GridLayoutGroup>();
    // Three columns fill the width exactly: 3 x 64 + 2 x 10 = 212. Two rows take 2 x 64 + 8 = 136
    // of the 140 available, so six participants fit; a seventh would start a row below the area.
    grid->cellSize = {64, 64};
    grid->spacing = {10, 8};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAnchor::UpperCenter;

    Image* info = Box(root->transform(), "FbGameElement_InfoPanel", kInfoNormal);
    Place(info->gameObject(), {0.5f, 1}, {0, -228}, {200, 60}, {0.5f, 1});
    // Info and time texts start empty because the controller writes them when the room data
    // arrives.
    engine::Text* infoText = Print(info->transform(), "FbGameElement_InfoPanelText", "", 30, kWhite);
    infoText->rectTransform()->sizeDelta = {-12, 0};
    Image* time = Box(root->transform(), "FbGameElement_TimePanel", kInfoNormal);
    Place(time->gameObject(), {0.5f, 1}, {0, -294}, {200, 40}, {0.5f, 1});
    Print(time->transform(), "FbGameElement_TimePanelText", "", 24, kGold);

    auto button = [&](const char* name, Color color, const char* text) {
        GameObject* b = UiWidgets::Button(name, root, {0, -166}, {196, 52}, color, Tr(text), kWhite, [c] { c->OnPanelClick(); });
        // The three buttons share one spot and start hidden; the controller's looks switch on the
        // one that fits the room's state.
        b->SetActive(false);
        return b;
    };
    button("FbGameElement_JumpButton", kGo, "FbGame_Jump");
    button("FbGameElement_JumpQuicklyButton", kWarning, "FbGame_JumpQuickly");
    button("FbGameElement_FinishedButton", kOther, "FbGame_Finished");

    Image* lost = Box(root->transform(), "FbGameElement_DisqualificationPanel", {0.25f, 0.3f, 0.36f, 1});
    // Stretched over the whole tile and kept inactive until DisqualifiedLook shows it in place of
    // the normal panels.
    lost->rectTransform()->Stretch();
    Emblem(Child("Cross", lost->gameObject(), {0, 90}, {90, 90}), "FbGame/disqualified");
    engine::Text* lostText = Print(lost->transform(), "Text", Tr("FbGame_Disqualified"), 24, kWhite);
    Place(lostText->gameObject(), {0.5f, 0.5f}, {0, -30}, {196, 110});
    engine::Text* tap = Print(lost->transform(), "TapText", Tr("FbGame_TapToRemove"), 18, kMist, false);
    Place(tap->gameObject(), {0.5f, 0}, {0, 36}, {196, 30});
    lost->gameObject()->SetActive(false);
    return root;
}

GameObject* BuildScreen(Transform* parent) {
    GameObject* root = ScreenCanvas(FbGameCanvasController::kObjectName, parent, 40);
    root->rectTransform()->Stretch();
    auto* group = root->AddComponent<CanvasGroup>();
    // Starts invisible; the "FadeIn" entry below brings this group to full alpha.
    group->alpha = 0;
    Dimmer(root, "Shade", WithAlpha(kDeepNight, 0.94f));

    Image* title = Box(root->transform(), "TitlePanel", kNavy);
    Place(title->gameObject(), {0.5f, 1}, {0, -50}, {560, 72});
    Band(title->gameObject(), 32, 560);
    Print(title->transform(), "Title", Tr("FbGame_Title"), 36, kWhite);

    // The grid: a row of tiles that scrolls sideways.
    GameObject* view = Child("FbGamesGrid", root, {0, 10}, {1200, 430});
    view->AddComponent<Image>()->color = {1, 1, 1, 0};
    // The mask takes its shape from the Image on the same object and clips the tiles to the view,
    // while the shape itself is not drawn.
    view->AddComponent<Mask>()->showMaskGraphic = false;
    auto* gridGroup = view->AddComponent<CanvasGroup>();
    gridGroup->alpha = 0;
    gridGroup->blocksRaycasts = false;  // until the grid fades in
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    // Clamped stops the row at its ends instead of letting it be pulled past them.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    GameObject* content = GameObject::CreateUI("FbGamesListContent", view->transform());
    // Anchored and pivoted at the left edge, so the content grows to the right as tiles are added.
    // Its width starts at 0 and is set by the size fitter.
    Place(content, {0, 0.5f}, {0, 0}, {0, kTileSize.y}, {0, 0.5f});
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 14;
    row->padding = {20, 95, 0, 0};
    row->childAlignment = TextAnchor::MiddleLeft;
    // With control and expansion off, the layout only positions the tiles and they keep the size
    // BuildTile gave them.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    // The width follows the tiles: five take 5 x 220 + 4 x 14 + 20 + 95 = 1271, more than the 1200
    // of the view, so the row scrolls. Four take 1037 and fit.
    content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content->rectTransform();

    auto* none = GameObject::CreateUI("NoActiveGamesText", root->transform());
    Place(none, {0.5f, 0.5f}, {0, 10}, {640, 160});
    auto* noneGroup = none->AddComponent<CanvasGroup>();
    noneGroup->alpha = 0;
    // This notice lies over the middle of the grid, so even while invisible it would catch swipes
    // meant for the tiles.
    noneGroup->blocksRaycasts = false;
    Image* plate = Box(none->transform(), "Plate", kGlass);
    plate->rectTransform()->Stretch();
    engine::Text* noneText = Print(none->transform(), "Text", Tr("FbGame_NoActiveGames"), 30, kWhite);
    noneText->rectTransform()->sizeDelta = {-60, -30};

    // Cancel gets no action here, and create and start get theirs further down, because the
    // screen's controller does not exist yet.
    GameObject* cancel = UiWidgets::Button("FbGameCancelButton", root, {-330, -300}, {280, 66}, kLeave,
                                           Tr("FbGame_Cancel"), kWhite, nullptr);
    GameObject* create = UiWidgets::Button("FbGameCreateGameButton", root, {330, -300}, {320, 66}, kGo,
                                           Tr("FbGame_CreateGame"), kWhite, nullptr);
    // Sits in the same place as the create button, so only one of the two should be visible at a
    // time; this one starts hidden and locked. It has to be made before BuildPanel, which relies
    // on it.
    GameObject* start = UiWidgets::Button("ButtonStart", root, {330, -300}, {320, 66}, kAccent, Tr("FbGame_StartGame"),
                                          kWhite, nullptr);
    start->GetComponent<engine::Button>()->interactable = false;
    start->SetActive(false);
    FbGameCreationTemplates::BuildPanel(root);

    auto* fader = root->AddComponent<FbGameFader>();
    // Each name maps to a canvas group, the alpha it should reach and an optional action for the
    // end. The "Move" entries are plain fades of the grid as well: 1 for in, 0 for out.
    fader->fades = {{"FadeIn", {group, 1, nullptr}},
                    {"FadeOut", {group, 0, nullptr}},
                    {"GamesGridFadeIn", {gridGroup, 1, nullptr}},
                    {"GamesGridFadeOut", {gridGroup, 0, nullptr}},
                    {"GamesGridMoveIn", {gridGroup, 1, nullptr}},
                    {"GamesGridMoveOut", {gridGroup, 0, nullptr}},
                    {"NoActiveGamesTextFadeIn", {noneGroup, 1, nullptr}},
                    {"NoActiveGamesTextFadeOut", {noneGroup, 0, nullptr}}};
    // Added after the fade table, so the two end actions that need the controller or the root are
    // filled in afterwards.
    auto* c = root->AddComponent<FbGameCanvasController>();
    // Once in, the rivalry menu below stops drawing; once out, the screen is kept off.
    fader->fades["FadeIn"].done = [c] { c->DisableLowerCanvas(); };
    fader->fades["FadeOut"].done = [root] {
        if (auto* canvas = root->GetComponent<Canvas>()) canvas->setEnabled(false);
    };
    // Lives on the screen's own object, so it goes away together with the screen.
    c->networkController = root->AddComponent<FriendsGameControllerNetwork>();
    c->cancelButton = cancel->GetComponent<engine::Button>();
    c->cancelButton->interactable = false;
    c->createButton = create->GetComponent<engine::Button>();
    c->createButton->interactable = false;
    // SetOnlyListener leaves the button with this one action, so a tap does not also run an
    // earlier one.
    c->createButton->SetOnlyListener([c] { c->OpenCreationPanel(); });
    c->startButton = start->GetComponent<engine::Button>();
    c->startButton->SetOnlyListener([c] { c->OnStartNewFBGame(); });
    c->gamesGridParent = content->rectTransform();
    c->fbGamesListContent = content;
    // A newly made screen draws nothing until its canvas is switched on, which the preview does by
    // hand.
    root->GetComponent<Canvas>()->setEnabled(false);
    return root;
}

// The preview's player and friends: a social network that holds them without a log-in.
class PreviewSocial : public OnlineServices {
public:
    // Must equal the facebook_id that PreviewRoom gives the player; otherwise the tiles would not
    // find their local user and would remove themselves.
    std::string GetSocialUserId() override { return "me"; }
    // Reporting the list as present makes the tiles fill in photos during set-up instead of
    // waiting for an event the preview does not raise.
    bool IsFriendsListDownloaded() override { return true; }
};

// The length of myMoves matters, not its values: together with round it decides whether the tile
// shows the player's turn or waits. At most five others are possible, one for each name in the
// list below.
NetworkGameRoomData PreviewRoom(int id, int timeLeft, int round, std::vector<int> myMoves, int others, bool finished = false,
                                bool out = false) {
    NetworkGameRoomData room;
    room.room_id = id;
    room.hills = {5, 9, 14, 18};
    room.current_round = round;
    // Two rounds are played on each hill, so round 3 gives index 1 and the tile reads "2 / 4";
    // round 7 gives index 3, the last of the four.
    room.current_hill_index = round / 2;
    room.time_left = timeLeft;
    room.finished = finished ? 1 : 0;
    NetworkUser me = NetworkUser::WithJumps("OLA");
    me.facebook_id = "me";
    // Zero makes the tile take its lost look at once, before finished or the moves are considered.
    me.is_connected = out ? 0 : 1;
    me.moves.resize(myMoves.size());
    room.users.push_back(me);
    const char* names[] = {"ANNA", "JONAS", "KASIA", "MATTI", "LUKAS"};
    for (int i = 0; i < others; ++i) {
        NetworkUser friendUser = NetworkUser::WithJumps(names[i]);
        friendUser.facebook_id = std::string("f") + std::to_string(i);
        room.users.push_back(friendUser);
    }
    return room;
}

class FriendsGamesPreview : public Component {
public:
    void Start() override {
        // Installed before the screen is created, so whatever asks for the player's id from then
        // on gets the preview's "me".
        OnlineServices::Install(std::make_shared<PreviewSocial>());
        GameObject* object = Instantiate(FbGameCanvasController::kTemplate);
        auto* screen = object ? object->GetComponent<FbGameCanvasController>() : nullptr;
        if (!screen) return;
        // Does by hand what opening the screen would otherwise do: the template comes with its
        // canvas off and its alpha at 0.
        object->GetComponent<Canvas>()->setEnabled(true);
        object->GetComponent<CanvasGroup>()->alpha = 1;
        NetworkFriendsAllRoomData rooms;
        // Room 1 is the player's turn with "1:02:05" left. Room 2 is also the player's turn, but
        // 1500 s is under the 1800 limit, so it shows the hurry-up button, and its six users fill
        // the avatar grid. Room 3 has two moves in round 1 and waits with "5:33:20". Room 4 is
        // finished, and in room 5 the player is disconnected and has lost.
        rooms.user_games = {PreviewRoom(1, 3725, 2, {0, 0}, 2),
                            PreviewRoom(2, 1500, 4, {0, 0, 0, 0}, 5),
                            PreviewRoom(3, 20000, 1, {0, 0}, 3),
                            PreviewRoom(4, 0, 7, {0, 0, 0, 0, 0, 0, 0, 0}, 1, true),
                            PreviewRoom(5, 0, 3, {0, 0, 0}, 2, false, true)};
        screen->SetupFbGamesListPanel(rooms);
        screen->EnableCancelButton();
    }
};
}  // namespace

// Has to run before the screen or the preview scene is asked for, since both are reached by name.
// The creation panel's own templates are registered along with them.
void FbGameTemplates::Register() {
    FbGameCreationTemplates::Register();
    OfferTemplate(FbGameCanvasController::kTemplate, BuildScreen);
    OfferTemplate(FbGameCanvasController::kTileTemplate, BuildTile);
    OfferTemplate(FbGameCanvasController::kAvatarTemplate, BuildAvatar);
    // The lambda runs when the scene is opened, not at registration; the preview's component then
    // builds the screen in its Start.
    Engine::RegisterScene(kPreviewScene, [] {
        GameObject* sky = ScreenCanvas("Sky", nullptr, 0);
        Backdrop(sky);
        GameObject::Create("FriendsGamesPreview")->AddComponent<FriendsGamesPreview>();
    });
}
