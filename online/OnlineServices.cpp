#include "online/OnlineServices.h"

#include "engine/scene/Engine.h"
#include "menu/sections/ComingPopUp.h"

OnlineServices& OnlineServices::Current() { return engine::Services::Get<OnlineServices>(); }

void OnlineServices::Install(std::shared_ptr<OnlineServices> services) { engine::Services::Set(std::move(services)); }

void OnlineServices::OpenFriendsGames() { ComingPopUp::Show("MainMenu_FriendsGames"); }

bool OnlineServices::ShowFriendsRoomSummary(const NetworkGameRoomData& /*room*/, std::function<void()> /*closed*/) {
    ComingPopUp::Show("MainMenu_FriendsGames");
    return false;
}
