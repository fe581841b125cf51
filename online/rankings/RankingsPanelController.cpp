/*
 * Builds the rankings screen and runs it: a global and a friends list behind two tabs, and a
 * jumper dressed as the best player of the list. BuildPanel assembles the objects, Awake finds
 * them and starts the fade in, and Start sends the requests and launches FirstRun, which sets the
 * opening tab and the lists' upper edges after a short wait. The answers arrive in
 * OnMessageReceived and go to the grid controllers; the global one lays out its rows and dresses
 * the jumper through RankingLayout. Closing runs a fade to 0, and the end of that fade destroys
 * the panel.
 */
#include "online/rankings/RankingsPanelController.h"

#include <algorithm>

#include "character/SkeletonAttachmentController.h"
#include "character/SkinsManager.h"
#include "core/analytics/AnalyticsController.h"
#include "core/save/UserPreferences.h"
#include "core/server/HttpNetworkManager.h"
#include "core/server/HttpResponse.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/ui/AdaptiveTopButton.h"
#include "core/ui/BackManager.h"
#include "core/ui/ConnectionProblemManager.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Tween.h"
#include "engine/effects/SkeletonGraphic.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "jump/jumper/JumperLooks.h"
#include "online/OnlineServices.h"
#include "online/rankings/RankingRows.h"

namespace {
using namespace UiWidgets;
using engine::GameObject;
using engine::Vector2;

// The list on the left, the jumper on the right.
constexpr float kListX = -215, kListWidth = 720;
constexpr float kListBottom = 38;
// Given in the root's units, while the stage hangs under the corner and the card: their offsets
// -8, -34 and -150 add up to -192. Moving one of those panels means moving this point too.
constexpr Vector2 kJumperAt{375, -176};  // the skis on the stage
constexpr float kJumperScale = 120;

void Click() {
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
}

// Low, so a fitted label stays near the size of the other tab's.
GameObject* Bookmark(GameObject* parent, const std::string& name, float x, const std::string& textId, std::function<void()> click) {
    return AdaptiveTopButton::MakeTab(parent, name, x, {300, 58}, {280, 34}, textId, std::move(click));
}

// A scrolling list stretched down the canvas from its top edge (placed on the first run) to near
// the bottom; the rows go into its "Content".
GameObject* ListGrid(GameObject* root, const std::string& name) {
    GameObject* grid = GameObject::CreateUI(name, root->transform());
    auto* rt = grid->rectTransform();
    rt->anchorMin = {0.5f, 0};
    rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    // On a stretched axis the size is counted from the anchors' span, so the negative value
    // shortens the list by the two margins. With the pivot on the top edge, the position then
    // leaves kListTop above and kListBottom below.
    rt->sizeDelta = {kListWidth, -(RankingsPanelController::kListTop + kListBottom)};
    rt->anchoredPosition = {kListX, -RankingsPanelController::kListTop};
    grid->AddComponent<engine::Image>()->color = {1, 1, 1, 0.01f};
    grid->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* scroll = grid->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    GameObject* content = GameObject::CreateUI("Content", grid->transform());
    // The height stays 0 until LayOut sets it; with the pivot on the top edge the content then
    // grows downwards.
    Place(content, {0.5f, 1}, {0, 0}, {kListWidth, 0}, {0.5f, 1});
    scroll->content = content->rectTransform();
    return grid;
}

// The upper edge of a stretched rectangle to `anchorY` of its parent, its lower edge kept.
void SetTopEdge(engine::RectTransform* rt, float anchorY) {
    float bottom = rt->anchoredPosition.y - rt->sizeDelta.y * rt->pivot.y;  // the lower offset
    rt->anchorMax = {rt->anchorMax.x, anchorY};
    // The upper edge sits exactly on its anchor when the size is the negated lower offset. For the
    // lists, with a pivot of 1 and a lower offset of 38, the size becomes -38 and the position 38
    // - 38 = 0.
    rt->sizeDelta.y = -bottom;
    rt->anchoredPosition.y = bottom + rt->sizeDelta.y * rt->pivot.y;
}

float RowHeight(GameObject* row) { return row->rectTransform()->sizeDelta.y; }
}  // namespace

