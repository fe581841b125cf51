// Turns a finishing place into experience and coins for the player's jumper, raises the level as
// often as the experience allows, and keeps the figures of the last award for the screens.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/progress/LevelExp.h"
#include "core/progress/PositionBonus.h"

class UserPreferences;

class PlayerExp {
public:
    static constexpr int kUnreachableExp = 10000000;

    // Reads the text assets "PlayerExp" and "PositionBonus".
    PlayerExp();

    // The row of the level after the jumper's; the default row when the table has none.
    LevelExp getNextLevel() const;
    // The row of the level after `level`; the default row when the table has none.
    LevelExp RowAfter(int level) const;
    // The highest level the table names (1 for an empty table).
    int TopLevel() const;
    void addExp(int place, bool isBoss);
    // The prize of an offline tournament's place, from the tournament catalogue.
    void addExpTour(int place, int tourId);
    // Experience without a place prize.
    void AddClearExp(int exp);
    void AddMoney(int positionMoney, int levelMoney);
    void clearData();

    std::vector<LevelExp> levelExp;
    LevelExp defaultLevelExp{-1, kUnreachableExp, 0};
    std::vector<PositionBonus> positionBonus;

    int expGained = 0;
    int moneyGainedFromPosition = 0;
    int moneyGainedFromLevel = 0;
    int levelGained = 0;
    int position = 0;

private:
    void Award(int exp, int positionMoney);
    void LevelUp(UserPreferences& holder);
    static float NegotiationRatio();
};
