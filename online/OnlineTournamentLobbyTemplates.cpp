// The lobby's templates (the canvas and one tournament panel) and its development scene with canned
// tournaments in every state.
#include <chrono>
#include <cstdlib>
#include <map>

#include "core/save/UserPreferences.h"
#include "core/server/DeviceClock.h"
#include "core/texts/LanguageController.h"
#include "core/ui/UiWidgets.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "online/OnlineTournamentLobby.h"
#include "online/RankedDataController.h"
#include "online/TournamentInfoPanel.h"
#include "online/TrophyImageController.h"

namespace {
using namespace UiWidgets;
using engine::GameObject;
using engine::Vector2;

// Shared by the grid's cells, the panel root and the hidden build holder, so a panel has one size
// wherever it stands. The offsets in BuildPanel are measured from the centre of this cell, whose
// edges lie at x ±305 and y ±98, so a new size means reworking them.
constexpr Vector2 kCell{610, 196};

// The polling flag decides whether the component that talks to the server is added. The
// development scene passes false and hands its list to the controller itself.
GameObject* BuildCanvas(engine::Transform* parent, bool polling) {
    GameObject* root = ScreenCanvas("OnlineTournamentCanvas", parent, 30);
    root->rectTransform()->Stretch();
    // Starts fully transparent; the controller's fade works on this group, so the canvas stays
    // unseen until its alpha is raised.
    root->AddComponent<engine::CanvasGroup>()->alpha = 0;
    Dimmer(root, "Shade", kDeepNight);

    GameObject* title = Panel("TitlePanel", root, {0, 314}, {560, 72}, kNavy);
    Band(title, 32, 560);
    Caption("Title", title, {0, -4}, {520, 56}, Text("MainMenu_OnlineTournaments"), 36, kWhite, true);
    // No handler yet, because the controller it calls does not exist at this point; the listener
    // is added further down.
    Button("BackButton", root, {-580, 314}, {72, 60}, kBlue, "<", kSnow, nullptr);

    GameObject* view = Child("ScrollView", root, {0, -48}, {1260, 608});
    GameObject* viewport = Stretched("Viewport", view);
    // The mask needs a graphic to take its shape from. This one is almost transparent and the mask
    // is told not to draw it.
    viewport->AddComponent<engine::Image>()->color = {1, 1, 1, 0.01f};
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    GameObject* grid = GameObject::CreateUI("GridContent", viewport->transform());
    auto* gridRect = grid->rectTransform();
    // Stretched along the viewport's top edge with the pivot at the top, so the grid is as wide as
    // the viewport and grows downwards as rows are added.
    gridRect->SetAnchors({0, 1}, {1, 1});
    gridRect->pivot = {0.5f, 1};
    gridRect->sizeDelta = {0, 0};
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = kCell;
    layout->spacing = {20, 10};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Two cells and their gap take 2 * 610 + 20 = 1240 of the view's 1260 width, and three rows
    // take 3 * 196 + 2 * 10 = 608, exactly its height. Scrolling starts with the seventh panel.
    layout->constraintCount = 2;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // Gives the grid the height its rows ask for, which is what the scroll view measures. Seven
    // panels make four rows, 4 * 196 + 3 * 10 = 814, leaving 206 to scroll.
    grid->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = gridRect;
    scroll->viewport = viewport->rectTransform();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = 60;

    // Panels are built here unseen and untouchable until the whole build goes on show.
    GameObject* building = Child("GridLobbyContent", root, {0, -1000}, kCell);
    // Zero alpha alone would only hide the panels. The two flags below keep them from taking
    // presses while they are being built.
    auto* hidden = building->AddComponent<engine::CanvasGroup>();
    hidden->alpha = 0;
    hidden->interactable = false;
    hidden->blocksRaycasts = false;

    // The room summaries come before the ranking, which takes them from this object.
    root->AddComponent<OnlineTournamentRanking>();
    auto* controller = root->AddComponent<OnlineTournamentCanvasController>();
    // The click handler holds a Ref and tests it, so a press that arrives after the controller is
    // gone does nothing.
    engine::Ref<OnlineTournamentCanvasController> self = controller;
    engine::FindDeepChildObject(root, "BackButton")->GetComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->OnBackButtonPressed();
    });
    if (polling) root->AddComponent<OnlineTournamentsServerCommunication>();
    return root;
}

