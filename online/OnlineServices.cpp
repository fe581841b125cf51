/*
 * Gives the defaults of the hooks that open screens, and reaches the bound instance through
 * engine::Services.
 */
#include "online/OnlineServices.h"

#include "engine/scene/Engine.h"
#include "menu/sections/ComingPopUp.h"
#include "online/SummaryMainMenuController.h"

OnlineServices& OnlineServices::Current() { return engine::Services::Get<OnlineServices>(); }

void OnlineServices::Install(std::shared_ptr<OnlineServices> services) { engine::Services::Set(std::move(services)); }

void OnlineServices::OpenFriendsRoomSummary(const NetworkGameRoomData& room, std::function<void()> onClose) {
    SummaryMainMenuController::OpenFriendsRoom(room, std::move(onClose));
}

void OnlineServices::OpenFriendsGames() { ComingPopUp::Show("MainMenu_FriendsGames"); }

// Goes through the virtual OpenFriendsRoomSummary, so overriding that one method changes this tap
// and the update below as well.
bool OnlineServices::ShowFriendsRoomSummary(const NetworkGameRoomData& room, std::function<void()> closed) {
    OpenFriendsRoomSummary(room, std::move(closed));
    return true;
}

void OnlineServices::UpdateFriendsRoomSummary(const NetworkGameRoomData& room) { OpenFriendsRoomSummary(room); }
