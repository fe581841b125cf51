#include "core/LanguageController.h"

#include <algorithm>

#include "engine/runtime/Log.h"

std::string LanguageController::GetLocalizedString(const std::string& id) const {
    auto it = texts.find(id);
    std::string value = it == texts.end() ? "" : it->second;
    if (value.empty() || value == " ") engine::Debug::Log("MISSING LANG: sectionName=" + id + " -> " + value);
    return value;
}

std::string LanguageController::GetStringWithNewLinesAndSpaces(const std::string& id) const {
    std::string text = GetLocalizedString(id);
    std::replace(text.begin(), text.end(), '#', '\n');
    std::replace(text.begin(), text.end(), '^', ' ');
    return text;
}