// ---- laying out

std::optional<NetworkRanksRankingPlayer> RankingLayout::LayOut(engine::RectTransform* content,
                                                               const std::vector<NetworkRanksRankingPlayer>& players,
                                                               bool fbMode) {
    if (!content) return std::nullopt;
    // A second list replaces the first: rows laid out into a full content doubled it.
    std::vector<engine::Transform*> old = content->children();
    // The loop walks a copy, so destroying a child cannot disturb the list being read.
    for (engine::Transform* child : old) engine::Destroy(child->gameObject());
    float y = 0;
    // Places a row at the running depth y and moves y on by its height and a gap of 6; a row that
    // cannot be made takes no room. From the top: first place at 0 (150 high), spacer at 156 (18),
    // places 2 and 3 at 180 and 270 (84 each), spacer at 360, place 4 at 384, place 5 at 458.
    auto add = [&](const char* path) -> GameObject* {
        GameObject* row = engine::Instantiate(path, content);
        if (!row) return nullptr;
        row->rectTransform()->anchoredPosition = {0, -y};
        y += RowHeight(row) + 6;
        return row;
    };
    std::optional<NetworkRanksRankingPlayer> best;
    for (size_t i = 0; i < players.size(); ++i) {
        const NetworkRanksRankingPlayer& player = players[i];
        int place = static_cast<int>(i) + 1;
        if (i == 0) {
            if (GameObject* row = add(RankingRowTemplates::kBest))
                if (auto* element = row->GetComponent<BestPlayerInRankingElement>()) element->InitializePanel(player, fbMode);
            // Kept even if the row could not be made, since the jumper is dressed from it. An
            // empty list returns no player and a content height of 0.
            best = player;
            add(RankingRowTemplates::kSpace);
        } else if (i <= 2) {
            if (GameObject* row = add(RankingRowTemplates::kPodium))
                if (auto* element = row->GetComponent<PodiumPlayerInRankingElement>()) element->InitializePanel(place, player, fbMode);
            if (i == 2) add(RankingRowTemplates::kSpace);
        } else if (GameObject* row = add(RankingRowTemplates::kNormal)) {
            if (auto* element = row->GetComponent<PlayerInRankingElement>()) element->InitializePanel(place, player, fbMode);
        }
    }
    // The scroll range comes from this height, which includes the gap under the last row: a single
    // player gives 150 + 6 + 18 + 6 = 180.
    content->sizeDelta.y = y;
    return best;
}

// Looks for the jumper under the given panel, or in the whole scene when panel is null. An unknown
// helmet does not stop the rest: torso and foot are still set.
void RankingLayout::Dress(GameObject* panel, const NetworkRanksRankingPlayer& player) {
    GameObject* jumper = panel ? engine::FindDeepChildObject(panel, kSkeletonObject) : GameObject::Find(kSkeletonObject);
    auto* dressing = jumper ? jumper->GetComponent<SkeletonAttachmentController>() : nullptr;
    if (!dressing) return;
    auto* skins = SkinsManager::instance();
    // An unknown helmet would read a missing skin: the jumper keeps the one it wears.
    if (skins && skins->IsHelmetExists(player.profile.head))
        dressing->SetHelmet(player.profile.head, player.gender == 1 ? Globals::GENDER::FEMALE : Globals::GENDER::MALE);
    else
        engine::Debug::LogWarning("Ranking: no helmet " + std::to_string(player.profile.head) + " in the catalogue");
    dressing->SetAttachment(player.profile.torso, SkinParts::TORSO);
    dressing->SetAttachment(player.profile.foot, SkinParts::FOOT);
}

// ---- the global grid

void BestPlayersRankingController::Awake() {
    if (auto* content = engine::FindDeepChildObject(gameObject(), "Content")) contentTransform = content->rectTransform();
}

void BestPlayersRankingController::InitializeRanking(const NetworkBestPlayersList& list) {
    bestPlayerInRanking = RankingLayout::LayOut(contentTransform, list.best_players, false);
    SetSkeletonSkin();
}

