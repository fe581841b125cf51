/*
 * Runs the tournament lobby: a canvas that fades in, builds a panel per tournament and shows the
 * batch once its panels have settled. SendTournamentsData must store the server's list before
 * CreateTournamentsPanelsInLobby reads it. A panel picks its state from sign-up, rank points and
 * the clock, or waits for its room's record, and then reports to the canvas's counter; at zero the
 * batch replaces the shown grid and is sorted. Sign-up and refund change the saved skill points
 * and ask for a new list. OnlineTournamentRanking keeps the latest list and rooms, from which the
 * summaries open.
 */
#include "online/OnlineTournamentLobby.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/notifications/LocalPushNotificationsController.h"
#include "core/save/UserPreferences.h"
#include "core/server/GlobalTimer.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/state/LastActiveMenu.h"
#include "core/texts/GameLanguage.h"
#include "core/texts/MoneyAndPointsUpdater.h"
#include "core/ui/BackManager.h"
#include "core/ui/LoadingIndicatorController.h"
#include "core/ui/SceneButtons.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "jump/hill/HillsManager.h"
#include "menu/career/MainMenuMapController.h"
#include "menu/sections/ComingPopUp.h"
#include "online/OnlineTournamentActiveNotifications.h"
#include "online/OnlineTournamentsNotificationsScheduler.h"
#include "online/RankedDataController.h"
#include "online/TournamentInfoPanel.h"
#include "online/TrophyImageController.h"

using engine::GameObject;
using State = OnlineTournamentGridPanel::State;

namespace {
// The largest float stands for an unknown time, so that a panel without one sorts behind those
// that have one.
constexpr float kNoTime = std::numeric_limits<float>::max();

// Device-local time, because the timetable's texts are converted to local time before they are
// compared with it.
LocalDateTime Now() { return DeviceClock::LocalNow(); }

float SecondsBetween(LocalDateTime from, LocalDateTime to) {
    return std::chrono::duration<float>(to - from).count();
}
// Whole seconds, cut toward zero.
int WholeSeconds(LocalDateTime from, LocalDateTime to) {
    // The result is negative once the target has passed: 1.9 s ahead gives 1, 1.9 s ago gives -1.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(to - from).count());
}

// Gives "27.12.2026" with date set and "18:30" without it. Seconds are cut off, not rounded, so
// 18:30:59 still reads 18:30.
std::string Written(LocalDateTime when, bool date) {
    auto day = std::chrono::floor<std::chrono::days>(when);
    std::chrono::year_month_day ymd{day};
    std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::minutes>(when - day)};
    char out[16];
    if (date)
        std::snprintf(out, sizeof out, "%02u.%02u.%04d", static_cast<unsigned>(ymd.day()),
                      static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
    else
        std::snprintf(out, sizeof out, "%02d:%02d", static_cast<int>(time.hours().count()),
                      static_cast<int>(time.minutes().count()));
    return out;
}

// An id the manager does not know gives an empty text, so the info panel shows a blank instead of
// failing. A construction point of 120 is written after the name as "K120".
std::string HillText(const HillsManager& hills, int id) {
    const Hill* hill = hills.GetHill(id);
    if (!hill) return {};
    return hill->name + " K" + std::to_string(hill->constructionPoint);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The characters are taken as unsigned because std::tolower is undefined for negative values,
    // which the bytes of non-English letters can be in a plain char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// An unknown name gives no value instead of a default type, so the caller can log it and leave the
// prize out.
std::optional<ItemType> ItemTypeNamed(const std::string& name) {
    for (ItemType type : kItemTypes)
        if (SameIgnoringCase(ItemTypeName(type), name)) return type;
    return std::nullopt;
}

UserPreferences* Holder() { return UserPreferences::FindHolder(); }

// Takes the reference that knows when its object is gone: a server reply may come after the lobby
// was closed.
void Poll(const engine::Ref<OnlineTournamentCanvasController>& lobby) {
    if (lobby) lobby->GetActiveTournaments();
}

void UpdatePointsDisplays() {
    if (auto* updater = engine::FindObjectOfType<MoneyAndPointsUpdater>()) updater->updatePoints();
}

Notifications::LocalPushNotificationsController* Reminders() {
    Globals* g = Globals::instance();
    return g ? g->localPushNotificationsController.get() : nullptr;
}
}  // namespace

// ---- the stand-in summary

void ComingTournamentSummary::showSummary(const NetworkGameRoomData& /*room*/) {
    ++shown;
    ComingPopUp::Show(kTextId);
}

// ---- OnlineTournamentRanking

void OnlineTournamentRanking::Start() { TakeSummaries(); }

// Finds the two summaries among this object's components by their interface; the first of each
// kind wins. Beside the raw interface pointer an owner reference is kept, since the pointer alone
// cannot tell that its component was destroyed. The methods that use a summary call this first, so
// one that has gone is replaced before it is touched.
void OnlineTournamentRanking::TakeSummaries() {
    if (summaryOnJump && onJumpOwner_ && summaryStatic && staticOwner_) return;
    for (const auto& component : gameObject()->components()) {
        auto* summary = dynamic_cast<IOnlineTournamentSummary*>(component.get());
        if (!summary) continue;
        if (summary->SummaryKind() == IOnlineTournamentSummary::Kind::OnJump && !onJumpOwner_) {
            summaryOnJump = summary;
            onJumpOwner_ = component.get();
        } else if (summary->SummaryKind() == IOnlineTournamentSummary::Kind::Static && !staticOwner_) {
            summaryStatic = summary;
            staticOwner_ = component.get();
        }
    }
    for (auto kind : {IOnlineTournamentSummary::Kind::OnJump, IOnlineTournamentSummary::Kind::Static}) {
        bool onJump = kind == IOnlineTournamentSummary::Kind::OnJump;
        if (onJump ? bool(onJumpOwner_) : bool(staticOwner_)) continue;
        auto* standIn = gameObject()->AddComponent<ComingTournamentSummary>();
        standIn->kind = kind;
        (onJump ? summaryOnJump : summaryStatic) = standIn;
        (onJump ? onJumpOwner_ : staticOwner_) = standIn;
    }
}

// The new record goes straight to the on-jump summary if its tournament is the one last opened;
// the static summary gets its record when Open is called.
void OnlineTournamentRanking::TournamentsDataUpdate(const NetworkOnlineTournamentsList& list) {
    tournamentsData = list;
    TakeSummaries();
    if (const NetworkOnlineTournament* current = GetTournamentData(currentTournamentId))
        summaryOnJump->SetTournamentData(*current);
}

void OnlineTournamentRanking::TournamentRoomDataUpdate(const NetworkGameRoomData& room, int tournamentId) {
    // The room is kept even if its tournament is not the one last opened, because Open later needs
    // it.
    tournamentsRoomData[tournamentId] = room;
    if (tournamentId != currentTournamentId) return;
    TakeSummaries();
    summaryOnJump->UpdateScore(room);
    summaryStatic->UpdateScore(room);
}

// The pointer leads into tournamentsData and must not be kept: the next TournamentsDataUpdate
// replaces the whole list.
const NetworkOnlineTournament* OnlineTournamentRanking::GetTournamentData(int tournamentId) const {
    for (const NetworkOnlineTournament& t : tournamentsData.tournaments)
        if (t.id == tournamentId) return &t;
    return nullptr;
}

// Uses find, not the index operator, which would add an empty room for an unknown id and let Open
// show it.
const NetworkGameRoomData* OnlineTournamentRanking::GetTournamentRoomData(int tournamentId) const {
    auto it = tournamentsRoomData.find(tournamentId);
    return it == tournamentsRoomData.end() ? nullptr : &it->second;
}

// Needs both the list's record and the room's record; if either has not arrived, the tap does
// nothing. The summary gets the tournament before it is shown, and currentTournamentId changes
// last, so an attempt that fails leaves the previous tournament current.
void OnlineTournamentRanking::Open(IOnlineTournamentSummary* summary, int tournamentId) {
    const NetworkOnlineTournament* record = GetTournamentData(tournamentId);
    const NetworkGameRoomData* room = GetTournamentRoomData(tournamentId);
    if (!record || !room || !summary) return;
    summary->SetTournamentData(*record);
    summary->showSummary(*room);
    currentTournamentId = tournamentId;
}

void OnlineTournamentRanking::OnRankingButton(int tournamentId) {
    TakeSummaries();
    Open(summaryStatic, tournamentId);
}

void OnlineTournamentRanking::OnJumpButton(int tournamentId) {
    TakeSummaries();
    Open(summaryOnJump, tournamentId);
}

// ---- OnlineTournamentCanvasController

OnlineTournamentCanvasController* OnlineTournamentCanvasController::Open() {
    // A lobby that is already up gives null, so a second tap does not stack another canvas on the
    // first.
    if (GameObject::Find(kObjectName)) return nullptr;
    if (!engine::Engine::HasTemplate(kTemplate)) OnlineTournamentLobby::Register();
    GameObject* lobby = engine::Instantiate(kTemplate);
    auto* controller = lobby ? lobby->GetComponent<OnlineTournamentCanvasController>() : nullptr;
    // The menu's top bar would sit over the lobby's back button; it returns when the lobby closes.
    if (controller)
        if (auto* map = engine::FindObjectOfType<MainMenuMapController>()) map->HideTopBar();
    return controller;
}

// Prepares the references, registers for the back button and starts the fade-in. The panels come
// later, when a list has been received.
void OnlineTournamentCanvasController::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (GameObject* grid = engine::FindDeepChildObject(gameObject(), "GridContent")) gridContent = grid->transform();
    if (GameObject* lobby = engine::FindDeepChildObject(gameObject(), "GridLobbyContent"))
        gridLobbyContent = lobby->transform();
    lastKnownTime = Now();
    // registeredBack_ remembers whether the registration took place, so that OnBackAction and
    // OnDestroy undo it just once between them.
    if (Globals* g = Globals::instance())
        if (BackManager* back = g->backManager.get()) registeredBack_ = back->RegisterObject(this);
    engine::Ref<OnlineTournamentCanvasController> self = this;
    // The handler may outlive the lobby, so it holds a reference that turns empty instead of a
    // bare this.
    onConnectionProblemAction = [self] {
        if (self) self->OnBackAction();
    };
    onlineTournamentRanking = GetComponent<OnlineTournamentRanking>();
    FadeInCanvas();
}

