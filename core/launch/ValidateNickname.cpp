#include "core/launch/ValidateNickname.h"

#include "core/ui/UiWidgets.h"
#include "engine/io/Utf8.h"

namespace {
// A message the language table lacks shows as its id, so the name is still refused.
std::string Text(const std::string& id) {
    std::string text = UiWidgets::Text(id);
    return text.empty() ? id : text;
}
}  // namespace

ValidateNickname::ValidateNickname() {
    charactersRanges = {
        {48, 57},       {65, 90},       {97, 122},      {256, 383},     {211, 211},     {243, 243},    {1024, 1119},
        {12288, 12351}, {12352, 12447}, {12448, 12543}, {65280, 65519}, {19968, 40879}, {128, 255},
    };
}

bool ValidateNickname::IsAllowed(char16_t unit) const {
    for (const UnicodeCharactersRange& r : charactersRanges)
        if (unit >= r.startRange && unit <= r.endRange) return true;
    return validCharacters.find(unit) != std::u16string::npos;
}

std::string ValidateNickname::InvalidCharacters(const std::u16string& units) const {
    std::u16string invalid;
    for (char16_t u : units)
        if (!IsAllowed(u)) invalid += u;
    if (invalid.empty()) return "";
    if (invalid.size() > 3) return Text("NicknameValidation_InvalidCharacters");
    std::string message = Text("NicknameValidation_InvalidCharactersListing");
    for (size_t i = 0; i < invalid.size(); ++i) {
        message += " " + engine::Utf8::FromUtf16(std::u16string_view(&invalid[i], 1));
        if (i + 1 < invalid.size()) message += ",";
    }
    return message;
}

std::string ValidateNickname::NameChecks(const std::u16string& units) const {
    if (std::string invalid = InvalidCharacters(units); !invalid.empty()) return invalid;
    if (!units.empty() && units.front() == u' ') return Text("NicknameValidation_SpaceOnBeginning");
    if (units.find(u"  ") != std::u16string::npos) return Text("NicknameValidation_DoubleSpace");
    return "";
}

std::string ValidateNickname::Validate(const std::string& text) const {
    if (text.empty()) return Text("NicknameValidation_Empty");
    std::u16string units = engine::Utf8::ToUtf16(text);
    if (std::string message = NameChecks(units); !message.empty()) return message;
    if (units.size() > maximumLength)
        return Text("NicknameValidation_MaxLength_Part_1") + " " + std::to_string(maximumLength) + " " +
               Text("NicknameValidation_MaxLength_Part_2");
    return ValidateMinimalLength(text);
}

std::string ValidateNickname::ValidateTeamName(const std::string& text) const { return NameChecks(engine::Utf8::ToUtf16(text)); }

std::string ValidateNickname::ValidateMemberNickname(const std::string& text) const {
    return NameChecks(engine::Utf8::ToUtf16(text));
}

std::string ValidateNickname::ValidateMinimalLength(const std::string& text) const {
    size_t letters = 0;
    for (char16_t u : engine::Utf8::ToUtf16(text)) letters += u != u' ';
    return letters <= 3 ? Text("NicknameValidation_MinLength") : "";
}