void BestPlayersRankingController::SetSkeletonSkin() {
    // Also reached from a tab press, which may come before the list has arrived or after an empty
    // one; the jumper then keeps its present look.
    if (!bestPlayerInRanking) return;
    // The search starts at the root because the jumper is a sibling of the grid, not its child.
    engine::Transform* root = transform()->root();
    RankingLayout::Dress(root ? root->gameObject() : nullptr, *bestPlayerInRanking);
}

// ---- the panel

void RankingsPanelController::RegisterRows() { RankingRowTemplates::Register(); }

GameObject* RankingsPanelController::BuildPanel(engine::Transform* parent) {
    RegisterRows();
    GameObject* root = ScreenCanvas("BestPlayersRankingsPanel", parent, 60);
    root->rectTransform()->Stretch();
    root->AddComponent<engine::CanvasGroup>();
    Dimmer(root, "Dim");
    GameObject* card = Panel("Card", root, {0, -8}, {1220, 676}, kSnow);
    Band(card, 334, 1140, kAccent);
    // The jumper's corner: a sky plate with a stage, the jumper drawn by the canvas.
    GameObject* corner = Panel("JumperPanel", card, {375, -34}, {420, 560}, kCard);
    Panel("JumperStage", corner, {0, -150}, {340, 40}, kSnow);
    // The controller comes last, so it finds its parts; the buttons reach it through the root.
    engine::Ref<GameObject> self = root;
    // Wraps a method for use as a click handler. The controller is looked up at the press, because
    // it does not exist yet while the buttons are wired, and a press after the root is gone does
    // nothing.
    auto call = [self](void (RankingsPanelController::*fn)()) {
        return [self, fn] {
            if (auto* panel = self ? self->GetComponent<RankingsPanelController>() : nullptr) (panel->*fn)();
        };
    };
    GameObject* tabs = Child("Bookmarks", card, {kListX, 290}, {640, 58});
    Bookmark(tabs, "GlobalsBookmark", -160, "Ranking_GlobalTab", call(&RankingsPanelController::OnGlobalsButtonPressed));
    Bookmark(tabs, "FriendsBookmark", 160, "Ranking_FriendsTab", call(&RankingsPanelController::OnFriendsButtonPressed));
    GameObject* close = Panel("CloseButton", card, {572, 302}, {56, 56}, kNight);
    close->GetComponent<engine::Image>()->sprite = engine::SpriteLibrary::Load("UI/circle");
    close->GetComponent<engine::Image>()->type = engine::Image::Type::Simple;
    Icon("Cross", close, {0, 0}, engine::SpriteLibrary::Load("UI/cross"));
    close->AddComponent<engine::Button>()->onClick.AddListener(call(&RankingsPanelController::OnBackButtonPressed));

    ListGrid(root, "GlobalRankingGrid")->AddComponent<BestPlayersRankingController>();
    GameObject* friends = ListGrid(root, "FriendsRankingGrid");
    Caption("NoFriendsText", friends, {0, -150}, {600, 120}, Text("Ranking_NoFriends"), 28, kMuted, true)->SetActive(false);

    GameObject* jumper = GameObject::CreateUI(RankingLayout::kSkeletonObject, root->transform());
    jumper->rectTransform()->anchoredPosition = kJumperAt;
    jumper->transform()->setLocalScale({kJumperScale, kJumperScale, 1});
    auto* skeleton = jumper->AddComponent<engine::SkeletonAnimation>();
    skeleton->Initialize(JumperLooks::SkeletonData());
    if (skeleton->valid() && skeleton->state()) skeleton->state()->SetAnimation(0, "stand_idle", true);
    jumper->AddComponent<engine::SkeletonGraphic>();
    SkeletonAttachmentController::On(*jumper);
    // The jumper is drawn by the canvas; the camera keeps the size the panel gives it for an
    // avatar drawn by a camera of its own.
    GameObject* camera = GameObject::Create("RankingSkeletonCamera", root->transform());
    auto* lens = camera->AddComponent<engine::Camera>();
    lens->orthographic = true;
    lens->setEnabled(false);
    root->AddComponent<RankingsPanelController>();
    return root;
}