// Covers a lobby destroyed without OnBackAction, which clears registeredBack_ itself. While the
// engine quits nothing is unregistered, as the globals may be going down too.
void OnlineTournamentCanvasController::OnDestroy() {
    if (!registeredBack_ || (engine::Engine::exists() && engine::Engine::current().isQuitting())) return;
    if (Globals* g = Globals::instance())
        if (BackManager* back = g->backManager.get()) back->UnregisterObject(this);
}

OnlineTournamentsServerCommunication* OnlineTournamentCanvasController::Poller() const {
    return GetComponent<OnlineTournamentsServerCommunication>();
}

void OnlineTournamentCanvasController::GetActiveTournaments() {
    if (auto* poller = Poller()) poller->GetActiveTournaments();
}

void OnlineTournamentCanvasController::ResetUpdatingTournamentsData() {
    if (auto* poller = Poller()) poller->ResetUpdatingTournamentsDataCoroutine();
}

// Going to the background notes the time; coming back asks for a new list if the absence was
// longer than minTimeOfMinimazeApp seconds. After a shorter one the present panels stay.
void OnlineTournamentCanvasController::OnApplicationPause(bool paused) {
    if (paused) {
        lastKnownTime = Now();
        return;
    }
    if (SecondsBetween(lastKnownTime, Now()) > minTimeOfMinimazeApp) GetActiveTournaments();
}

void OnlineTournamentCanvasController::SendTournamentsData(const NetworkOnlineTournamentsList& list) {
    tournamentsData = list;
    if (onlineTournamentRanking) onlineTournamentRanking->TournamentsDataUpdate(list);
}

