#include "game/GameMenuServices.h"

#include "team/TeamDataServerCommunication.h"
#include "team/TeamGameInfo.h"

#include "core/state/Globals.h"
#include "economy/LootBoxesManager.h"
#include "economy/MainMenuLootBoxesNotifications.h"
#include "menu/overlay/OverlayButtonAnimator.h"
#include "social/FriendsRecordNotifications.h"
#include "social/MainMenuNotifications.h"
#include "social/NotificationBarController.h"
#include "online/OnlineTournamentActiveNotifications.h"
#include "online/TournamentsNotifications.h"
#include "menu/overlay/NotificationObject.h"
#include "core/server/DeviceClock.h"
#include "economy/NoFreeLootBoxSlotsMessage.h"
#include "online/OnlineTournamentLobby.h"
#include "engine/scene/GameObject.h"
#include "online/OnlineServices.h"
#include "online/RankedDataController.h"
#include "social/FriendsActionsMessages.h"
#include "social/FriendsRecordsController.h"
#include "team/TeamExp.h"

std::shared_ptr<engine::Sprite> GameMenuServices::GetRankIcon(bool small) {
    if (auto* ranked = Globals::instance()->rankedDataController.get())
        if (auto sprite = ranked->GetRankIcon(small)) return sprite;
    return MenuServices::GetRankIcon(small);
}

void GameMenuServices::UpdateRankPoints() {
    if (auto* ranked = Globals::instance()->rankedDataController.get()) ranked->UpdateRankPoints();
}

int GameMenuServices::GetCurrentRank() {
    auto* ranked = Globals::instance()->rankedDataController.get();
    return ranked ? ranked->GetCurrentRank(ranked->PlayerRankedScore()) : MenuServices::GetCurrentRank();
}

std::shared_ptr<engine::Sprite> GameMenuServices::GetRankIconForRank(bool small, int rankIndex) {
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
    if (engine::GameObject::Find(NoFreeLootBoxSlotsMessage::kObjectName)) return false;
    auto* warning = NoFreeLootBoxSlotsMessage::Open();
    if (!warning) return false;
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
    auto record = records ? records->GetFriendHillRecord(hillId) : std::nullopt;
    if (!record) return std::nullopt;
    return FriendHillRecord{record->hill_id, record->distance, record->facebook_id};
}

void GameMenuServices::GetHillsRecordsFromServer(const std::vector<int>& hillIds) {
    if (auto* records = Globals::instance()->friendsRecordsController.get()) records->GetHillsRecordsFromServer(hillIds);
}

int GameMenuServices::MessagesForHillsCount(const std::vector<int>& hillIds) {
    auto* messages = Globals::instance()->friendsMessaging.get();
    return messages ? messages->MessagesForHillsCount(hillIds) : 0;
}

void GameMenuServices::RemoveMessageForHill(int hillId) {
    if (auto* messages = Globals::instance()->friendsMessaging.get()) messages->RemoveMessageForHill(hillId);
    if (auto* career = engine::FindObjectOfType<MainMenuCareerNotifications>()) career->UpdateNotificationNumber();
}

void GameMenuServices::DressRegionPage(engine::GameObject* page) { FriendsRecordNotifications::DressRegionPage(page); }

void GameMenuServices::AttachMenuBadges() {
    auto tab = [](const char* name) -> OverlayButtonAnimator* {
        engine::GameObject* o = engine::GameObject::Find(name);
        return o ? o->GetComponent<OverlayButtonAnimator>() : nullptr;
    };
    if (auto* career = tab("CareerButton")) career->notifications = career->gameObject()->AddComponent<MainMenuCareerNotifications>();
    if (auto* chests = tab("ChestsButton")) chests->notifications = chests->gameObject()->AddComponent<MainMenuLootBoxesNotifications>();
    if (auto* rivalry = tab("RivalryButton")) rivalry->notifications = rivalry->gameObject()->AddComponent<MainMenuRivalryNotifications>();
    // The rivalry panel's friends-games and tournaments buttons: a badge at their top right corner.
    auto badge = [](const char* name, MainMenuNoticationsInterface* (*make)(engine::GameObject*)) {
        engine::GameObject* button = engine::GameObject::Find(name);
        if (!button) return;
        engine::GameObject* spawn = engine::GameObject::CreateUI("NotificationSpawnPoint", button->transform());
        spawn->rectTransform()->SetAnchors({1, 1}, {1, 1});
        spawn->rectTransform()->sizeDelta = {0, 0};
        spawn->rectTransform()->anchoredPosition = {-26, -40};
        auto* target = button->AddComponent<NotificationObject>();
        target->notificationSpawnPoint = spawn->transform();
        target->offsetNotification = {0, 30, 0};
        target->notifications = make(button);
    };
    badge("FbGameButton", [](engine::GameObject* o) -> MainMenuNoticationsInterface* { return o->AddComponent<FriendsNotifications>(); });
    badge("OnlineTournamentsButton",
          [](engine::GameObject* o) -> MainMenuNoticationsInterface* { return o->AddComponent<TournamentsNotifications>(); });
    // Once a run: a tournament series the player may jump in now is announced on entering the menu.
    auto& windows = Globals::instance()->onlineTournamentActiveNotifications;
    if (!tournamentBarShown_ && windows && windows->ActiveNotifications(DeviceClock::LocalNow()) > 0) {
        tournamentBarShown_ = true;
        NotificationBarController::ShowTournamentNextJumpNotification("");
    }
}
