// Which main-menu section to reopen when the main menu loads again; lasts for the run (the engine), not saved.
#pragma once

#include "engine/scene/Engine.h"

class LastActiveMenu {
public:
    enum class Menu {
        None = 0,
        Regions = 1,
        Competitions = 2,
        Map = 3,
        FriendsRivalry = 4,
        RankingRivalry = 5,
        ChestsShop = 6,
        ChestsEquipment = 7,
        HotSeat = 8,
        Facebook = 9,
        OnlineTournaments = 10,
        TeamMode = 11,
        TeamMap = 12
    };

    static void Set(Menu menu) { engine::Services::Get<Current>().menu = menu; }
    static bool IsLastActive(Menu menu) { return LastMenuType() == menu; }
    static Menu LastMenuType() { return engine::Services::Get<Current>().menu; }

private:
    struct Current {
        Menu menu = Menu::None;
    };
};
