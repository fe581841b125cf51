/*
 * Pays out experience and coins for a result. addExp, addExpTour and AddClearExp only work out the
 * amounts; each then goes through Award, which applies the bonus, raises levels, pays the coins
 * and saves the player record. The public gained figures describe the latest award and are
 * overwritten by the next one.
 */
#include "core/progress/PlayerExp.h"

#include <algorithm>
#include <cmath>

#include "core/progress/ExpTables.h"
#include "core/save/UserPreferences.h"
#include "core/state/CoreServices.h"
#include "engine/io/IniFile.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Math.h"

PlayerExp::PlayerExp() {
    engine::IniFile levels = engine::IniFile::FromResource("PlayerExp");
    // A level row without "exp" gets kUnreachableExp, so a gap in the asset blocks the level
    // instead of giving it away.
    levelExp = ExpTables::ReadLevels(levels, kUnreachableExp);
    defaultLevelExp = ExpTables::ReadDefaultLevel(levels, kUnreachableExp);
    positionBonus = ExpTables::ReadPlaces(engine::IniFile::FromResource("PositionBonus"));
}

float PlayerExp::NegotiationRatio() {
    auto& ratio = CoreServices::Get().statisticRatio;
    // The ratio is a replaceable function; while none is set the bonus is zero.
    return ratio ? ratio("Negotiation") : 0.0f;
}

LevelExp PlayerExp::getNextLevel() const {
    UserPreferences* holder = UserPreferences::FindHolder();
    return RowAfter(holder ? holder->playerData.jumperData.characterLevel : 1);
}

LevelExp PlayerExp::RowAfter(int level) const {
    // Saturated, so the highest int does not wrap round to a negative level.
    int next = engine::Mathf::AddSaturated(level, 1);
    for (const LevelExp& row : levelExp)
        if (row.level == next) return row;
    return defaultLevelExp;
}

int PlayerExp::TopLevel() const {
    int top = 1;
    for (const LevelExp& row : levelExp) top = std::max(top, row.level);
    return top;
}

void PlayerExp::addExp(int place, bool isBoss) {
    position = place;
    // A place without a row stays at zero, yet still passes through Award, which resets the
    // figures and saves.
    int exp = 0, money = 0;
    for (const PositionBonus& row : positionBonus) {
        if (row.position != place) continue;
        exp = isBoss ? row.bossExp : row.normalExp;
        money = row.money;
        break;
    }
    Award(exp, money);
}

void PlayerExp::addExpTour(int place, int tourId) {
    position = place;
    engine::IniFile catalogue = engine::IniFile::FromResource("Tournaments/tournaments");
    std::string section = "turniej_" + std::to_string(tourId);
    Award(ExpTables::ReadInt(catalogue, section, "exp" + std::to_string(place), 0),
          ExpTables::ReadInt(catalogue, section, "money" + std::to_string(place), 0));
}

void PlayerExp::Award(int exp, int positionMoney) {
    // The figures are set before the record is looked up, so nothing of the previous award remains
    // even when no player is found.
    expGained = exp;
    moneyGainedFromPosition = positionMoney;
    moneyGainedFromLevel = 0;
    levelGained = 0;
    UserPreferences* holder = UserPreferences::FindHolder();
    if (!holder) {
        engine::Debug::LogError("PlayerExp: no player record; nothing awarded");
        return;
    }
    JumperData& jumper = holder->playerData.jumperData;
    // Single precision as the bonus has always been figured, halves to the even neighbour.
    float share = static_cast<float>(jumper.negotiationsLevel) * NegotiationRatio();
    // The bonus is added to the place coins only. With 200 coins, negotiationsLevel 2 and a ratio
    // of 0.1, the share is 0.2 and the player gets 240.
    moneyGainedFromPosition = engine::Mathf::AddSaturated(
        moneyGainedFromPosition,
        engine::Mathf::RoundToIntSaturated(static_cast<float>(moneyGainedFromPosition) * share));
    jumper.currentExp = engine::Mathf::AddSaturated(jumper.currentExp, expGained);
    // Has to run before AddMoney, as it fills moneyGainedFromLevel.
    LevelUp(*holder);
    AddMoney(moneyGainedFromPosition, moneyGainedFromLevel);
    holder->Save(false);
}

void PlayerExp::AddClearExp(int exp) {
    // No place coins, so no bonus on them: only the levels' coins are paid.
    Award(exp, 0);
}

void PlayerExp::LevelUp(UserPreferences& holder) {
    JumperData& jumper = holder.playerData.jumperData;
    int e = jumper.currentExp;
    // With 250 experience at level 1 and rows costing 100, 120 and 200, two levels are gained and
    // 30 is left. Each turn asks for the row again, because unlockNextLevel has raised
    // characterLevel.
    for (LevelExp next = getNextLevel(); e >= next.exp; next = getNextLevel()) {
        if (next.level == -1 && next.exp <= 0) {
            // A default row that costs nothing would raise levels without end.
            engine::Debug::LogError("PlayerExp: the default level row needs no experience; no level beyond the table");
            break;
        }
        jumper.unlockNextLevel();
        e = engine::Mathf::AddSaturated(e, -next.exp);
        // unlockNextLevel sets currentExp to zero, so the remainder is kept in e and written back
        // after it.
        jumper.currentExp = e;
        moneyGainedFromLevel = engine::Mathf::AddSaturated(moneyGainedFromLevel, next.money);
        levelGained = engine::Mathf::AddSaturated(levelGained, 1);
    }
}

void PlayerExp::AddMoney(int positionMoney, int levelMoney) {
    // Changes the record in memory only; Award saves it afterwards.
    if (UserPreferences* holder = UserPreferences::FindHolder())
        holder->playerData.money = engine::Mathf::AddSaturated(
            engine::Mathf::AddSaturated(holder->playerData.money, positionMoney), levelMoney);
}

// Resets the figures of the last award; position and the player record keep their values.
void PlayerExp::clearData() {
    expGained = 0;
    moneyGainedFromPosition = 0;
    moneyGainedFromLevel = 0;
    levelGained = 0;
}
