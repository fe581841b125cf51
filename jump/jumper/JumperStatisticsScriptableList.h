// The packaged statistics asset "JumperStatisticsData": one list of statistics.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "jump/jumper/JumperStatistic.h"

struct JumperStatisticsScriptableList {
    std::vector<JumperStatistic> jumperStatistics;

    // Reads the asset's JSON form {"jumperStatistics": [{"name", "initial", "ratio"}...]}; an entry
    // with a wrong field keeps that field's default, text that is no such object yields nothing.
    static std::optional<JumperStatisticsScriptableList> FromJson(std::string_view text);
};
