// A friends game or an online tournament seen from the main menu: the series summary panel over the
// menu with the room's standings, whose turn it is, the classification after a hill and the prizes
// at the end, and the way to go and jump. The tournament lobby holds one of each tournament variant.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/server/DeviceClock.h"
#include "core/ui/IBackAction.h"
#include "engine/scene/Component.h"
#include "jump/competition/GameType.h"
#include "jump/competition/PlayerScore.h"
#include "jump/competition/PlayerWinHill.h"
#include "jump/competition/RoundType.h"
#include "online/NetworkRoomRecords.h"
#include "online/NetworkTournamentRecords.h"
#include "online/OnlineTournamentLobby.h"

class GameInfoMultiplayerFriends;
class HillsManager;
class SummaryScreenInGameControllerFriendsGame;
namespace engine {
class Button;
class GameObject;
}  // namespace engine

struct SummaryMainMenuControllerScoreForHill {
    std::string userName;
    float score = 0;
    int position = 0;
};

class SummaryMainMenuController : public engine::Cloneable<SummaryMainMenuController>, public IBackAction {
public:
    static constexpr int kSecondsAppCanBeMinimized = 5;
    static constexpr const char* kFriendsObject = "FriendsRoomSummary";

    // The summary of a friends room over the main menu, on an object of its own (reused while it lives).
    static SummaryMainMenuController* OpenFriendsRoom(const NetworkGameRoomData& room, std::function<void()> onClose = {});

    SummaryMainMenuController();
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    void showSummary(const NetworkGameRoomData& room, std::function<void()> onClose = {});
    virtual void UpdateScore(const NetworkGameRoomData& room);
    void closeClassification();
    void OnBackAction() override { closeClassification(); }

    // The places of one completed hill, from both of its moves (a missing move counts 0).
    static std::vector<SummaryMainMenuControllerScoreForHill> HillPlaces(const NetworkGameRoomData& room, int hill);

    NetworkGameRoomData room;
    engine::Ref<engine::GameObject> seriesSummaryPanel;
    std::function<void()> onCloseClassificationAction;
    bool canRefresh = false;
    bool gameEnded = false;
    int lastRound = 0;
    bool gameEndedEariler = false;
    std::optional<LocalDateTime> timeoutMinimaze;
    GameType gameType = GameType::FRIENDS_GAME;

    SummaryScreenInGameControllerFriendsGame* Screen() const;
    GameInfoMultiplayerFriends* Model() const;

protected:
    virtual void SetGameType() { gameType = GameType::FRIENDS_GAME; }
    virtual void CreateGameInfoDataDTO(const NetworkGameRoomData& shown, const std::string& localName);
    virtual std::string GetLocalUserName();
    engine::Routine Opening();
    virtual void AfterLayout() {}
    virtual void CreateSummaryScreenMainMneu(engine::GameObject* panel);
    virtual bool CanGenerateRightButton() { return true; }
    virtual void CreatePrizeDataDTO(const std::vector<PlayerScoreRef>& podium);
    virtual void goToGameRoom(const NetworkGameRoomData& shown);
    virtual int TournamentId() const { return 0; }
    // The prizes went out before but the server still offers them: ask it again to forget the game.
    virtual void SendForgetAgain();

    void SyncClassificationBar();
    PlayerWinHill GetClassificationPositionForHill(int hill);
    void CheckGameStatus(const NetworkGameRoomData& shown);
    void FillData(const NetworkGameRoomData& shown);
    void ShowSeries(RoundType roundType);
    void TurnButtonOrWaitText(const NetworkGameRoomData& shown);
    engine::Button* generateRightButton(const std::string& textId);
    void HideRightButton();
    void generateLeftButton(const std::string& textId);
    void FirstSeriesMiddleHillSecondSeriesMinusHill(const NetworkGameRoomData& shown);
    void showGeneralClassification(const NetworkGameRoomData& shown, bool endGame);
    void FirstSeriesMiddleHillFirstSeries(const NetworkGameRoomData& shown);
    void goToPrizesRoom(const NetworkGameRoomData& shown);
    void FadeInWhenHidden();
    bool Disqualified(const NetworkGameRoomData& shown);
    std::string Text(const std::string& id) const;

    std::shared_ptr<HillsManager> hillsManager;

private:
    engine::Routine DestroyWhenFaded(engine::Ref<engine::GameObject> panel);
    bool backRegistered_ = false;
    engine::RoutineId opening_ = 0;
};

// The tournament's Jump button: leads on into the tournament's jump room.
class SummaryMainMenuControllerOnJumpOnlineTournament : public SummaryMainMenuController,
                                                        public IOnlineTournamentSummary {
public:
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<SummaryMainMenuControllerOnJumpOnlineTournament>(*this);
    }
    NetworkOnlineTournament tournamentData;

    Kind SummaryKind() const override { return Kind::OnJump; }
    void SetTournamentData(const NetworkOnlineTournament& tournament) override { tournamentData = tournament; }
    void showSummary(const NetworkGameRoomData& shown) override { SummaryMainMenuController::showSummary(shown); }
    void UpdateScore(const NetworkGameRoomData& shown) override { SummaryMainMenuController::UpdateScore(shown); }

protected:
    void SetGameType() override { gameType = GameType::ONLINE_TOURNAMENT; }
    void CreateGameInfoDataDTO(const NetworkGameRoomData& shown, const std::string& localName) override;
    std::string GetLocalUserName() override;
    void CreateSummaryScreenMainMneu(engine::GameObject* panel) override;
    void CreatePrizeDataDTO(const std::vector<PlayerScoreRef>& podium) override;
    void goToGameRoom(const NetworkGameRoomData& shown) override;
    int TournamentId() const override { return tournamentData.id; }
    void SendForgetAgain() override;
};

// The tournament's ranking: the standings only, never a jump or prizes; before the current hill's
// first series has begun it shows the previous hill, on its own copy of the room.
class SummaryMainMenuControllerStaticOnlineTournament : public SummaryMainMenuControllerOnJumpOnlineTournament {
public:
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<SummaryMainMenuControllerStaticOnlineTournament>(*this);
    }
    bool modifiedCurrentHill = false;
    bool clickedButtonGeneralClassification = false;

    Kind SummaryKind() const override { return Kind::Static; }
    void UpdateScore(const NetworkGameRoomData& shown) override;
    // Moves the copy back one hill when its hill's first series has not begun; true when it did.
    bool ModifyGameRoomIfIsNotCurrentHillBegin(NetworkGameRoomData& shown) const;

protected:
    void CreateGameInfoDataDTO(const NetworkGameRoomData& shown, const std::string& localName) override;
    void AfterLayout() override;
    bool CanGenerateRightButton() override { return false; }
};