// A corner button: an invisible hotspot with its round icon in the middle.
void CornerButton(GameObject* panel, const std::string& name, const std::string& icon,
                  void (OnlineTournamentGridPanel::*press)(), OnlineTournamentGridPanel* owner) {
    // No size or place is given here. BuildPanel calls SetupButtonsHotspot once both corner
    // buttons exist.
    GameObject* button = GameObject::CreateUI(name, panel->transform());
    auto* hotspot = button->AddComponent<engine::Image>();
    // The image is clear but still a raycast target, which makes the whole hotspot pressable and
    // not just the icon.
    hotspot->color = engine::Color::clear();
    button->AddComponent<engine::Button>()->targetGraphic = hotspot;
    // The icon ignores raycasts, so a press on it lands on the hotspot behind.
    Emblem(Child("Icon", button, {0, 0}, {56, 56}), icon)->raycastTarget = false;
    engine::Ref<OnlineTournamentGridPanel> self = owner;
    // The member pointer lets both corner buttons share this code. It is called through the Ref,
    // after checking that the panel still exists.
    button->GetComponent<engine::Button>()->onClick.AddListener([self, press] {
        if (self) (self.get()->*press)();
    });
}

// Builds the fixed parts and stores them in the panel component's public fields. The name, trophy
// picture and state button are left empty, since they depend on the tournament.
GameObject* BuildPanel(engine::Transform* parent) {
    GameObject* root = GameObject::CreateUI("OnlineTournamentGridPanel", parent);
    root->rectTransform()->sizeDelta = kCell;
    auto* image = Picture(root, "OnlineTournaments/panel", kWhite, true);
    auto* panel = root->AddComponent<OnlineTournamentGridPanel>();
    panel->panelImage = image;
    panel->inactivePanelSprite = engine::SpriteLibrary::Load("OnlineTournaments/panel_inactive");
    panel->inactiveTournamentNameColor = kMuted;

    GameObject* trophy = Child("TrophyHolder", root, {-225, -16}, {130, 130});
    panel->trophyImageController = trophy->AddComponent<TrophyImageController>();
    GameObject* name = Child("TournamentName", root, {-118, 58}, {350, 48});
    // The name runs from x -293 to 57 and the corner panels start at 65, so a long name stays
    // clear of the buttons. The last argument presumably matters only for long names; the box
    // itself is fixed.
    panel->tournamentName = Label(name, "", 30, kInk, true, engine::TextAnchor::MiddleLeft, 16);
    panel->tournamentName->raycastTarget = false;

    // Both corner panels cover the same top-right corner; the layout splits it between them.
    for (const char* which : {"RankingButtonPanel", "InfoButtonPanel"}) {
        // Flush with the cell's corner: 185 + 120 = 305 is the right edge and 50.5 + 47.5 = 98 the
        // top edge.
        GameObject* corner = Child(which, root, {185, 50.5f}, {240, 95});
        bool ranking = std::string(which) == "RankingButtonPanel";
        CornerButton(corner, ranking ? "RankingButton" : "InfoButton",
                     ranking ? "OnlineTournaments/button_ranking" : "OnlineTournaments/button_info",
                     ranking ? &OnlineTournamentGridPanel::OnRankingButtonPressed : &OnlineTournamentGridPanel::OnInfoButtonPressed,
                     panel);
        (ranking ? panel->rankingButtonPanel : panel->infoButtonPanel) = corner->transform();
    }
    // As large as a state button's plate, 300 by 96. It spans y -95 to 1, just under the corner
    // panels, whose lower edge is at 3.
    panel->stateButtonOrigin = Child("StateButtonOrigin", root, {130, -47}, {300, 96})->transform();
    // Must come last, when both corner panels and their buttons exist and the panel's pointers to
    // them are set.
    panel->SetupButtonsHotspot();
    return root;
}

// ---- the development scene

// The scene's rooms by tournament.
class PreviewRooms : public engine::Cloneable<PreviewRooms> {
public:
    // Keyed by tournament id, not by room id. It sits on a scene object because panels are made
    // from a template and cannot be handed the map directly.
    std::map<int, NetworkGameRoomData> rooms;
};

