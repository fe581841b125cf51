// Which main-menu section to reopen when the main menu loads again; lasts for the run, not saved.
#pragma once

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

    static void Set(Menu menu) { lastActiveMenu = menu; }
    static bool IsLastActive(Menu menu) { return lastActiveMenu == menu; }
    static Menu LastMenuType() { return lastActiveMenu; }

    static inline Menu lastActiveMenu = Menu::None;
};
