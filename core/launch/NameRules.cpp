/*
 * Checks typed names against character ranges, spacing and length, and reports the first fault
 * found. Text comes in as UTF-8 and is measured in UTF-16 units, so a character outside the basic
 * plane counts as two.
 */
#include "core/launch/NameRules.h"

#include "engine/io/Utf8.h"

bool NameRules::IsAllowed(char16_t unit) const {
    for (const UnicodeCharactersRange& r : charactersRanges)
        if (unit >= r.startRange && unit <= r.endRange) return true;
    return validCharacters.find(unit) != std::u16string::npos;
}

NameRules::Verdict NameRules::CharacterAndSpaceChecks(const std::u16string& units) const {
    Verdict verdict;
    // Characters are judged before spaces: " a$" reports InvalidCharacters with "$", not the
    // leading space.
    for (char16_t u : units)
        if (!IsAllowed(u)) verdict.invalid += u;
    if (!verdict.invalid.empty())
        verdict.fault = Fault::InvalidCharacters;
    else if (!units.empty() && units.front() == u' ')
        verdict.fault = Fault::SpaceOnBeginning;
    else if (units.find(u"  ") != std::u16string::npos)
        verdict.fault = Fault::DoubleSpace;
    return verdict;
}

NameRules::Verdict NameRules::CheckNickname(std::string_view text) const {
    if (text.empty()) return {Fault::Empty, {}};
    std::u16string units = engine::Utf8::ToUtf16(text);
    if (Verdict verdict = CharacterAndSpaceChecks(units); !verdict.passed()) return verdict;
    // Exactly maximumLength passes: with the default, 25 units are accepted and 26 refused.
    if (units.size() > maximumLength) return {Fault::MaxLength, {}};
    return CheckMinimalLength(text);
}

NameRules::Verdict NameRules::CheckTeamName(std::string_view text) const {
    // Empty text passes here; CheckEditedTeamName tests for it separately.
    return CharacterAndSpaceChecks(engine::Utf8::ToUtf16(text));
}

NameRules::Verdict NameRules::CheckMinimalLength(std::string_view text) const {
    size_t letters = 0;
    // Spaces do not count: "ab c" has 3 and fails, "ab cd" has 4 and passes.
    for (char16_t u : engine::Utf8::ToUtf16(text)) letters += u != u' ';
    return letters <= 3 ? Verdict{Fault::MinLength, {}} : Verdict{};
}

NameRules::Verdict NameRules::CheckEditedTeamName(std::string_view text) const {
    if (text.empty()) return {Fault::Empty, {}};
    if (Verdict verdict = CheckTeamName(text); !verdict.passed()) return verdict;
    if (engine::Utf8::ToUtf16(text).size() > maximumLength) return {Fault::MaxLength, {}};
    return CheckMinimalLength(text);
}