// Answers a panel's room fetch from the scene's rooms at once.
class CannedRooms : public OnlineTournamentGridPanelNetworking {
public:
    // A panel copied from the template must keep this class. Without the override the copy would
    // get whatever the base class's Clone makes, and with it the base class's fetch.
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<CannedRooms>(); }
    // Replies before it returns, so the panel is initialized inside its own request. Without a
    // rooms object, a panel or an entry for the id it returns silently and reports neither success
    // nor failure.
    void GetTournamentGame(int tournamentId) override {
        auto* canned = engine::FindObjectOfType<PreviewRooms>();
        if (!canned || !gridPanel) return;
        auto it = canned->rooms.find(tournamentId);
        if (it != canned->rooms.end()) gridPanel->InitializePanelWithTournamentGameData(it->second);
    }
};

// Gives a date as text, the form in which the tournament records carry their times. Negative
// minutes lie in the past.
std::string In(LocalDateTime now, int minutes) { return DeviceClock::Format(now + std::chrono::minutes{minutes}); }

// Lays the series end to end from beginMinutes. Tournament 11 begins at -100 with four series of
// 30 minutes, so they run -100 to -70, -70 to -40, -40 to -10 and -10 to 20; the last one, id 3,
// is open now.
NetworkOnlineTournament Tournament(int id, LocalDateTime now, int beginMinutes, int series, int seriesMinutes,
                                   const std::string& english, const std::string& trophy) {
    NetworkOnlineTournament t;
    t.id = id;
    t.begin_date = In(now, beginMinutes);
    // Registration lasts until the first series starts, so it is already over for a tournament
    // with a negative beginMinutes.
    t.registration_end = t.begin_date;
    // A range wide enough for the scene's 900 points. ShowPreview raises the lower limit of one
    // tournament to put it out of reach.
    t.minimal_rank = 0;
    t.maximal_rank = 100000;
    t.price = 5;
    for (int s = 0; s < series; ++s)
        t.series_times.push_back({.seriesId = s,
                                  .startTime = In(now, beginMinutes + s * seriesMinutes),
                                  .endTime = In(now, beginMinutes + (s + 1) * seriesMinutes)});
    // One hill for every two series, rounded up: four series give hills 1 and 5.
    for (int h = 0; h < (series + 1) / 2; ++h) t.hills.push_back(1 + 4 * h);
    t.client_data.tournament_prefab = trophy;
    t.client_data.tournament_names = {{"English", english}, {"Polish", english}};
    // Prizes shrink with the place: a chest of value 3 and 450 money for the first, 2 and 300 for
    // the second, 1 and 150 for the third.
    for (int place = 1; place <= 3; ++place)
        t.client_data.tournament_prizes.push_back(
            {.Place = place, .Rewards = {{.Type = "CHEST", .Value = 4 - place, .AlternativePrice = 0},
                                         {.Type = "MONEY", .Value = 600 - 150 * place, .AlternativePrice = 0}}});
    return t;
}

// The round and the time left must agree with the series times of the tournament with the same id,
// because nothing here derives one from the other. Tournament 12 is 60 minutes in with series of
// 40, so round 1 is open for another 20 minutes, or 1200 seconds.
NetworkGameRoomData Room(int id, const std::string& me, int moves, int currentRound, int timeLeft) {
    NetworkGameRoomData room;
    room.room_id = id;
    room.started = 1;
    room.current_round = currentRound;
    room.time_left = timeLeft;
    std::vector<std::pair<float, std::string>> jumps;
    // The number of jumps tells the rooms apart: in round 3 three jumps leave one due, while four
    // mean that the player has finished.
    for (int m = 0; m < moves; ++m) jumps.push_back({120.5f, "131.2"});
    room.users = {NetworkUser::WithJumps(me, jumps, 1, 0), NetworkUser::WithJumps("Kasia", jumps, 2, 1)};
    return room;
}

