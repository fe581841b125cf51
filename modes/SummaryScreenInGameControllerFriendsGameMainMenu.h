// The friends game's series summary shown over the main menu: it draws above the menu.
#pragma once
#include "modes/SummaryScreenInGameControllerFriendsGame.h"

class SummaryScreenInGameControllerFriendsGameMainMenu : public SummaryScreenInGameControllerFriendsGame {
public:
    static constexpr int kBackgroundOrder = 6;
    static constexpr int kScreenOrder = 7;
    void Start() override;
    // The orders a main-menu screen puts its background and itself at.
    static void PutAboveMenu(engine::GameObject* background, engine::Canvas* own);
};
