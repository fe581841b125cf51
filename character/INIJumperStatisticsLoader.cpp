/*
 * Turns each named section of the text asset into one statistic, with its two whole numbers
 * widened to float.
 */
#include "character/INIJumperStatisticsLoader.h"

#include "engine/io/IniFile.h"

std::vector<JumperStatistic> INIJumperStatisticsLoader::LoadStatistics() {
    std::vector<JumperStatistic> list;
    engine::IniFile file = engine::IniFile::FromResource(kAsset);
    for (const std::string& section : file.Sections()) {
        // A section with an empty name yields no statistic.
        if (section.empty()) continue;
        list.push_back({section, static_cast<float>(file.GetInt(section, "initial")),
                        static_cast<float>(file.GetInt(section, "ratio"))});
    }
    return list;
}
