// Loads the statistics table from the packaged asset "JumperStatisticsData".
#pragma once
#include "jump/jumper/JumperStatisticsLoader.h"

class ScriptableObjectJumperStatistics : public JumperStatisticsLoader {
public:
    static constexpr const char* assetName = "JumperStatisticsData";
    // The asset's list, or an empty list when the asset is missing or unreadable.
    std::vector<JumperStatistic> LoadStatistics() override;
};
