// The tournaments page of the main menu (tiles of open and closed tournaments), a tile, and the
// ranking panel that shows a tournament's standings and starts, continues or restarts it.
#pragma once
#include <memory>
#include <string>

#include "core/ui/IBackAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Slots.h"
#include "modes/tournaments/Tournaments.h"

class Globals;
class UserPreferences;
namespace engine {
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

class TournamentsController : public engine::Component, public engine::Slots {
public:
    static constexpr const char* kTileTemplate = "Tournaments/TournamentObject";
    static constexpr const char* kRankingTemplate = "Tournaments/UI_TournamentsRanking";

    std::shared_ptr<TournamentsManager> manager;
    Globals* globals = nullptr;
    engine::Canvas* mapCanvas = nullptr;
    UserPreferences* uPrefs = nullptr;
    engine::Ref<engine::Transform> tournamentsGrid;
    engine::Ref<engine::GameObject> tournamentRanking;

    TournamentsController();
    void Start() override;

    void InitializeTournaments();
    void OnTournamentPanelClick(const TournamentInfo& tournamentInfo);
    void onClickStart(int tourID);
    void DisableLowerCanvas();
    void EnableLowerCanvas();

    // The page inside the career section's competitions view.
    static engine::GameObject* Build(engine::GameObject* parent);
};

class TournamentsPanelController : public engine::Component {
public:
    TournamentInfo tournamentInfo;
    engine::Ref<TournamentsController> tournamentsController;

    void Start() override;
    void OnTournamentPanelClick();
};

// The ranking panel's own life: on the back-key stack while open, gone after its "FadeOut".
class TournamentRankingPanel : public engine::Component, public engine::Slots, public IBackAction {
public:
    TournamentRankingPanel();
    void Start() override;
    void OnDestroy() override;
    void OnBackAction() override;
    void Close();
};

class TournamentsPlayerOrder : public engine::Component {
public:
    static constexpr const char* kRowTemplate = "Tournaments/UI_TournamentRankingBar";
    static constexpr const char* kPlayerRowTemplate = "Tournaments/UI_TournamentRankingBar_Player";
    static constexpr const char* kNames = "names";

    UserPreferences* userPreferences = nullptr;
    Tournaments* tournaments = nullptr;
    std::shared_ptr<TournamentsManager> manager;
    TournamentInfo tournamentInfo;
    Globals* globals = nullptr;
    std::string rankingRow;

    void GenerateObjects(const TournamentInfo& info);
    TournamentInfo& UpdatePlayerNameAndHead(TournamentInfo& info);
    void onClickStart();
    void OnStartAgainButtonClick();
    void SetScrollOnPlayerPosition(float playerNormalizedPosition, engine::Transform* playerTransform);
    void StopScroll();

    // The player's head picture name ("shop_helmet_<head>_male|_female").
    static std::string PlayerHead();

private:
    engine::Routine Scroll(engine::Ref<engine::Transform> player);
    engine::RoutineId scroll_ = 0;
};

// The start shared by the panel and the page: the competition model, then the scene.
namespace TournamentStart {
// False (logged) when the tournament cannot start: no such record or no hills.
bool Start(const TournamentInfo& info, bool curtain, bool logHills);
}