// The search has to reach inactive objects too: a tab press finds the hidden grid through it in
// order to show it.
GameObject* RankingsPanelController::Grid(const char* name) const { return engine::FindDeepChildObject(gameObject(), name); }

// May run more than once: Start and OnMessageReceived repeat it while the friends controller is
// missing. A grid or tab that is not found leaves its earlier pointer as it was.
void RankingsPanelController::FindParts() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (GameObject* global = Grid("GlobalRankingGrid")) globalRankingController = global->GetComponent<BestPlayersRankingController>();
    if (GameObject* friends = Grid("FriendsRankingGrid")) friendsRankingController = friends->GetComponent<IFriendsRankingGrid>();
    if (GameObject* tab = Grid("GlobalsBookmark")) globalsButton = tab->GetComponent<AdaptiveTopButton>();
    if (GameObject* tab = Grid("FriendsBookmark")) friendsButton = tab->GetComponent<AdaptiveTopButton>();
}

void RankingsPanelController::Awake() {
    FindParts();
    // The action is handed to the connection popup, which may outlive the panel; the reference
    // turns a late call into nothing.
    engine::Ref<RankingsPanelController> self = this;
    onConnectionProblemAction = [self] {
        if (self) self->OnBackAction();
    };
    // Set at once, so the panel is not seen at full strength before the fade's first update.
    if (canvasGroup) canvasGroup->alpha = 0;
    Fade(0, 1, kFadeInTime);
}

void RankingsPanelController::Start() {
    // The friends tab's controller joins after the panel is built.
    if (!friendsRankingController) FindParts();
    if (askServer) SendRequests();
    // The result is remembered, so OnDestroy unregisters only a panel that was accepted.
    if (auto* back = Globals::instance() ? Globals::instance()->backManager.get() : nullptr)
        registeredBack_ = back->RegisterObject(this);
    StartCoroutine(FirstRun());
}

void RankingsPanelController::OnDestroy() {
    if (!registeredBack_ || (engine::Engine::exists() && engine::Engine::current().isQuitting())) return;
    if (auto* back = Globals::instance() ? Globals::instance()->backManager.get() : nullptr) back->UnregisterObject(this);
}

void RankingsPanelController::SendRequests() {
    HttpNetworkManager* client = HttpNetworkManager::instance();
    if (!client) return;
    // The two answers may come in either order; OnMessageReceived tells them apart by request
    // type.
    client->HttpRequest({this, HttpRequestType::GetRanksRanking, ""});
    NetworkGetFriendsRanking request;
    UserPreferences* holder = UserPreferences::FindHolder();
    request.user_id = holder ? holder->playerData.userId : "";
    request.ios = Globals::instance()->ios;
    OnlineServices& social = OnlineServices::Current();
    request.friends = social.GetFriendsIds();
    // The player's own id goes in with the friends', so the ranking asked for covers the player as
    // well.
    request.friends.push_back(social.GetSocialUserId());
    client->HttpRequest({this, HttpRequestType::GetFriendsRanking, engine::Json::Write(request)});
}

engine::Routine RankingsPanelController::FirstRun() {
    co_await engine::WaitForSeconds(0.05f);
    if (globalsButton) globalsButton->SetActive(true, false);
    if (friendsButton) friendsButton->SetActive(false, false);
    if (GameObject* friends = Grid("FriendsRankingGrid")) friends->SetActive(false);
    auto* canvas = GetComponent<engine::Canvas>();
    if (GameObject* global = Grid("GlobalRankingGrid")) {
        float h = gameObject()->rectTransform()->rect().height;
        // A height of 0 would divide by zero below; the lists then keep the place ListGrid gave
        // them.
        if (h > 0) {
            // Turns the distance from the top into a share of the height: on a root 720 high, an
            // edge 72 down would be anchored at 648 / 720 = 0.9. From then on the edge moves in
            // proportion when the height changes.
            SetTopEdge(global->rectTransform(), (h - kListTop) / h);
            // The friends list starts at the same height.
            if (GameObject* friends = Grid("FriendsRankingGrid")) SetTopEdge(friends->rectTransform(), (h - kListTop) / h);
        }
    }
    // The size follows the canvas scale: a factor of 1.5 gives 1.5 * 1.8 = 2.7, and a missing
    // canvas counts as 1.
    if (GameObject* camera = Grid("RankingSkeletonCamera"))
        if (auto* lens = camera->GetComponent<engine::Camera>()) lens->orthographicSize = (canvas ? canvas->scaleFactor : 1.0f) * 1.8f;
}