// Builds the new batch under gridLobbyContent while the old panels stay in the grid, so the player
// does not see a half-decided list.
void OnlineTournamentCanvasController::CreateTournamentsPanelsInLobby(const std::vector<int>& tournamentScores) {
    if (closing_ || !gridLobbyContent) return;
    // A build whose rooms never all answered is dropped: its panels would pile up unseen.
    for (auto& left : gridPanelsLobby)
        if (left) engine::Destroy(left->gameObject());
    gridPanelsLobby.clear();
    // The full count is set before any panel starts, as some report at once. With three
    // tournaments it is 3; two that decide directly bring it to 1, and the third one's room reply
    // brings it to 0 and fills the grid.
    panelsWaitingForInitialization = static_cast<int>(tournamentsData.tournaments.size());
    for (const NetworkOnlineTournament& tournament : tournamentsData.tournaments) {
        GameObject* object = engine::Instantiate(panelTemplate, gridLobbyContent);
        auto* panel = object ? object->GetComponent<OnlineTournamentGridPanel>() : nullptr;
        if (!panel) {
            // A panel that could not be made will never report, so it is taken off the count here;
            // otherwise the batch would wait for it for ever.
            --panelsWaitingForInitialization;
            continue;
        }
        panel->tournamentCanvasController = this;
        panel->SendTournamentData(tournament, tournamentScores);
        gridPanelsLobby.emplace_back(panel);
    }
    // Must come before InitializePanel: the choice of state depends on whether the player has
    // joined.
    SetUserParticipationInTournaments();
    // A copy: a panel may leave the list while it is decided.
    std::vector<engine::Ref<OnlineTournamentGridPanel>> building = gridPanelsLobby;
    for (auto it = building.rbegin(); it != building.rend(); ++it)
        if (*it) (*it)->InitializePanel();
}

void OnlineTournamentCanvasController::SetUserParticipationInTournaments() {
    for (auto& panel : gridPanelsLobby) {
        if (!panel) continue;
        const auto& joined = tournamentsData.user_tournaments;
        if (std::find(joined.begin(), joined.end(), panel->TournamentId()) != joined.end()) panel->SetUserAsParticipating();
    }
}

// Takes the panel out of the batch before destroying it, so the grid is not given a dying panel.
// It also counts as settled here, because a deleted panel does not call Counted itself.
void OnlineTournamentCanvasController::DeletePanel(OnlineTournamentGridPanel* panel) {
    std::erase_if(gridPanelsLobby, [panel](const auto& p) { return !p || p.get() == panel; });
    if (panel) engine::Destroy(panel->gameObject());
    IncrementNumberOfInitializedPanels();
}

void OnlineTournamentCanvasController::IncrementNumberOfInitializedPanels() {
    // A report that arrives when nothing is awaited must not push the count below zero or fill the
    // grid a second time.
    if (panelsWaitingForInitialization <= 0) return;
    if (--panelsWaitingForInitialization == 0) SetUpGridWithPanelsInLobby();
}

// Runs once the batch's last panel has settled: removes the spinner and the old panels, then moves
// the new ones over and sorts them.
void OnlineTournamentCanvasController::SetUpGridWithPanelsInLobby() {
    // If the fade-in is still running, clearing this keeps OnFadeInCanvasCompleted from bringing
    // up a spinner that nothing would remove.
    loadingIndicatorRequired = false;
    if (loadingIndicator) engine::Destroy(loadingIndicator.get());
    loadingIndicator = nullptr;
    for (auto& panel : gridPanels)
        if (panel) engine::Destroy(panel->gameObject());
    gridPanels.clear();
    for (auto& panel : gridPanelsLobby) {
        if (!panel) continue;
        // With false the panel keeps its local placement and scale under the new parent instead of
        // its place on the screen.
        panel->transform()->SetParent(gridContent, false);
        gridPanels.push_back(panel);
    }
    gridPanelsLobby.clear();
    SortPanels();
}

// Panels with a jump to make come first, the most urgent on top; the rest follow by the end of
// their sign-up. Jumps with 300 s and 7200 s left stand in that order before a sign-up ending in a
// minute. A sign-up that has ended gives a negative time and so precedes the open ones. Equal
// times keep the order they had.
void OnlineTournamentCanvasController::SortPanels() {
    std::vector<OnlineTournamentGridPanel*> jump, rest;
    for (auto& panel : gridPanels) {
        if (!panel) continue;
        (panel->PanelState() == State::Jump ? jump : rest).push_back(panel.get());
    }
    std::stable_sort(jump.begin(), jump.end(), [](auto* a, auto* b) { return a->TimeLeft() < b->TimeLeft(); });
    std::stable_sort(rest.begin(), rest.end(),
                     [](auto* a, auto* b) { return a->TimeLeftToRegistrationEnd() < b->TimeLeftToRegistrationEnd(); });
    jump.insert(jump.end(), rest.begin(), rest.end());
    gridPanels.clear();
    for (size_t i = 0; i < jump.size(); ++i) {
        // The sibling index carries the sorted order over to the scene; gridPanels is refilled in
        // the same order.
        jump[i]->transform()->SetSiblingIndex(static_cast<int>(i));
        gridPanels.emplace_back(jump[i]);
    }
}

void OnlineTournamentCanvasController::SpawnLoadingIndicator() {
    if (loadingIndicator) return;
    GameObject* spinner = engine::Instantiate(LoadingIndicatorController::kDarkTemplate, transform());
    if (!spinner) return;
    loadingIndicator = spinner;
    if (auto* indicator = spinner->GetComponentInChildren<LoadingIndicatorController>(true))
        indicator->SetIndicatorAppearance(true, 1);
}

