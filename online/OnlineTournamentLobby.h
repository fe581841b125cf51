// The online tournaments lobby over the main menu: one panel per tournament of every list reply,
// each deciding what it offers from the tournament, the player's entry and, once a tournament is
// under way, its room; the panels of a build go on show together, jumps due now first.
#pragma once
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/save/LootBoxesInInventory.h"
#include "core/server/DeviceClock.h"
#include "core/ui/IBackAction.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/NetworkRoomRecords.h"
#include "online/NetworkTournamentRecords.h"
#include "online/OnlineTournamentStateButtons.h"
#include "online/OnlineTournamentsServerCommunication.h"

class HillsManager;
class TournamentInfoPanelController;
class TrophyImageController;
namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine

// The prize pictures of the info panel are the economy's prize tiles, which the game binds. Without
// a binding: the chest pictures, no item pictures and the slots as their templates lay them out.
struct TournamentPrizePictures {
    std::function<std::shared_ptr<engine::Sprite>(engine::GameObject& infoPanel, ItemType type, int value)> itemSprite;
    std::function<std::shared_ptr<engine::Sprite>(LootBoxType type)> chestSprite;
    std::function<void(ItemType type, engine::GameObject* slot)> adjustSlot;
    // Coins, skill points, experience and cards show their count.
    static bool IsTileWithText(ItemType type) { return static_cast<int>(type) < 9; }
    static TournamentPrizePictures& Get() { return engine::Services::Get<TournamentPrizePictures>(); }
};

// The series summary of a tournament's room that the ranking, Jump and GetPrize buttons open: one
// that leads on into the tournament's jump room, one that only shows the standings. The room
// summaries implement it on the lobby canvas; until they do, `ComingTournamentSummary` stands in.
class IOnlineTournamentSummary {
public:
    enum class Kind { OnJump, Static };
    virtual ~IOnlineTournamentSummary() = default;
    virtual Kind SummaryKind() const = 0;
    virtual void SetTournamentData(const NetworkOnlineTournament& tournament) = 0;
    virtual void showSummary(const NetworkGameRoomData& room) = 0;
    virtual void UpdateScore(const NetworkGameRoomData& room) = 0;
};

// Opens the "coming" pop-up in place of the room summary.
class ComingTournamentSummary : public engine::Cloneable<ComingTournamentSummary>, public IOnlineTournamentSummary {
public:
    static constexpr const char* kTextId = "OnlineTournamentLobby_Summary";
    Kind kind = Kind::Static;
    Kind SummaryKind() const override { return kind; }
    void SetTournamentData(const NetworkOnlineTournament& /*tournament*/) override {}
    void showSummary(const NetworkGameRoomData& room) override;
    void UpdateScore(const NetworkGameRoomData& /*room*/) override {}
    int shown = 0;
};

class OnlineTournamentRanking : public engine::Cloneable<OnlineTournamentRanking> {
public:
    void Start() override;

    void TournamentsDataUpdate(const NetworkOnlineTournamentsList& list);
    void TournamentRoomDataUpdate(const NetworkGameRoomData& room, int tournamentId);
    void OnRankingButton(int tournamentId);
    void OnJumpButton(int tournamentId);
    const NetworkOnlineTournament* GetTournamentData(int tournamentId) const;
    const NetworkGameRoomData* GetTournamentRoomData(int tournamentId) const;

    IOnlineTournamentSummary* summaryOnJump = nullptr;
    IOnlineTournamentSummary* summaryStatic = nullptr;
    NetworkOnlineTournamentsList tournamentsData;
    std::map<int, NetworkGameRoomData> tournamentsRoomData;
    int currentTournamentId = 0;

private:
    // The summaries on this object, a stand-in added for each one missing.
    void TakeSummaries();
    void Open(IOnlineTournamentSummary* summary, int tournamentId);
    engine::Ref<engine::Component> onJumpOwner_, staticOwner_;
};

class OnlineTournamentGridPanel;

class OnlineTournamentCanvasController : public engine::Component, public IOnlineTournamentCanvas, public IBackAction {
public:
    static constexpr const char* kTemplate = "OnlineTournaments/OnlineTournamentCanvas";
    static constexpr const char* kPanelTemplate = "OnlineTournaments/OnlineTournamentGridPanel";
    static constexpr const char* kObjectName = "OnlineTournamentCanvas(Clone)";
    static constexpr float kFadeInSeconds = 0.2f;
    static constexpr float kFadeOutSeconds = 0.15f;

    // The lobby over the main menu (none while one is open).
    static OnlineTournamentCanvasController* Open();

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<OnlineTournamentCanvasController>();
    }
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void SendTournamentsData(const NetworkOnlineTournamentsList& list) override;
    void CreateTournamentsPanelsInLobby(const std::vector<int>& tournamentScores) override;
    void SetUserParticipationInTournaments();
    void DeletePanel(OnlineTournamentGridPanel* panel);
    void IncrementNumberOfInitializedPanels();
    void SetUpGridWithPanelsInLobby();
    void SortPanels();
    void SpawnLoadingIndicator();
    void GetActiveTournaments();
    void ResetUpdatingTournamentsData();

    void OnBackAction() override;
    void OnBackButtonPressed() { OnBackAction(); }
    void FadeInCanvas();
    void FadeOutCanvas();
    void FadingCanvasTween(float alpha);
    void OnFadeInCanvasCompleted();
    void OnFadeOutCanvasCompleted();

    OnlineTournamentRanking* onlineTournamentRanking = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Transform* gridContent = nullptr;
    engine::Transform* gridLobbyContent = nullptr;
    NetworkOnlineTournamentsList tournamentsData;
    std::vector<engine::Ref<OnlineTournamentGridPanel>> gridPanels;
    std::vector<engine::Ref<OnlineTournamentGridPanel>> gridPanelsLobby;
    engine::Ref<engine::GameObject> loadingIndicator;
    bool loadingIndicatorRequired = true;
    int panelsWaitingForInitialization = 0;
    LocalDateTime lastKnownTime{};
    float minTimeOfMinimazeApp = 10;
    std::string panelTemplate = kPanelTemplate;
    // Tournaments refunded while the lobby is open: once each (a server that still lists an entry
    // its room refuses would otherwise refund the price at every poll).
    std::vector<int> refundedTournaments;

