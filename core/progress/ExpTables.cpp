/*
 * Turns sections of an ini asset into table rows. The readers share ForEachNumbered for the walk
 * and ReadInt for each value, so a bad or missing value costs only that value, not its row.
 */
#include "core/progress/ExpTables.h"

#include <climits>

#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"

void ExpTables::ForEachNumbered(const engine::IniFile& ini, std::string_view prefix, int first,
                                const std::function<void(const std::string&, int)>& row) {
    for (int n = first;; ++n) {
        std::string section = std::string(prefix) + std::to_string(n);
        // A gap ends the table: with level_2, level_3 and level_5 present, level_5 is not read.
        if (!ini.HasSection(section)) return;
        row(section, n);
    }
}

int ExpTables::ReadInt(const engine::IniFile& ini, const std::string& section, const std::string& key, int fallback) {
    std::optional<std::string> text = ini.Find(section, key);
    // An absent key is allowed and takes the fallback silently; only malformed text is logged.
    if (!text) return fallback;
    std::optional<long long> value = engine::Culture::ParseInt(*text);
    // Parsed wider than int so that 3000000000 is caught here rather than cut down by the cast.
    if (!value || *value < INT_MIN || *value > INT_MAX) {
        engine::Debug::LogError("experience table: [" + section + "] " + key + " is no whole number: " + *text);
        return fallback;
    }
    return static_cast<int>(*value);
}

std::vector<LevelExp> ExpTables::ReadLevels(const engine::IniFile& ini, int defaultExp) {
    std::vector<LevelExp> rows;
    ForEachNumbered(ini, "level_", 2, [&](const std::string& section, int n) {
        rows.push_back({n, ReadInt(ini, section, "exp", defaultExp), ReadInt(ini, section, "money", 0)});
    });
    return rows;
}

LevelExp ExpTables::ReadDefaultLevel(const engine::IniFile& ini, int defaultExp) {
    // Level -1 is the mark by which PlayerExp::LevelUp recognises this row.
    return {-1, ReadInt(ini, "default", "exp", defaultExp), ReadInt(ini, "default", "money", 0)};
}

std::vector<PositionBonus> ExpTables::ReadPlaces(const engine::IniFile& ini) {
    std::vector<PositionBonus> rows;
    ForEachNumbered(ini, "place_", 1, [&](const std::string& section, int n) {
        rows.push_back({n, ReadInt(ini, section, "normalExp", 0), ReadInt(ini, section, "bossExp", 0),
                        ReadInt(ini, section, "money", 0)});
    });
    return rows;
}
