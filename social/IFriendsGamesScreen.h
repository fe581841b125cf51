// What the friends-games screen offers the friends-games server calls: the room list, the create
// button on and off, and the way back to the rivalry menu. The screen's controller implements it on
// the object that also holds the FriendsGameControllerNetwork.
#pragma once
#include "social/SocialRecords.h"

class IFriendsGamesScreen {
public:
    virtual ~IFriendsGamesScreen() = default;
    virtual void SetupFbGamesListPanel(const NetworkFriendsAllRoomData& rooms) = 0;
    // Leaves the button blocked when the player has too many games.
    virtual void EnableCreateButton() = 0;
    virtual void DisableCreateButton() = 0;
    // A connection-problem pop-up's OK: the creation panel closes and the rivalry menu returns.
    virtual void backToMenuAction() = 0;
    // The creation was refused or failed (the start button waited for the answer).
    virtual void CreationFailed() {}
};
