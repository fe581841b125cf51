// The on-device checks of a nickname, and the lighter checks of team and team-member names.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

struct UnicodeCharactersRange {
    char16_t startRange = 0;
    char16_t endRange = 0;  // inclusive
};

class ValidateNickname : public engine::Component {
public:
    ValidateNickname();

    // "" when valid, else the message to show.
    std::string Validate(const std::string& text) const;
    std::string ValidateTeamName(const std::string& text) const;
    std::string ValidateMemberNickname(const std::string& text) const;
    std::string ValidateMinimalLength(const std::string& text) const;

    size_t maximumLength = 25;
    std::u16string validCharacters = u" _-!.";
    std::vector<UnicodeCharactersRange> charactersRanges;

private:
    bool IsAllowed(char16_t unit) const;
    std::string InvalidCharacters(const std::u16string& units) const;
    std::string NameChecks(const std::u16string& units) const;
};
