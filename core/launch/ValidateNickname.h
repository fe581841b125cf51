// The on-device checks of a nickname, and the lighter checks of team and team-member names: the
// name rules (NameRules) with the message the player sees for the first one that fails.
#pragma once
#include <string>

#include "core/launch/NameRules.h"
#include "engine/scene/Component.h"

class ValidateNickname : public engine::Component, public NameRules {
public:
    // "" when valid, else the message to show.
    std::string Validate(const std::string& text) const;
    std::string ValidateTeamName(const std::string& text) const;
    std::string ValidateMemberNickname(const std::string& text) const;
    std::string ValidateMinimalLength(const std::string& text) const;

private:
    std::string Message(const Verdict& verdict) const;
};
