// Process-wide lookup of jumper statistics by name.
#pragma once
#include <string>
#include <vector>

#include "jump/jumper/JumperStatistic.h"

class JumperStatistics {
public:
    static std::vector<JumperStatistic> jumperStatistics;
    static bool initialized;

    // The first statistic of that name (case counts). A missing one throws when asked to, otherwise
    // it is a statistic of that name with initial and ratio 0.
    static JumperStatistic GetStatistic(const std::string& statisticName, bool throwException);

    // The packaged asset does not change while the game runs, so the table is read once and kept;
    // this forgets it (tests that swap the asset, and every new engine).
    static void Reset();
};
