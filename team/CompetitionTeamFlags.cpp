#include "team/CompetitionTeamFlags.h"

#include <string>
#include <utility>

CompetitionTeamFlags CompetitionTeamFlags::Default() {
    static const std::pair<TeamFlag, const char*> names[] = {
        {TeamFlag::Austria, "Austria"},   {TeamFlag::Canada, "Canada"},     {TeamFlag::CzechRepublic, "CzechRepublic"},
        {TeamFlag::Finland, "Finland"},   {TeamFlag::Germany, "Germany"},   {TeamFlag::Italy, "Italy"},
        {TeamFlag::Japan, "Japan"},       {TeamFlag::Korea, "Korea"},       {TeamFlag::Norway, "Norway"},
        {TeamFlag::Poland, "Poland"},     {TeamFlag::Russia, "Russia"},     {TeamFlag::Slovenia, "Slovenia"},
        {TeamFlag::Sweden, "Sweden"},     {TeamFlag::Switzerland, "Switzerland"}, {TeamFlag::USA, "USA"},
        {TeamFlag::France, "France"},     {TeamFlag::Banana, "Banana"},     {TeamFlag::Pirates, "Pirates"},
        {TeamFlag::Platypus, "Platypus"}, {TeamFlag::AllStars, "AllStars"}};
    CompetitionTeamFlags catalogue;
    for (auto [flag, name] : names)
        catalogue.flags.push_back({flag, std::string("TeamFlags/curved_") + name, std::string("TeamFlags/straight_") + name});
    return catalogue;
}

std::optional<CompetitionTeamFlagData> CompetitionTeamFlags::GetFlagData(TeamFlag flag) const {
    for (const auto& f : flags)
        if (f.type == flag) return f;
    return std::nullopt;
}
