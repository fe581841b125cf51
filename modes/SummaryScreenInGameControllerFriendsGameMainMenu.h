// The friends game's series summary shown over the main menu: it draws above the menu.
#pragma once
#include "modes/SummaryScreenInGameControllerFriendsGame.h"

class SummaryScreenInGameControllerFriendsGameMainMenu : public SummaryScreenInGameControllerFriendsGame {
public:
    // Above the menu's own canvases (the overlay, the friends-games screen at 40), below its panels
    // and pop-ups (50 and up).
    static constexpr int kBackgroundOrder = 44;
    static constexpr int kScreenOrder = 45;
    void Start() override;
    // The orders a main-menu screen puts its background and itself at.
    static void PutAboveMenu(engine::GameObject* background, engine::Canvas* own);
};
