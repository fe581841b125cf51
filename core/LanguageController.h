// The texts shown to the player, by text id, in the player's language.
#pragma once
#include <map>
#include <string>

#include "engine/scene/Singleton.h"

class LanguageController : public engine::Singleton<LanguageController> {
public:
    // The stored text, or "" (logged) when the id is missing.
    std::string GetLocalizedString(const std::string& id) const;
    // '#' becomes a line break.
    std::string GetLocalizedStringWithNewLineCharacters(const std::string& id) const;
    // '#' becomes a line break, then '^' a space.
    std::string GetStringWithNewLinesAndSpaces(const std::string& id) const;

    // Texts by id of the open language table.
    std::map<std::string, std::string> texts;
};
