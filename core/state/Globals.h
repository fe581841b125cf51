// The one global state object: game-wide constants, the competition being played, the run's log-in
// state, and the shared services of the later subsystems, created once when it is created.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/Math.h"
#include "engine/scene/Singleton.h"

class GameInfo;
class TeamGameInfo;
class PrizeDataDTO;
class PlayerExp;
class TeamExp;
class BackManager;
class RankedDataController;
namespace Notifications {
class INotificationsManager;
class LocalPushNotificationsController;
}  // namespace Notifications
class AdditionalPrizesOnlineTournament;
class NewItemTagManager;
class ActionMessagingManager;
class FriendsActionsMessages;
class FriendsRecordsController;
class OnlineTournamentActiveNotifications;
class ICompetitionTeamFlags;
class Globals;
enum class NEW_USERNAME_RESPONSE;

// How each service of Globals is made. Core does not know the later subsystems, so the game's
// composition fills these in; Init runs them in this order and skips an empty one.
struct GlobalsServices {
    using Step = std::function<void(Globals&)>;
    Step playerExpInfo;
    Step teamExpInfo;
    Step backManager;
    Step rankedDataController;
    Step notificationsManager;
    Step localPushNotificationsController;
    Step additionalPrizesInOnlineTournaments;
    Step newItemTagManager;
    Step actionMessaging;
    Step friendsMessaging;
    Step friendsRecordsController;
    Step onlineTournamentActiveNotifications;
    // The offline tournaments' saved progress, a component on this object.
    Step tournaments;
    Step teamFlagsData;
};

// The advert component on the object of Globals, as the consent calls it.
class IAdsController {
public:
    virtual ~IAdsController() = default;
    virtual void InitializeAds() = 0;
    virtual void Reconfigure(bool consentGiven) = 0;
};

class Globals : public engine::Singleton<Globals> {
public:
    enum class GENDER { MALE = 0, FEMALE = 1 };


    void Awake() override;
    void Init();

    bool ServerLoggedIn() const { return serverLoggedIn; }
    // Raises OnServerLogin when the state turns from false to true.
    void SetServerLoggedIn(bool value);

    void CheckIfContestEnabled();
    void CheckIfContestEnabled(std::chrono::system_clock::time_point now);
    // The fixed user id of development runs; empty in every real run.
    static std::string DevelopmentUserId();
    void OnRodoAccepted();
    void OnRodoConsentWithhold();

    // Competition hand-off.
    std::shared_ptr<GameInfo> gameInfo;
    std::shared_ptr<TeamGameInfo> teamGameInfo;
    std::shared_ptr<PrizeDataDTO> prizeDataDTO;
    bool teamMode = false;
    int lastPlayedHillBestRankingPosition = 0;
    // A scroll position the career map starts at when not zero; nothing sets it.
    engine::Vector2 currentMapTransition;

    // Game-wide constants.
    int startMoney = 1000;
    int regionsNumber = 26;
    int levelsPerRegion = 9;
    int numberOfGoldMedalsToUnlockNewRegion = 4;
    int minLevelToUnlockRankedGames = 6;
    int minLevelToUnlockTeamMode = 15;
    int maxNumberOfGamesWithFriends = 10;
    int newSeasonsCoinsValue = 500;
    int newSeasonsGemsValue = 1;
    int newSeasonsCardSetValue = 4;
    int applicationId = 19;
    bool rateAppPanelEnabled = true;
    unsigned rateAppPanelFirstAppearAfterLevel = 7;
    unsigned rateAppPanelShowFrequency = 5;
    static constexpr std::chrono::year_month_day contestToDate{std::chrono::year(2018), std::chrono::April,
                                                               std::chrono::day(15)};
    bool contestEnabled = false;
    static constexpr int TEAM_MODE_INITIAL_HILL_ID = 1000;
    static constexpr int GEMS_FOR_TEAM_LEVEL_UP = 2;

    // Addresses (settings).
    std::string privacyPolicyLink;
    std::string ourGamesLink;
    std::string fbFanpageLink;
    std::string fbFanpageApplication;
    std::string rateAppLink_iOS;
    std::string rateAppLink_Android;
    std::string rateAppLink;

    // Run state.
    bool ios = false;
    bool googlePlayLoggedIn = false;
    bool showRateAppPanel = false;
    bool backToOptions = false;
    bool returnedFromChangeNameScene = false;
    // The server's refusal of the owed nickname met by the launch; the nickname scene shows it once.
    std::optional<NEW_USERNAME_RESPONSE> launchNicknameRefusal;
    bool returnedFromOpeningChest = false;
    int lastActiveMapRegion = 1;
    bool RankUp = false;
    bool RankDown = false;

    // Services.
    std::shared_ptr<PlayerExp> playerExpInfo;
    std::shared_ptr<TeamExp> teamExpInfo;
    engine::Ref<BackManager> backManager;
    engine::Ref<RankedDataController> rankedDataController;
    std::shared_ptr<Notifications::INotificationsManager> notificationsManager;
    engine::Ref<Notifications::LocalPushNotificationsController> localPushNotificationsController;
    std::shared_ptr<AdditionalPrizesOnlineTournament> additionalPrizesInOnlineTournaments;
    engine::Ref<NewItemTagManager> newItemTagManager;
    std::shared_ptr<ActionMessagingManager> actionMessaging;
    std::shared_ptr<FriendsActionsMessages> friendsMessaging;
    std::shared_ptr<FriendsRecordsController> friendsRecordsController;
    std::shared_ptr<OnlineTournamentActiveNotifications> onlineTournamentActiveNotifications;
    std::shared_ptr<ICompetitionTeamFlags> teamFlagsData;

private:
    static GlobalsServices& services();
    bool serverLoggedIn = false;
    bool initialized_ = false;
};
