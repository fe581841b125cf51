/*
 * Turns the asset's JSON text into a list of statistics, checking the type of each value before
 * reading it, so bad data costs a field or an entry and not the whole table.
 */
#include "jump/jumper/JumperStatisticsScriptableList.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"

std::optional<JumperStatisticsScriptableList> JumperStatisticsScriptableList::FromJson(std::string_view text) {
    // The last argument turns parse exceptions off: malformed text comes back as a discarded
    // value, tested below.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("jumperStatistics") ||
        !root["jumperStatistics"].is_array())
        return std::nullopt;
    JumperStatisticsScriptableList list;
    for (const nlohmann::json& entry : root["jumperStatistics"]) {
        if (!entry.is_object()) {
            engine::Debug::LogError("JumperStatisticsData: an entry is not an object");
            continue;
        }
        JumperStatistic statistic;
        // The type is tested first because get would throw on a mismatch; a text "5" for a number
        // leaves 0.
        if (auto it = entry.find("name"); it != entry.end() && it->is_string()) statistic.name = it->get<std::string>();
        if (auto it = entry.find("initial"); it != entry.end() && it->is_number()) statistic.initial = it->get<float>();
        if (auto it = entry.find("ratio"); it != entry.end() && it->is_number()) statistic.ratio = it->get<float>();
        list.jumperStatistics.push_back(std::move(statistic));
    }
    return list;
}