private:
    OnlineTournamentsServerCommunication* Poller() const;
    bool closing_ = false;
    bool registeredBack_ = false;
};

class OnlineTournamentGridPanel : public engine::Component,
                                  public IOnlineTournamentGridPanel,
                                  public IOnlineTournamentSignUp {
public:
    enum class State { Non = 0, WrongRank = 1, SignUp = 2, StartInfo = 3, WaitForPrize = 4, GetPrize = 5, Jump = 6, NextRoundInfo = 7 };
    static constexpr float kButtonLockSeconds = 0.5f;

    std::unique_ptr<engine::Component> Clone() const override;

    State PanelState() const { return panelState; }
    float TimeLeft() const;
    float TimeLeftToRegistrationEnd() const;
    const NetworkOnlineTournament& GetTournamentData() const { return tournamentData; }
    void SendTournamentData(const NetworkOnlineTournament& tournament, const std::vector<int>& scores);
    void SetUserAsParticipating() { isUserParticipating = true; }

    void InitializePanel();
    void InitializePanelWithTournamentGameData(const NetworkGameRoomData& room) override;
    // The room fetch ended without a usable reply: shown without a state button.
    void OnTournamentGameFailed() override;
    int TournamentId() const override { return tournamentData.id; }

    bool IsStateRegistrationEndButNotParticipating() const;
    bool IsStateWrongRank() const;
    bool IsStateSignUp() const;
    bool IsStateStartInfo() const;
    // The player's jumps are all in (the last series jumped) and the last series is still open.
    bool IsStateWaitForPrize(bool jumpedLastSeries) const;
    bool IsStateGetPrize() const;
    void SetupStateWrongRank();
    void SetupStateSignUp();
    void SetupStateStartInfo();
    void SetupStateWaitForPrize();
    void SetupStateGetPrize();
    void SetupStateNextRoundInfo();
    void SetupStateJump();
    void ResetStateButton();

    void GetTournamentGameFromServer();
    OnlineTournamentGridPanelNetworking* GetPanelNetworkingComponent();
    void OnTryingToRegisterToTournament() override;
    void OnRegisterToTournamentSuccess() override;
    void OnUnregisterFromTournamentSuccess() override;

    void OnJumpButtonAction();
    void OnPrizeButtonAction();
    void OnRankingButtonPressed();
    void OnInfoButtonPressed();

    const NetworkUser* FindLocalUser(const std::vector<NetworkUser>& users) const;
    std::string GetTranslatedTournamentName() const;
    void SetupButtonsHotspot();
    static void SetupRectAnchorsAndDimensions(engine::RectTransform* rect, float x, float y, float width, float height);
    void UnlockButtonInteraction(engine::Button* button, float time);

    void SetTournamentDataOnInfoPanel(TournamentInfoPanelController& info, HillsManager& hills);
    void SetRequiredRankInfoOnInfoPanel(TournamentInfoPanelController& info);
    void SetPrizesOnInfoPanel(TournamentInfoPanelController& info);
    void CreateComingTournamentsScheduleOnInfoPanel(TournamentInfoPanelController& info, HillsManager& hills);

    std::shared_ptr<engine::Sprite> inactivePanelSprite;
    engine::Color inactiveTournamentNameColor;
    engine::Transform* rankingButtonPanel = nullptr;
    engine::Transform* infoButtonPanel = nullptr;
    engine::Image* panelImage = nullptr;
    engine::Text* tournamentName = nullptr;
    engine::Transform* stateButtonOrigin = nullptr;
    engine::Ref<engine::GameObject> stateButton;
    TrophyImageController* trophyImageController = nullptr;
    engine::Ref<OnlineTournamentCanvasController> tournamentCanvasController;
    OnlineTournamentGridPanelNetworking* gridPanelNetworking = nullptr;
    NetworkOnlineTournament tournamentData;
    std::optional<NetworkGameRoomData> gameRoomData;
    bool isUserParticipating = false;
    State panelState = State::Non;
    std::vector<int> tournamentScores;

    // The tournament's times on the device clock, read when the panel is decided.
    struct Times {
        LocalDateTime begin, registrationEnd;
        std::vector<LocalDateTime> seriesStart, seriesEnd;
    };
    // None when a time does not read or there is no series.
    static std::optional<Times> ReadTimes(const NetworkOnlineTournament& tournament);
    std::optional<Times> times;

private:
    void Counted();
    engine::GameObject* MakeStateButton(const std::string& state, bool resetFirst);
    int PlayerRankPoints() const;
    bool counted_ = false;
};

namespace OnlineTournamentLobby {
inline constexpr const char* kPreviewScene = "OnlineTournamentsPreview";
void Register();
}  // namespace OnlineTournamentLobby