// Closes the lobby, from the back button or on a connection problem. closing_ lets this run once;
// it also keeps a late list from building panels and the fade-in from spawning a spinner during
// the fade-out.
void OnlineTournamentCanvasController::OnBackAction() {
    if (closing_) return;
    closing_ = true;
    LastActiveMenu::Set(LastActiveMenu::Menu::RankingRivalry);
    // The poller is stopped at once, not when the canvas is destroyed, as the object lives on
    // until the fade-out ends.
    if (auto* poller = Poller()) poller->setEnabled(false);
    if (registeredBack_)
        if (Globals* g = Globals::instance())
            if (BackManager* back = g->backManager.get()) back->UnregisterObject(this);
    // Cleared so that OnDestroy, which follows the fade-out, does not unregister again.
    registeredBack_ = false;
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
    // The counterpart of HideTopBar in Open.
    if (auto* map = engine::FindObjectOfType<ICareerMapTopBar>()) map->ShowTopBar();
    FadeOutCanvas();
}

void OnlineTournamentCanvasController::FadeInCanvas() {
    // Set to 0 before the tween's first update, otherwise the canvas could show at full strength
    // for a frame.
    if (canvasGroup) canvasGroup->alpha = 0;
    engine::Ref<OnlineTournamentCanvasController> self = this;
    engine::Tweens::Value(gameObject(), 0, 1, kFadeInSeconds)
        .onUpdate([self](float v) {
            if (self) self->FadingCanvasTween(v);
        })
        .onComplete([self] {
            if (self) self->OnFadeInCanvasCompleted();
        });
}

void OnlineTournamentCanvasController::FadeOutCanvas() {
    // The buttons stop answering right away, so a tap during the fade-out cannot open something
    // from a closing lobby.
    if (canvasGroup) canvasGroup->interactable = false;
    // A fade-in still under way would keep writing the same alpha, so it is stopped first.
    engine::Tweens::Stop(gameObject());
    engine::Ref<OnlineTournamentCanvasController> self = this;
    // Starts from the present alpha: closing at 0.4 fades from 0.4 to 0 without a flash to full.
    float from = canvasGroup ? canvasGroup->alpha : 1;
    engine::Tweens::Value(gameObject(), from, 0, kFadeOutSeconds)
        .onUpdate([self](float v) {
            if (self) self->FadingCanvasTween(v);
        })
        .onComplete([self] {
            if (self) self->OnFadeOutCanvasCompleted();
        });
}

