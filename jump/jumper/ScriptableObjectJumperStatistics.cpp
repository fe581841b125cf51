/*
 * Reads the asset's text and hands it to the JSON reader; each of the two failures is logged with
 * its own message and ends in an empty list.
 */
#include "jump/jumper/ScriptableObjectJumperStatistics.h"

#include "engine/io/Resources.h"
#include "engine/runtime/Log.h"
#include "jump/jumper/JumperStatisticsScriptableList.h"

std::vector<JumperStatistic> ScriptableObjectJumperStatistics::LoadStatistics() {
    std::optional<std::string> text = engine::Resources::LoadText(std::string(assetName) + ".json");
    if (!text) {
        engine::Debug::LogError(std::string("Missing data asset ") + assetName);
        return {};
    }
    std::optional<JumperStatisticsScriptableList> list = JumperStatisticsScriptableList::FromJson(*text);
    if (!list) {
        engine::Debug::LogError(std::string("Unreadable data asset ") + assetName);
        return {};
    }
    // Moved explicitly, since a member of a local object would otherwise be copied on return.
    return std::move(list->jumperStatistics);
}
