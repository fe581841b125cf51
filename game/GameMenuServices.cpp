/*
 * Answers the main menu's questions by passing them on to ranked play, the chest store, the team
 * code and the online services. The class has no fields: what the methods read or replace lives in
 * Globals, in the chest manager or behind OnlineServices. Parts reached through a Globals pointer
 * are checked before use, and a missing one gives the base class's answer, zero, false or an empty
 * optional. Social questions go through OnlineServices::Current(), so whichever online binding is
 * installed decides them.
 */
#include "game/GameMenuServices.h"

#include "team/TeamDataServerCommunication.h"
#include "team/TeamGameInfo.h"

#include "core/state/Globals.h"
#include "economy/LootBoxesManager.h"
#include "economy/NoFreeLootBoxSlotsMessage.h"
#include "online/OnlineTournamentLobby.h"
#include "engine/scene/GameObject.h"
#include "online/OnlineServices.h"
#include "online/RankedDataController.h"
#include "social/FriendsActionsMessages.h"
#include "social/FriendsRecordsController.h"
#include "team/TeamExp.h"

std::shared_ptr<engine::Sprite> GameMenuServices::GetRankIcon(bool small) {
    // Two things lead to the base class's icon here: no ranked controller, or a controller that
    // has no sprite to give.
    if (auto* ranked = Globals::instance()->rankedDataController.get())
        if (auto sprite = ranked->GetRankIcon(small)) return sprite;
    return MenuServices::GetRankIcon(small);
}

void GameMenuServices::UpdateRankPoints() {
    if (auto* ranked = Globals::instance()->rankedDataController.get()) ranked->UpdateRankPoints();
}

int GameMenuServices::GetCurrentRank() {
    auto* ranked = Globals::instance()->rankedDataController.get();
    // The rank is worked out from the player's present ranked score on each call, so a changed
    // score shows without a refresh here.
    return ranked ? ranked->GetCurrentRank(ranked->PlayerRankedScore()) : MenuServices::GetCurrentRank();
}

std::shared_ptr<engine::Sprite> GameMenuServices::GetRankIconForRank(bool small, int rankIndex) {
    // Unlike GetRankIcon, a null sprite from the controller is handed back as it is, so callers
    // have to cope with null.
    if (auto* ranked = Globals::instance()->rankedDataController.get()) return ranked->GetRankIconForRank(small, rankIndex);
    return MenuServices::GetRankIconForRank(small, rankIndex);
}

std::string GameMenuServices::GetCurrentRankName() {
    auto* ranked = Globals::instance()->rankedDataController.get();
    return ranked ? ranked->GetCurrentRankName() : MenuServices::GetCurrentRankName();
}

int GameMenuServices::TeamLevelGained() {
    auto& team = Globals::instance()->teamExpInfo;
    return team ? team->levelGained : 0;
}

bool GameMenuServices::CanAddLootBoxToInventory() {
    auto* manager = LootBoxesManager::instance();
    return manager && manager->CanAddLootBoxToInventory();
}

bool GameMenuServices::OpenNoFreeLootBoxWarning(std::function<void()> play) {
    // A warning that is already open keeps its own play action; the new one is dropped and the
    // caller gets false.
    if (engine::GameObject::Find(NoFreeLootBoxSlotsMessage::kObjectName)) return false;
    auto* warning = NoFreeLootBoxSlotsMessage::Open();
    if (!warning) return false;
    // Set only on a warning this call has opened, so true means that this play action is the one
    // behind the button.
    warning->SetActionOnPlayButtonClick(std::move(play));
    return true;
}

void GameMenuServices::SetTeamGameInfo(const std::string& hillId) {
    Globals::instance()->teamGameInfo = TeamGameInfo::Create(hillId);
}

void GameMenuServices::RequestTeamGlobalRecord(int hillId) { TeamDataServerCommunication::RequestTeamGlobalRecordOnHill(hillId); }
void GameMenuServices::OpenOnlineTournaments() { OnlineTournamentCanvasController::Open(); }
bool GameMenuServices::IsFriendsListDownloaded() { return OnlineServices::Current().IsFriendsListDownloaded(); }
std::string GameMenuServices::GetUserId() { return OnlineServices::Current().GetSocialUserId(); }
std::string GameMenuServices::GetUserName() { return OnlineServices::Current().GetSocialUserName(); }
std::shared_ptr<engine::Sprite> GameMenuServices::GetUserPhoto() { return OnlineServices::Current().GetSocialUserPhoto(); }
std::string GameMenuServices::GetUserNameFromFacebookId(const std::string& id) { return OnlineServices::Current().GetFriendName(id); }
std::shared_ptr<engine::Sprite> GameMenuServices::GetFriendPhoto(const std::string& id) { return OnlineServices::Current().GetFriendPhoto(id); }

bool GameMenuServices::HasSocialNetwork() { return OnlineServices::Current().IsSocialUserLoggedIn(); }

std::optional<MenuServices::FriendHillRecord> GameMenuServices::GetFriendHillRecord(int hillId) {
    auto* records = Globals::instance()->friendsRecordsController.get();
    // A missing controller and a hill without a friend's record both end as an empty optional, so
    // the menu cannot tell them apart.
    auto record = records ? records->GetFriendHillRecord(hillId) : std::nullopt;
    if (!record) return std::nullopt;
    return FriendHillRecord{record->hill_id, record->distance, record->facebook_id};
}

void GameMenuServices::GetHillsRecordsFromServer(const std::vector<int>& hillIds) {
    if (auto* records = Globals::instance()->friendsRecordsController.get()) records->GetHillsRecordsFromServer(hillIds);
}

int GameMenuServices::MessagesForHillsCount(const std::vector<int>& hillIds) {
    auto* messages = Globals::instance()->friendsMessaging.get();
    // Zero stands both for no messages and for messaging that was not set up.
    return messages ? messages->MessagesForHillsCount(hillIds) : 0;
}

void GameMenuServices::RemoveMessageForHill(int hillId) {
    if (auto* messages = Globals::instance()->friendsMessaging.get()) messages->RemoveMessageForHill(hillId);
}
