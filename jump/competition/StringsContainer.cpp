/*
 * Reads a string list from JSON leniently: a missing or wrongly typed field keeps its default, and
 * only a text that is no JSON object is logged.
 */
#include "jump/competition/StringsContainer.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"

StringsContainer StringsContainer::FromJson(std::string_view json, std::string_view what) {
    StringsContainer container;
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Debug::LogError(std::string(what) + " is not a readable string list");
        return container;
    }
    if (auto it = doc.find("iniSection"); it != doc.end() && it->is_string()) container.iniSection = *it;
    if (auto it = doc.find("iniKeyFormated"); it != doc.end() && it->is_string()) container.iniKeyFormated = *it;
    // Entries that are not strings are skipped, so the later ones move up an index.
    if (auto it = doc.find("texts"); it != doc.end() && it->is_array())
        for (const auto& text : *it)
            if (text.is_string()) container.texts.push_back(text.get<std::string>());
    return container;
}
