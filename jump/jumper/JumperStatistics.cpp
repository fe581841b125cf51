/*
 * Loads the statistics table on the first lookup and answers later ones from the kept copy by a
 * linear search.
 */
#include "jump/jumper/JumperStatistics.h"

#include <stdexcept>

#include "engine/scene/Engine.h"
#include "jump/jumper/ScriptableObjectJumperStatistics.h"

std::vector<JumperStatistic> JumperStatistics::jumperStatistics;
bool JumperStatistics::initialized = false;

namespace {
// Exists for its initialiser, which registers the reset hook before main runs.
const bool resetHook = [] {
    engine::AddEngineResetHook([] { JumperStatistics::Reset(); });
    return true;
}();
}  // namespace

JumperStatistic JumperStatistics::GetStatistic(const std::string& statisticName, bool throwException) {
    if (!initialized) {
        jumperStatistics = ScriptableObjectJumperStatistics().LoadStatistics();
        // Set even if the load gave an empty list, so a failed load is not tried again until
        // Reset.
        initialized = true;
    }
    for (const JumperStatistic& statistic : jumperStatistics)
        if (statistic.name == statisticName) return statistic;
    if (throwException) throw std::runtime_error("Error occured while getting statistic: " + statisticName);
    return JumperStatistic{statisticName, 0, 0};
}

void JumperStatistics::Reset() {
    jumperStatistics.clear();
    initialized = false;
}
