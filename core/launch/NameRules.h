// The rules of the names players type: a nickname, a team's name and its members' names. The game
// tells the player why a name fails (ValidateNickname); the game server refuses such a name. One
// set of rules for both.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct UnicodeCharactersRange {
    char16_t startRange = 0;
    char16_t endRange = 0;  // inclusive
};

struct NameRules {
    enum class Fault { None, Empty, InvalidCharacters, SpaceOnBeginning, DoubleSpace, MaxLength, MinLength };
    struct Verdict {
        Fault fault = Fault::None;
        std::u16string invalid;  // the code units not allowed, in text order, repeats included
        bool passed() const { return fault == Fault::None; }
    };

    size_t maximumLength = 25;  // code units
    std::u16string validCharacters = u" _-!.";
    std::vector<UnicodeCharactersRange> charactersRanges = {
        {48, 57},       {65, 90},       {97, 122},      {256, 383},     {211, 211},     {243, 243},    {1024, 1119},
        {12288, 12351}, {12352, 12447}, {12448, 12543}, {65280, 65519}, {19968, 40879}, {128, 255},
    };

    // Every check of a nickname, in order: empty, characters, a leading space, two spaces, too
    // long, too short.
    Verdict CheckNickname(std::string_view text) const;
    // A team's or a member's name: characters, a leading space, two spaces.
    Verdict CheckTeamName(std::string_view text) const;
    // More than 3 characters other than spaces.
    Verdict CheckMinimalLength(std::string_view text) const;
    // What the team editor lets through for a team's name: the checks above, and at most
    // maximumLength units (the editor cuts longer text).
    Verdict CheckEditedTeamName(std::string_view text) const;
    bool IsAllowed(char16_t unit) const;

private:
    Verdict CharacterAndSpaceChecks(const std::u16string& units) const;
};
