/*
 * Looks a text up in the open table, then swaps its marker characters for layout ones; each
 * variant builds on the one before, so a missing id comes out empty from all three.
 */
#include "core/LanguageController.h"

#include <algorithm>

#include "engine/runtime/Log.h"

std::string LanguageController::GetLocalizedString(const std::string& id) const {
    auto it = texts.find(id);
    std::string value = it == texts.end() ? "" : it->second;
    // A single space is logged as missing too, yet it is returned as it stands.
    if (value.empty() || value == " ") engine::Debug::Log("MISSING LANG: sectionName=" + id + " -> " + value);
    return value;
}

std::string LanguageController::GetLocalizedStringWithNewLineCharacters(const std::string& id) const {
    std::string text = GetLocalizedString(id);
    std::replace(text.begin(), text.end(), '#', '\n');
    return text;
}

std::string LanguageController::GetStringWithNewLinesAndSpaces(const std::string& id) const {
    std::string text = GetLocalizedStringWithNewLineCharacters(id);
    std::replace(text.begin(), text.end(), '^', ' ');
    return text;
}