void OnlineTournamentCanvasController::FadingCanvasTween(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

// The spinner waits for the end of the fade-in, and is left out if the panels were ready before
// that.
void OnlineTournamentCanvasController::OnFadeInCanvasCompleted() {
    if (loadingIndicatorRequired && !closing_) SpawnLoadingIndicator();
}

void OnlineTournamentCanvasController::OnFadeOutCanvasCompleted() { engine::Destroy(gameObject()); }

// ---- OnlineTournamentGridPanel

std::unique_ptr<engine::Component> OnlineTournamentGridPanel::Clone() const {
    auto copy = std::make_unique<OnlineTournamentGridPanel>();
    // These two looks carry over to a copy; the tournament, its times and the decided state start
    // at their defaults.
    copy->inactivePanelSprite = inactivePanelSprite;
    copy->inactiveTournamentNameColor = inactiveTournamentNameColor;
    return copy;
}

void OnlineTournamentGridPanel::SendTournamentData(const NetworkOnlineTournament& tournament,
                                                   const std::vector<int>& scores) {
    tournamentData = tournament;
    tournamentScores = scores;
}

// All or nothing: one unreadable time, no clock or an empty timetable gives no value. Code that
// holds a Times may therefore use front() and back() on both series lists, which have equal length
// and share the series index.
std::optional<OnlineTournamentGridPanel::Times> OnlineTournamentGridPanel::ReadTimes(const NetworkOnlineTournament& t) {
    GlobalTimer* clock = GlobalTimer::instance();
    if (!clock || t.series_times.empty()) return std::nullopt;
    Times times;
    auto begin = clock->ConvertServerTimeToLocalTime(t.begin_date);
    auto end = clock->ConvertServerTimeToLocalTime(t.registration_end);
    if (!begin || !end) return std::nullopt;
    times.begin = *begin;
    times.registrationEnd = *end;
    for (const auto& series : t.series_times) {
        auto start = clock->ConvertServerTimeToLocalTime(series.startTime);
        auto stop = clock->ConvertServerTimeToLocalTime(series.endTime);
        if (!start || !stop) return std::nullopt;
        times.seriesStart.push_back(*start);
        times.seriesEnd.push_back(*stop);
    }
    return times;
}

// Tries the ranked controller in the scene, then the one in Globals, and uses it if it has its
// preferences. Failing that the saved points count, and 0 if there are none.
int OnlineTournamentGridPanel::PlayerRankPoints() const {
    RankedDataController* ranks = engine::FindObjectOfType<RankedDataController>(true);
    if (!ranks && Globals::instance()) ranks = Globals::instance()->rankedDataController.get();
    if (ranks && ranks->userPreferences) return ranks->PlayerRankedScore();
    UserPreferences* holder = Holder();
    return holder ? holder->playerData.rankedPoints : 0;
}

// Seconds left in the present state. Sign-up and start are measured against the clock. For a jump
// or the next round it is the value from the room's last record, which does not run down by
// itself. The remaining states give 0.
float OnlineTournamentGridPanel::TimeLeft() const {
    if (!times) return kNoTime;
    switch (panelState) {
        case State::SignUp: return static_cast<float>(WholeSeconds(Now(), times->registrationEnd));
        case State::StartInfo: return static_cast<float>(WholeSeconds(Now(), times->begin));
        case State::Jump:
        case State::NextRoundInfo: return gameRoomData ? static_cast<float>(gameRoomData->time_left) : kNoTime;
        default: return 0;
    }
}

float OnlineTournamentGridPanel::TimeLeftToRegistrationEnd() const {
    if (!times) return kNoTime;
    return SecondsBetween(Now(), times->registrationEnd);
}

// Reads times without a check, as the tests below that use the timetable do; InitializePanel calls
// them after ReadTimes has succeeded.
bool OnlineTournamentGridPanel::IsStateRegistrationEndButNotParticipating() const {
    // At the very moment sign-up closes too: a room fetch for a tournament not joined would be
    // refused, and the forget that follows would refund a price never paid.
    return !isUserParticipating && Now() >= times->registrationEnd;
}

// A player who has joined is not shut out if the points have since left the range. For others,
// limits of 100 and 200 let 200 pass and stop 201.
bool OnlineTournamentGridPanel::IsStateWrongRank() const {
    if (isUserParticipating) return false;
    int points = PlayerRankPoints();
    return points < tournamentData.minimal_rank || points > tournamentData.maximal_rank;
}

// The exact counterpart of the closed sign-up test: with an end at 18:00:00, 17:59:59 still offers
// the sign-up and 18:00:00 removes the panel.
bool OnlineTournamentGridPanel::IsStateSignUp() const { return !isUserParticipating && Now() < times->registrationEnd; }

bool OnlineTournamentGridPanel::IsStateStartInfo() const { return isUserParticipating && Now() < times->seriesStart.front(); }

// The player's part is done, but others may still jump until the last series' window ends, so the
// prize is not ready.
bool OnlineTournamentGridPanel::IsStateWaitForPrize(bool jumpedLastSeries) const {
    return isUserParticipating && jumpedLastSeries && Now() < times->seriesEnd.back();
}

bool OnlineTournamentGridPanel::IsStateGetPrize() const { return isUserParticipating && Now() > times->seriesEnd.back(); }

// Decides the state from what is known locally, and asks the server if that is not enough. The
// order matters: a closed sign-up removes the panel first, and the rank test precedes the sign-up
// so that a player outside the limits is not offered one. Past those tests the player has joined,
// so what is left is a start still ahead or a running or finished tournament.
void OnlineTournamentGridPanel::InitializePanel() {
    if (tournamentName) tournamentName->text = GetTranslatedTournamentName();
    if (trophyImageController) trophyImageController->SetTrophyImage(tournamentData.client_data.tournament_prefab);
    times = ReadTimes(tournamentData);
    if (!times) {
        engine::Debug::LogError("online: tournament " + std::to_string(tournamentData.id) +
                                " has times that do not read or no series; left out");
        if (tournamentCanvasController) tournamentCanvasController->DeletePanel(this);
        return;
    }
    if (IsStateRegistrationEndButNotParticipating()) {
        if (tournamentCanvasController) tournamentCanvasController->DeletePanel(this);
        return;
    }
    if (IsStateWrongRank()) {
        SetupStateWrongRank();
        panelState = State::WrongRank;
    } else if (IsStateSignUp()) {
        SetupStateSignUp();
        panelState = State::SignUp;
    } else if (IsStateStartInfo()) {
        SetupStateStartInfo();
        panelState = State::StartInfo;
    } else {
        // This panel is not counted yet; the room's reply or its failure does that, and the batch
        // stays out of the grid until then.
        GetTournamentGameFromServer();
        return;
    }
    Counted();
}

void OnlineTournamentGridPanel::InitializePanelWithTournamentGameData(const NetworkGameRoomData& room) {
    // The first answer settles the panel. A later one must not set up a second button or be
    // counted again.
    if (counted_ || !times) return;
    // Stored before the choice, because the set-ups for waiting, next round and jump read it
    // without a check.
    gameRoomData = room;
    // A room that does not list the player: no moves yet. Jumps are found by their series: a player
    // who skipped one has fewer moves than series, and was offered a jump already made.
    const NetworkUser* local = FindLocalUser(room.users);
    // The index of the last series, so 3 for two hills with two series each.
    const int lastSeries = static_cast<int>(times->seriesEnd.size()) - 1;
    // The first match wins. With four series and current_round 1, a player with a move for series
    // 1 gets the next round's info, one without it gets the jump. The last series is tested before
    // the current round, so a player who has made the final jump waits for the prize and is not
    // pointed to a further round.
    if (IsStateGetPrize()) {
        SetupStateGetPrize();
        panelState = State::GetPrize;
    } else if (IsStateWaitForPrize(local && local->MoveOfSeries(lastSeries))) {
        SetupStateWaitForPrize();
        panelState = State::WaitForPrize;
    } else if (local && local->MoveOfSeries(room.current_round)) {
        SetupStateNextRoundInfo();
        panelState = State::NextRoundInfo;
    } else {
        SetupStateJump();
        panelState = State::Jump;
    }
    Counted();
    // The ranking needs this record to open a summary; without it the panel's jump and ranking
    // buttons would have no effect.
    if (tournamentCanvasController && tournamentCanvasController->onlineTournamentRanking)
        tournamentCanvasController->onlineTournamentRanking->TournamentRoomDataUpdate(room, tournamentData.id);
}

// A failed request still counts as settled; otherwise one missing room would keep the whole batch
// out of sight.
void OnlineTournamentGridPanel::OnTournamentGameFailed() {
    if (counted_) return;
    Counted();
}

void OnlineTournamentGridPanel::Counted() {
    if (counted_) return;
    // Set before the canvas is told, since that call may fill and sort the whole grid before it
    // returns.
    counted_ = true;
    if (tournamentCanvasController) tournamentCanvasController->IncrementNumberOfInitializedPanels();
}

// The player is recognised by name alone. The result points into the list passed in and is valid
// no longer than that list.
const NetworkUser* OnlineTournamentGridPanel::FindLocalUser(const std::vector<NetworkUser>& users) const {
    UserPreferences* holder = Holder();
    if (!holder) return nullptr;
    for (const NetworkUser& user : users)
        if (user.name == holder->playerData.playerName) return &user;
    return nullptr;
}

// Compares the language's English name with the server's entries. If a language appears twice the
// later entry wins; if it is absent the name stays empty.
std::string OnlineTournamentGridPanel::GetTranslatedTournamentName() const {
    std::string language = GameLanguage::LanguageName(GameLanguage::GetSystemLanguageForDevice());
    std::string name;
    for (const auto& entry : tournamentData.client_data.tournament_names)
        if (entry.Lang == language) name = entry.Name;
    return name;
}

void OnlineTournamentGridPanel::GetTournamentGameFromServer() {
    if (auto* net = GetPanelNetworkingComponent()) net->GetTournamentGame(tournamentData.id);
}

OnlineTournamentGridPanelNetworking* OnlineTournamentGridPanel::GetPanelNetworkingComponent() {
    if (!gridPanelNetworking) gridPanelNetworking = gameObject()->GetOrAddComponent<OnlineTournamentGridPanelNetworking>();
    return gridPanelNetworking;
}

// ---- set-ups

void OnlineTournamentGridPanel::ResetStateButton() {
    if (stateButton) engine::Destroy(stateButton.get());
    stateButton = nullptr;
}

// Without resetFirst an earlier button would stay in place. The waiting and next-round set-ups
// pass false, as they run from the room's reply, before another set-up has given the panel a
// button.
GameObject* OnlineTournamentGridPanel::MakeStateButton(const std::string& state, bool resetFirst) {
    if (resetFirst) ResetStateButton();
    GameObject* button = engine::Instantiate(OnlineTournamentStateButtons::TemplateOf(state), stateButtonOrigin);
    stateButton = button;
    return button;
}

namespace {
// Clears the panel's own active flag, which SetupButtonsHotspot reads to see which buttons are
// left.
void Hide(engine::Transform* panel) {
    if (panel) panel->gameObject()->SetActive(false);
}
// Gives null if the button was not made or lacks the component, so a set-up can skip that part and
// still finish the panel.
template <class T>
T* Part(GameObject* button) {
    return button ? button->GetComponent<T>() : nullptr;
}
}  // namespace

void OnlineTournamentGridPanel::SetupStateWrongRank() {
    GameObject* button = MakeStateButton("WrongRank", true);
    Hide(rankingButtonPanel);
    Hide(infoButtonPanel);
    if (panelImage && inactivePanelSprite) panelImage->sprite = inactivePanelSprite;
    if (tournamentName) tournamentName->color = inactiveTournamentNameColor;
    if (auto* c = Part<OnlineTournamentWrongRankStateButton>(button))
        c->SetupStateButton(tournamentData.minimal_rank, times->registrationEnd);
    if (trophyImageController) trophyImageController->ChangeTrophyImageToGrayScale();
    // With both small panels hidden this finds nothing to place; it stays last so that it sees the
    // final choice.
    SetupButtonsHotspot();
}

void OnlineTournamentGridPanel::SetupStateSignUp() {
    GameObject* button = MakeStateButton("SignUp", true);
    Hide(rankingButtonPanel);
    if (auto* c = Part<OnlineTournamentSignUpStateButton>(button)) c->SetupStateButton(times->registrationEnd, tournamentData.price);
    SetupButtonsHotspot();
}

// Besides showing the countdown to the first series, this plans the reminders and records the
// series windows. It runs again at each rebuild before the start; RegisterTournamentActions
// ignores a tournament it still holds.
void OnlineTournamentGridPanel::SetupStateStartInfo() {
    GameObject* button = MakeStateButton("StartInfo", true);
    Hide(rankingButtonPanel);
    if (auto* c = Part<OnlineTournamentStartInfoStateButton>(button)) c->SetupStateButton(times->seriesStart.front());
    OnlineTournamentsNotificationsScheduler{}.ScheduleSeriesNotifications(tournamentData.id, tournamentData.series_times);
    if (Globals* g = Globals::instance())
        if (g->onlineTournamentActiveNotifications)
            g->onlineTournamentActiveNotifications->RegisterTournamentActions(tournamentData.id, tournamentData.series_times);
    SetupButtonsHotspot();
}

void OnlineTournamentGridPanel::SetupStateWaitForPrize() {
    GameObject* button = MakeStateButton("WaitForPrize", false);
    if (auto* c = Part<OnlineTournamentWaitForPrizeStateButton>(button)) c->SetupStateButton(gameRoomData->time_left);
}

void OnlineTournamentGridPanel::SetupStateGetPrize() {
    GameObject* button = MakeStateButton("GetPrize", true);
    // With the info button gone, the ranking button takes the centre with the wider area.
    Hide(infoButtonPanel);
    engine::Ref<OnlineTournamentGridPanel> self = this;
    if (auto* c = Part<OnlineTournamentGetPrizeStateButton>(button)) c->SetOnButtonPressedAction([self] {
            if (self) self->OnPrizeButtonAction();
        });
    SetupButtonsHotspot();
}

void OnlineTournamentGridPanel::SetupStateNextRoundInfo() {
    GameObject* button = MakeStateButton("NextRoundInfo", false);
    // The series after the current one: current_round 1 shows the start of series 2. The max keeps
    // a negative round from turning into a huge index, and the size test below leaves the button
    // unfilled when no series follows.
    size_t next = static_cast<size_t>(std::max(0, gameRoomData->current_round + 1));
    if (auto* c = Part<OnlineTournamentNextRoundInfoStateButton>(button); c && next < times->seriesStart.size())
        c->SetupStateButton(times->seriesStart[next]);
}

void OnlineTournamentGridPanel::SetupStateJump() {
    GameObject* button = MakeStateButton("Jump", true);
    engine::Ref<OnlineTournamentGridPanel> self = this;
    if (auto* c = Part<OnlineTournamentJumpStateButton>(button)) {
        c->SetupStateButton(gameRoomData->time_left);
        c->SetOnButtonPressedAction([self] {
            if (self) self->OnJumpButtonAction();
        });
    }
    SetupButtonsHotspot();
}

// Sizes the tap areas by what is visible, so it has to run after the hiding. With both panels
// shown, ranking is 120 wide at its panel's right edge and info 120 at its panel's left edge; a
// single one is 200 wide in the centre.
void OnlineTournamentGridPanel::SetupButtonsHotspot() {
    bool ranking = rankingButtonPanel && rankingButtonPanel->gameObject()->activeSelf();
    bool info = infoButtonPanel && infoButtonPanel->gameObject()->activeSelf();
    auto buttonOf = [](engine::Transform* panel) -> engine::RectTransform* {
        auto* button = panel ? panel->gameObject()->GetComponentInChildren<engine::Button>(true) : nullptr;
        return button ? button->gameObject()->rectTransform() : nullptr;
    };
    if (ranking && info) {
        SetupRectAnchorsAndDimensions(buttonOf(rankingButtonPanel), 1, 1, 120, 95);
        SetupRectAnchorsAndDimensions(buttonOf(infoButtonPanel), 0, 1, 120, 95);
    } else if (ranking || info) {
        SetupRectAnchorsAndDimensions(buttonOf(ranking ? rankingButtonPanel : infoButtonPanel), 0.5f, 1, 200, 95);
    }
}

// Pivot and anchor share one point, so position 0 puts that very point of the rectangle on the
// same point of its parent, whatever the size.
void OnlineTournamentGridPanel::SetupRectAnchorsAndDimensions(engine::RectTransform* rect, float x, float y, float width,
                                                              float height) {
    if (!rect) return;
    rect->SetAnchors({x, y}, {x, y});
    rect->pivot = {x, y};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {width, height};
}

// ---- sign-up and refund

void OnlineTournamentGridPanel::OnTryingToRegisterToTournament() {
    UserPreferences* holder = Holder();
    // Checks the price without charging it. The points are taken in OnRegisterToTournamentSuccess,
    // so a refused sign-up costs nothing.
    if (!holder || holder->playerData.jumperData.unusedPoints < tournamentData.price) return;
    if (auto* net = GetPanelNetworkingComponent()) net->RegisterUserToTournament(tournamentData.id);
    if (tournamentCanvasController) tournamentCanvasController->ResetUpdatingTournamentsData();
    if (GameObject* spinner = engine::Instantiate(LoadingIndicatorController::kTemplate, stateButtonOrigin))
        if (auto* indicator = spinner->GetComponentInChildren<LoadingIndicatorController>(true))
            indicator->SetIndicatorAppearance(true, 0.5f);
    // With the button gone a second tap cannot send the sign-up again while the reply is awaited;
    // the spinner takes its place.
    ResetStateButton();
}

void OnlineTournamentGridPanel::OnRegisterToTournamentSuccess() {
    if (UserPreferences* holder = Holder()) {
        // The points are taken and saved before the new list is asked for, so the displays already
        // show the lower amount.
        holder->playerData.jumperData.unusedPoints -= tournamentData.price;
        holder->Save(false);
    }
    UpdatePointsDisplays();
    Poll(tournamentCanvasController);
    if (!times) times = ReadTimes(tournamentData);
    // The reminder is set by its distance in whole seconds to the end of the last series: two
    // hours ahead gives 7200.
    if (auto* reminders = Reminders(); reminders && times)
        reminders->SetTournamentRewardWhenFinished(WholeSeconds(Now(), times->seriesEnd.back()), tournamentData.id);
}

void OnlineTournamentGridPanel::OnUnregisterFromTournamentSuccess() {
    if (tournamentCanvasController) {
        // The refunds are noted on the canvas, not on the panel, because panels are replaced with
        // each new list. A second refund of the same tournament is logged and pays nothing.
        auto& refunded = tournamentCanvasController->refundedTournaments;
        if (std::find(refunded.begin(), refunded.end(), tournamentData.id) != refunded.end()) {
            engine::Debug::LogWarning("online: tournament " + std::to_string(tournamentData.id) + " was refunded already");
            return;
        }
        refunded.push_back(tournamentData.id);
    }
    if (UserPreferences* holder = Holder()) {
        // The saturated sum stops at the type's limit, where a plain addition could overflow.
        holder->playerData.jumperData.unusedPoints =
            engine::Mathf::AddSaturated(holder->playerData.jumperData.unusedPoints, tournamentData.price);
        holder->Save(false);
    }
    UpdatePointsDisplays();
    Poll(tournamentCanvasController);
    // Undoes the reminder set at sign-up, as the player is no longer in the tournament.
    if (auto* reminders = Reminders()) reminders->RemoveTournamentRewardWhenFinished(tournamentData.id);
}

// ---- the panel's buttons

namespace {
// The reference is passed by value and so lives in the coroutine; the button may be destroyed
// during the wait and is tested afterwards.
engine::Routine Unlock(engine::Ref<engine::Button> button, float time) {
    co_await engine::WaitForSeconds(time);
    if (button) button->interactable = true;
}

engine::Button* ButtonIn(engine::Transform* panel) {
    return panel ? panel->gameObject()->GetComponentInChildren<engine::Button>(true) : nullptr;
}
}  // namespace

// Locks the button at once and frees it after the given number of seconds, so a double tap does
// not open the same thing twice.
void OnlineTournamentGridPanel::UnlockButtonInteraction(engine::Button* button, float time) {
    if (!button) return;
    button->interactable = false;
    StartCoroutine(Unlock(button, time));
}

void OnlineTournamentGridPanel::OnJumpButtonAction() {
    auto* jump = Part<OnlineTournamentJumpStateButton>(stateButton.get());
    // Parts of a second do not count: with 0.9 s left the tap is ignored, with 1.2 s it goes
    // through.
    if (!jump || static_cast<long long>(std::floor(jump->GetTimeLeft())) <= 0) return;
    // The prize and the jump open the same on-jump summary, so the jump reuses the prize's action
    // once its time test has passed.
    OnPrizeButtonAction();
}

void OnlineTournamentGridPanel::OnPrizeButtonAction() {
    if (tournamentCanvasController && tournamentCanvasController->onlineTournamentRanking)
        tournamentCanvasController->onlineTournamentRanking->OnJumpButton(tournamentData.id);
    if (stateButton) UnlockButtonInteraction(stateButton->GetComponentInChildren<engine::Button>(true), kButtonLockSeconds);
}

void OnlineTournamentGridPanel::OnRankingButtonPressed() {
    if (tournamentCanvasController && tournamentCanvasController->onlineTournamentRanking)
        tournamentCanvasController->onlineTournamentRanking->OnRankingButton(tournamentData.id);
    UnlockButtonInteraction(ButtonIn(rankingButtonPanel), kButtonLockSeconds);
}

// Locks the info button, creates the panel and fills it in four steps. Tournament times that do
// not read leave the date, the time and the schedule empty, but the panel still opens.
void OnlineTournamentGridPanel::OnInfoButtonPressed() {
    UnlockButtonInteraction(ButtonIn(infoButtonPanel), kButtonLockSeconds);
    GameObject* object = TournamentInfoPanelController::CreateTournamentInfoPanel();
    auto* info = object ? object->GetComponent<TournamentInfoPanelController>() : nullptr;
    if (!info) return;
    // One manager serves this opening and is handed to the steps that look up hills.
    HillsManager hills;
    if (!times) times = ReadTimes(tournamentData);
    SetTournamentDataOnInfoPanel(*info, hills);
    SetRequiredRankInfoOnInfoPanel(*info);
    SetPrizesOnInfoPanel(*info);
    CreateComingTournamentsScheduleOnInfoPanel(*info, hills);
}

// ---- filling the info panel

void OnlineTournamentGridPanel::SetTournamentDataOnInfoPanel(TournamentInfoPanelController& info, HillsManager& hills) {
    std::string name = tournamentName ? tournamentName->text : GetTranslatedTournamentName();
    // The date comes from the tournament's begin and the hour from its first series; the hill
    // shown is the first one.
    std::string date = times ? Written(times->begin, true) : "";
    std::string time = times ? Written(times->seriesStart.front(), false) : "";
    std::string hill = tournamentData.hills.empty() ? "" : HillText(hills, tournamentData.hills.front());
    info.SetTournamentData(name, date, time, hill);
}

void OnlineTournamentGridPanel::SetRequiredRankInfoOnInfoPanel(TournamentInfoPanelController& info) {
    RankedDataController* ranks = engine::FindObjectOfType<RankedDataController>(true);
    if (!ranks && Globals::instance()) ranks = Globals::instance()->rankedDataController.get();
    if (!ranks) return;
    if (ranks->ranksRange.empty()) ranks->ranksRange = ranks->GetRankRange();
    // The tournament's lower limit is looked up here, not the player's own points, so the name and
    // icon show the rank that is required.
    int points = tournamentData.minimal_rank;
    info.SetRequiredRankInfo(ranks->GetRankNameByPoints(points), ranks->GetRankIconForRank(false, ranks->GetCurrentRank(points)));
}

// Fills the slots place by place. Chests get their own kind of slot; for the others k is their
// number and n the position among them. A chest followed by two items gives k = 2 and n = 0, then
// 1.
void OnlineTournamentGridPanel::SetPrizesOnInfoPanel(TournamentInfoPanelController& info) {
    TournamentPrizePictures& pictures = TournamentPrizePictures::Get();
    for (const NetworkOnlineTournamentPrize& prize : tournamentData.client_data.tournament_prizes) {
        int k = 0;
        for (const auto& reward : prize.Rewards)
            if (!SameIgnoringCase(reward.Type, "CHEST")) ++k;
        int n = 0;
        for (const auto& reward : prize.Rewards) {
            if (SameIgnoringCase(reward.Type, "CHEST")) {
                auto type = static_cast<LootBoxType>(reward.Value);
                // The file name is built for the values 1 to 3, so 2 loads "chest_2". Another
                // value gives no picture, but its slot is still made.
                bool known = reward.Value >= 1 && reward.Value <= 3;
                auto sprite = pictures.chestSprite ? pictures.chestSprite(type)
                              : known ? engine::SpriteLibrary::Load("chest_" + std::to_string(reward.Value))
                                      : nullptr;
                info.CreateChestSlot(prize.Place, sprite);
                continue;
            }
            std::optional<ItemType> type = ItemTypeNamed(reward.Type);
            if (!type) {
                // The type is the server's text, so the log takes at most 40 characters of it.
                engine::Debug::LogError("online: a tournament prize of the unknown type \"" + reward.Type.substr(0, 40) + "\"");
                continue;
            }
            auto icon = pictures.itemSprite ? pictures.itemSprite(*info.gameObject(), *type, reward.Value) : nullptr;
            GameObject* slot = TournamentPrizePictures::IsTileWithText(*type)
                                   ? info.CreateSmallImageAndTextSlot(prize.Place, icon, std::to_string(reward.Value), n, k)
                                   : info.CreateSmallOnlyImageSlot(prize.Place, icon, n, k);
            if (slot && pictures.adjustSlot) pictures.adjustSlot(*type, slot);
            ++n;
        }
        // Place 1 reads element 0. A place below 1 or beyond the list gets no experience slot,
        // which also keeps the index in range.
        if (prize.Place >= 1 && prize.Place <= static_cast<int>(tournamentScores.size()))
            info.CreateSmallSlotExp(prize.Place, tournamentScores[static_cast<size_t>(prize.Place - 1)]);
    }
}

// Joins the series two by two into rows, one per hill. Of four series, 0 and 1 form the first row
// with hill 0, and 2 and 3 the second with hill 1. An odd last series leaves its second window
// empty, and a missing hill leaves its text empty.
void OnlineTournamentGridPanel::CreateComingTournamentsScheduleOnInfoPanel(TournamentInfoPanelController& info,
                                                                           HillsManager& hills) {
    std::vector<TournamentInfoSchedule> rows;
    if (times) {
        for (size_t s = 0; s < times->seriesStart.size(); ++s) {
            std::string window = Written(times->seriesStart[s], false) + " - " + Written(times->seriesEnd[s], false);
            if (s % 2 == 0) {
                size_t hill = s / 2;
                std::string hillText = hill < tournamentData.hills.size() ? HillText(hills, tournamentData.hills[hill]) : "";
                // The row bears the date of the pair's first series, even if the second one is on
                // another day.
                rows.push_back({.dateAndHill = Written(times->seriesStart[s], true) + "\t\t\t" + hillText,
                                .firstRoundDate = window,
                                .secondRoundDate = ""});
            } else {
                // A row is there to complete, because the even series before this one has just
                // added it.
                rows.back().secondRoundDate = window;
            }
        }
    }
    info.CreateComingTournamentsSchedule(rows);
}
