// The jumper statistics from the text asset "JumperStatistics": one section per statistic with
// whole-number "initial" and "ratio". The game reads the engine data asset instead.
#pragma once
#include <vector>

#include "jump/jumper/JumperStatisticsLoader.h"

class INIJumperStatisticsLoader : public JumperStatisticsLoader {
public:
    static constexpr const char* kAsset = "JumperStatistics";
    std::vector<JumperStatistic> LoadStatistics() override;
};