void ShowPreview() {
    LanguageController::instance();
    // Reuses a preferences object that is already in the scene, so there are not two under the
    // same name.
    GameObject* holderObject = GameObject::Find(UserPreferences::kObjectName);
    UserPreferences* holder = holderObject ? holderObject->GetComponent<UserPreferences>() : nullptr;
    if (!holder) holder = GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    if (holder->playerData.playerName.empty()) holder->playerData.playerName = "Ola";
    // Set on every showing, unlike the name, because the tournaments' rank limits are chosen
    // around it.
    holder->playerData.rankedPoints = 900;
    GameObject* sky = ScreenCanvas("Sky", nullptr, 0);
    Backdrop(sky);
    GameObject* ranksHolder = GameObject::Create("PreviewRanks");
    auto* ranks = ranksHolder->AddComponent<RankedDataController>();
    ranks->setEnabled(false);  // asks no server
    // The controller is disabled, so its thresholds are loaded by hand here.
    ranks->ranksRange = ranks->GetRankRange();

    // Offered under a name of its own, so the lobby's regular panel template stays as it is. The
    // added component serves as the panel's networking component.
    UiWidgets::OfferTemplate("OnlineTournaments/PreviewGridPanel", [](engine::Transform* parent) {
        GameObject* panel = BuildPanel(parent);
        panel->AddComponent<CannedRooms>();
        return panel;
    });
    GameObject* root = BuildCanvas(nullptr, false);
    auto* lobby = root->GetComponent<OnlineTournamentCanvasController>();
    // Has to be set before the panels are created below, or they would come from the regular
    // template.
    lobby->panelTemplate = "OnlineTournaments/PreviewGridPanel";

    LocalDateTime now = DeviceClock::LocalNow();
    const std::string& me = holder->playerData.playerName;
    NetworkOnlineTournamentsList list;
    // Joined and under way: a jump due in the running series, one already jumped, one all jumped,
    // one over; then one joined that starts tomorrow, one open for sign-up, one out of rank.
    list.tournaments = {
        Tournament(11, now, -100, 4, 30, "Winter Night Cup", "trophy_gold"),
        Tournament(12, now, -60, 4, 40, "Alpine Evening Cup", "trophy_mountain"),
        Tournament(13, now, -180, 4, 50, "Four Hills Sprint", "trophy_laurel"),
        Tournament(14, now, -300, 4, 40, "Northern Lights Cup", "trophy_silver"),
        Tournament(15, now, 60 * 26, 4, 30, "Sunday Classic", "trophy_cup"),
        Tournament(16, now, 95, 4, 30, "Moonlight Trophy", "trophy_gold"),
        Tournament(17, now, 200, 4, 30, "Masters Invitational", "trophy_star"),
    };
    // Index 6 is tournament 17. Its limit of 2600 is above the player's 900 points.
    list.tournaments[6].minimal_rank = 2600;
    list.user_tournaments = {11, 12, 13, 14, 15};
    list.tournament_scores = {120, 90, 70, 55, 45, 35};
    // The rooms must be in place before the panels are created, since a panel's fetch looks them
    // up at once.
    GameObject::Create("PreviewRooms")->AddComponent<PreviewRooms>()->rooms = {
        {11, Room(11, me, 3, 3, 1150)},
        {12, Room(12, me, 2, 1, 1200)},
        {13, Room(13, me, 4, 3, 1200)},
        {14, Room(14, me, 4, 3, 0)},
    };
    // Takes the poller's part: the list goes in first, then the panels are built from it.
    lobby->SendTournamentsData(list);
    lobby->CreateTournamentsPanelsInLobby(list.tournament_scores);
    // Scrolls the grid by hand, for a look at the lower rows. The grid hangs from its top edge, so
    // a positive value moves it up.
    if (const char* scroll = std::getenv("SKIJUMP_PREVIEW_SCROLL"))
        if (GameObject* grid = engine::FindDeepChildObject(root, "GridContent"))
            grid->rectTransform()->anchoredPosition.y = std::stof(scroll);
}
}  // namespace

// The state buttons, info panel and trophies register first; the lobby's panels draw on them.
// Nothing is built here, as the builders run when a template or the scene is asked for.
void OnlineTournamentLobby::Register() {
    OnlineTournamentStateButtons::Register();
    TournamentInfoPanelController::Register();
    TrophyImageController::Register();
    // The lambda fixes polling to true, since a template builder takes only the parent.
    OfferTemplate(OnlineTournamentCanvasController::kTemplate, [](engine::Transform* p) { return BuildCanvas(p, true); });
    OfferTemplate(OnlineTournamentCanvasController::kPanelTemplate, BuildPanel);
    engine::Engine::RegisterScene(kPreviewScene, ShowPreview);
}
