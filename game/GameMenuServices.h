// The main menu's binding to the game: the rank icon and the ranked points come from ranked play;
// the chest slots and their warning come from the economy; the new-season pop-up is the menu's own.
#pragma once
#include "menu/MenuServices.h"

class GameMenuServices : public MenuServices {
public:
    std::shared_ptr<engine::Sprite> GetRankIcon(bool small) override;
    void UpdateRankPoints() override;
    int GetCurrentRank() override;
    std::shared_ptr<engine::Sprite> GetRankIconForRank(bool small, int rankIndex) override;
    std::string GetCurrentRankName() override;
    int TeamLevelGained() override;
    bool CanAddLootBoxToInventory() override;
    bool OpenNoFreeLootBoxWarning(std::function<void()> play) override;
    void SetTeamGameInfo(const std::string& hillId) override;
    void RequestTeamGlobalRecord(int hillId) override;
    void OpenOnlineTournaments() override;
    // The social network's log-in, names and photos; the friends' records and messages.
    bool HasSocialNetwork() override;
    std::optional<FriendHillRecord> GetFriendHillRecord(int hillId) override;
    void GetHillsRecordsFromServer(const std::vector<int>& hillIds) override;
    int MessagesForHillsCount(const std::vector<int>& hillIds) override;
    void RemoveMessageForHill(int hillId) override;
    bool IsFriendsListDownloaded() override;
    std::string GetUserId() override;
    std::string GetUserName() override;
    std::shared_ptr<engine::Sprite> GetUserPhoto() override;
    std::string GetUserNameFromFacebookId(const std::string& id) override;
    std::shared_ptr<engine::Sprite> GetFriendPhoto(const std::string& id) override;
};
