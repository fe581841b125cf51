// Reads the experience and prize tables of the text assets: numbered sections ("level_2",
// "level_3", ... or "place_1", ...) taken in order until the first missing number.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/progress/LevelExp.h"
#include "core/progress/PositionBonus.h"
#include "engine/io/IniFile.h"

class ExpTables {
public:
    // Calls row(section, n) for prefix + first, prefix + (first + 1), ... while the section exists.
    static void ForEachNumbered(const engine::IniFile& ini, std::string_view prefix, int first,
                                const std::function<void(const std::string& section, int n)>& row);
    // A whole number of the table; a value that is none is an error of the asset (logged, fallback).
    static int ReadInt(const engine::IniFile& ini, const std::string& section, const std::string& key, int fallback);

    // "level_" + N from 2: keys "exp" and "money".
    static std::vector<LevelExp> ReadLevels(const engine::IniFile& ini, int defaultExp);
    // Section "default" with the same keys; level -1.
    static LevelExp ReadDefaultLevel(const engine::IniFile& ini, int defaultExp);
    // "place_" + N from 1: keys "normalExp", "bossExp" and "money".
    static std::vector<PositionBonus> ReadPlaces(const engine::IniFile& ini);
};
