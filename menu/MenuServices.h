// What the main menu needs of the later subsystems (ranks and ranked points) and of the platform
// (quitting), behind one replaceable object bound by the game. Its defaults are the least that
// keeps the menu working: unranked, the device's own quit.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Event.h"

namespace engine {
class Sprite;
}

class MenuServices {
public:
    virtual ~MenuServices() = default;

    static MenuServices& Current();
    // Replaces the binding (the game at start, tests per case); null restores the default.
    static void Install(std::shared_ptr<MenuServices> services);

    // The icon of the rank the stored ranked points give.
    virtual std::shared_ptr<engine::Sprite> GetRankIcon(bool small);
    // Asks the game server for the ranked points; the reply is stored by the ranked play.
    virtual void UpdateRankPoints() {}
    // The rank index (0 unranked .. 10 master) of the stored ranked points, a rank's large or
    // small icon (none outside 0..10) and the present rank's name. Without ranked play: rank 0.
    virtual int GetCurrentRank() { return 0; }
    virtual std::shared_ptr<engine::Sprite> GetRankIconForRank(bool small, int rankIndex);
    virtual std::string GetCurrentRankName();
    // Team levels gained at the last team experience award (none without team mode).
    virtual int TeamLevelGained() { return 0; }
    // Opens the new-season pop-up (the menu's own); false when none opened.
    virtual bool ShowNewSeasonPopUp();
    virtual void Quit();
    // The scene-change curtain to a scene (a plain load when the scene has none).
    virtual void StartLoadingCanvasAnimation(const std::string& scene);
    // The team competition on the hill that a start from the hill panel also sets up (team mode's).
    virtual void SetTeamGameInfo(const std::string& /*hillId*/) {}
    // Asks the game server for a team hill's team world record; the reply reaches
    // TeamDataServerCommunicationEvents (team mode's).
    virtual void RequestTeamGlobalRecord(int /*hillId*/) {}

    // Chest slots: whether a won chest would still find a slot; the one-time warning when none
    // would, whose play button runs `play` (false when none opened).
    virtual bool CanAddLootBoxToInventory() { return true; }
    virtual bool OpenNoFreeLootBoxWarning(std::function<void()> /*play*/) { return false; }

    // The social network and the friends' records on hills. Without a social network (the
    // desktop) the hill panel hides the friends' line.
    struct FriendHillRecord {
        int hill_id = 0;
        float distance = 0;
        std::string facebook_id;
    };
    virtual bool HasSocialNetwork() { return false; }
    virtual std::optional<FriendHillRecord> GetFriendHillRecord(int /*hillId*/) { return std::nullopt; }
    virtual void GetHillsRecordsFromServer(const std::vector<int>& /*hillIds*/) {}
    virtual bool IsFriendsListDownloaded() { return false; }
    // The logged-in player's social id ("" when logged out), name and photo; a friend's.
    virtual std::string GetUserId() { return {}; }
    virtual std::string GetUserName() { return {}; }
    virtual std::shared_ptr<engine::Sprite> GetUserPhoto() { return nullptr; }
    virtual std::string GetUserNameFromFacebookId(const std::string& /*id*/) { return {}; }
    virtual std::shared_ptr<engine::Sprite> GetFriendPhoto(const std::string& /*id*/) { return nullptr; }

    // Friends who beat the player's record: the messages per hill.
    virtual int MessagesForHillsCount(const std::vector<int>& /*hillIds*/) { return 0; }
    virtual void RemoveMessageForHill(int /*hillId*/) {}

    // The online tournaments lobby; the "coming" pop-up until online tournaments bind it.
    virtual void OpenOnlineTournaments();
};

// Raised with each new friend-beat-record message (the country tiles recount their badges).
struct FriendsActionsMessagesEvents {
    engine::Event<> OnFriendBeatRecordAction;
    static FriendsActionsMessagesEvents& Get();
};
