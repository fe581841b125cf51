/*
 * Turns the verdicts of the inherited name rules into text for the player. Each public check runs
 * one rule set and hands its verdict to Message, where an empty result means the name is accepted.
 * A fault must therefore never come out as empty text, which the local Text helper ensures by
 * falling back to the id.
 */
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

std::string ValidateNickname::Message(const Verdict& verdict) const {
    switch (verdict.fault) {
        case Fault::None: return "";
        case Fault::Empty: return Text("NicknameValidation_Empty");
        case Fault::InvalidCharacters: {
            // Up to three bad characters are listed one by one, so '#' and '%' end the message as
            // " #, %"; four or more give the general text.
            if (verdict.invalid.size() > 3) return Text("NicknameValidation_InvalidCharacters");
            std::string message = Text("NicknameValidation_InvalidCharactersListing");
            for (size_t i = 0; i < verdict.invalid.size(); ++i) {
                message += " " + engine::Utf8::FromUtf16(std::u16string_view(&verdict.invalid[i], 1));
                if (i + 1 < verdict.invalid.size()) message += ",";
            }
            return message;
        }
        case Fault::SpaceOnBeginning: return Text("NicknameValidation_SpaceOnBeginning");
        case Fault::DoubleSpace: return Text("NicknameValidation_DoubleSpace");
        case Fault::MaxLength:
            return Text("NicknameValidation_MaxLength_Part_1") + " " + std::to_string(maximumLength) + " " +
                   Text("NicknameValidation_MaxLength_Part_2");
        case Fault::MinLength: return Text("NicknameValidation_MinLength");
    }
    return "";
}

std::string ValidateNickname::Validate(const std::string& text) const { return Message(CheckNickname(text)); }

std::string ValidateNickname::ValidateTeamName(const std::string& text) const { return Message(CheckTeamName(text)); }

// Shares the team-name rules, so a change to CheckTeamName affects both.
std::string ValidateNickname::ValidateMemberNickname(const std::string& text) const {
    return Message(CheckTeamName(text));
}

std::string ValidateNickname::ValidateMinimalLength(const std::string& text) const {
    return Message(CheckMinimalLength(text));
}