// Runs the alpha from one value to the other, and a fade that ends at 0 also destroys the panel.
// The exact comparison holds because it tests the target passed in, not the animated value. The
// reference guards both callbacks against a panel already gone.
void RankingsPanelController::Fade(float from, float to, float time) {
    engine::Ref<RankingsPanelController> self = this;
    engine::Tweens::Value(gameObject(), from, to, time)
        .onUpdate([self](float v) {
            if (self && self->canvasGroup) self->canvasGroup->alpha = v;
        })
        .onComplete([self, to] {
            if (self && to == 0) engine::Destroy(self->gameObject());
        });
}

void RankingsPanelController::OnFriendsButtonPressed() {
    if (!friendsButton || friendsButton->IsActive()) return;
    friendsButton->SetActive(true, true);
    if (globalsButton) globalsButton->SetActive(false, true);
    if (GameObject* friends = Grid("FriendsRankingGrid")) friends->SetActive(true);
    // Both lists share one jumper, so a change of tab dresses it again for the best player of the
    // list now shown.
    if (friendsRankingController) friendsRankingController->SetSkeletonSkin();
    if (GameObject* global = Grid("GlobalRankingGrid")) global->SetActive(false);
    Click();
    AnalyticsController::GameModeEvents(AnalyticsController::GameModeEvent::FriendsRankingOpened);
}

void RankingsPanelController::OnGlobalsButtonPressed() {
    if (!globalsButton || globalsButton->IsActive()) return;
    globalsButton->SetActive(true, true);
    if (friendsButton) friendsButton->SetActive(false, true);
    if (GameObject* friends = Grid("FriendsRankingGrid")) friends->SetActive(false);
    if (GameObject* global = Grid("GlobalRankingGrid")) global->SetActive(true);
    if (globalRankingController) globalRankingController->SetSkeletonSkin();
    Click();
    AnalyticsController::GameModeEvents(AnalyticsController::GameModeEvent::RankingOpened);
}

void RankingsPanelController::OnBackButtonPressed() {
    // Once: a second press while the panel fades out does nothing.
    if (closing_) return;
    closing_ = true;
    Click();
    // Keeps the tabs and the lists from answering while the panel fades out.
    if (canvasGroup) canvasGroup->interactable = false;
    // A fade in that is still running would go on writing the alpha against the fade out.
    engine::Tweens::Stop(gameObject());
    // Starts from the present alpha: a panel closed at 0.4 fades from 0.4 instead of flashing up
    // to 1 first.
    Fade(canvasGroup ? canvasGroup->alpha : 1.0f, 0, kFadeOutTime);
}

// The back action and the connection popup close the panel the same way as the button, so the
// closing_ guard covers them all.
void RankingsPanelController::OnBackAction() { OnBackButtonPressed(); }

void RankingsPanelController::OnMessageReceived(const HttpResponse& response) {
    if (response.requestType != HttpRequestType::GetRanksRanking && response.requestType != HttpRequestType::GetFriendsRanking) return;
    // The friends controller may have joined since Start; without this second search its list
    // would be dropped below.
    if (!friendsRankingController) FindParts();
    if (response.IsError()) {
        // A failed request leaves the lists as they are, and the popup receives the action that
        // closes this panel.
        ConnectionProblemManager::CreateConnectionProblemPopUp(response.GetErrorType(), onConnectionProblemAction);
        return;
    }
    if (response.requestType == HttpRequestType::GetRanksRanking) {
        auto list = ReadNetworkRecord<NetworkBestPlayersList>(response.data, "NetworkBestPlayersList");
        if (globalRankingController) globalRankingController->InitializeRanking(list);
    } else {
        auto list = ReadNetworkRecord<NetworkFriendsPlayersList>(response.data, "NetworkFriendsPlayersList");
        if (friendsRankingController) friendsRankingController->InitializeRanking(list);
    }
}
