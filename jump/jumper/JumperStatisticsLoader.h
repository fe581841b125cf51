// A source of the jumper statistics table.
#pragma once
#include <vector>

#include "jump/jumper/JumperStatistic.h"

class JumperStatisticsLoader {
public:
    virtual ~JumperStatisticsLoader() = default;
    virtual std::vector<JumperStatistic> LoadStatistics() = 0;
};
