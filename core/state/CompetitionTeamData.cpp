/*
 * Builds the default team and repairs a loaded one. Both paths share DefaultMember and
 * PickDefaultFlag, so a repaired team gets the same names and flag as a new one. Texts, flags and
 * skill points come from global objects that may be absent, and each method copes with that.
 */
#include "core/state/CompetitionTeamData.h"

#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/texts/GameLanguage.h"
#include "core/texts/LanguageController.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Math.h"

namespace {
// A language without its own case, English included, gets the USA flag.
TeamFlag FlagForLanguage(int systemLanguage) {
    using engine::SystemLanguage;
    switch (static_cast<SystemLanguage>(systemLanguage)) {
        case SystemLanguage::Czech: return TeamFlag::CzechRepublic;
        case SystemLanguage::Finnish: return TeamFlag::Finland;
        case SystemLanguage::German: return TeamFlag::Germany;
        case SystemLanguage::Italian: return TeamFlag::Italy;
        case SystemLanguage::Japanese: return TeamFlag::Japan;
        case SystemLanguage::Korean: return TeamFlag::Korea;
        case SystemLanguage::Norwegian: return TeamFlag::Norway;
        case SystemLanguage::Polish: return TeamFlag::Poland;
        case SystemLanguage::Russian: return TeamFlag::Russia;
        case SystemLanguage::Slovenian: return TeamFlag::Slovenia;
        case SystemLanguage::Swedish: return TeamFlag::Sweden;
        default: return TeamFlag::USA;
    }
}
}  // namespace

// Experience restarts at 0 with nothing carried over: level 3 with 40 experience becomes level 4
// with 0, and 5 unused skill points become 7. Without a holder the level still rises and only the
// points are lost.
void CompetitionTeamData::UnlockNextLevel() {
    teamLevel = engine::Mathf::AddSaturated(teamLevel, 1);
    currentExp = 0;
    if (UserPreferences* holder = UserPreferences::FindHolder())
        holder->playerData.jumperData.unusedPoints = engine::Mathf::AddSaturated(
            holder->playerData.jumperData.unusedPoints, Globals::GEMS_FOR_TEAM_LEVEL_UP);
    else
        engine::Debug::LogError("CompetitionTeamData: no player data holder for the team level-up points");
}

CompetitionTeamMemberData CompetitionTeamData::DefaultMember(int number) {
    std::string name;
    if (LanguageController* texts = LanguageController::instance())
        name = texts->GetStringWithNewLinesAndSpaces("TeamEditCanvas_TeamMemberDefaultName");
    // Without a language controller the name is just a space and the number, as in " 2".
    return {name + " " + std::to_string(number), JumperData{}};
}

void CompetitionTeamData::InitializeDefaultTeamData() {
    teamName.clear();
    teamMembers.clear();
    for (size_t i = 0; i < kMembers; ++i) teamMembers.push_back(DefaultMember(static_cast<int>(i) + 1));
    PickDefaultFlag();
}

void CompetitionTeamData::PickDefaultFlag() {
    TeamFlag flag = FlagForLanguage(GameLanguage::GetDeviceSystemLanguage());
    Globals* globals = Globals::instance();
    // With no Globals or no catalogue the team is left without a flag; EnsureCatalogueFlag can
    // fill it in later.
    teamFlag = globals && globals->teamFlagsData ? globals->teamFlagsData->GetFlagData(flag) : std::nullopt;
}

void CompetitionTeamData::EnsureCatalogueFlag() {
    Globals* globals = Globals::instance();
    // Without a catalogue a saved flag can't be judged, so it is kept as it is.
    if (!globals || !globals->teamFlagsData) return;
    if (teamFlag && globals->teamFlagsData->GetFlagData(teamFlag->type)) return;
    engine::Debug::LogWarning(teamFlag ? "CompetitionTeamData: the saved flag " + std::to_string(static_cast<int>(teamFlag->type)) +
                                             " is no catalogue flag; the language's default flag is used"
                                       : std::string("CompetitionTeamData: the saved team has no flag; the language's default flag is used"));
    PickDefaultFlag();
}

void CompetitionTeamData::NormalizeMembers() {
    if (teamMembers.size() == kMembers) return;
    engine::Debug::LogWarning("CompetitionTeamData: a team of " + std::to_string(teamMembers.size()) +
                              " members made a team of four");
    // Shrinking cuts from the end, so the first four members stay. Padding numbers each newcomer
    // by its place: a team of two gains members 3 and 4.
    if (teamMembers.size() > kMembers) teamMembers.resize(kMembers);
    while (teamMembers.size() < kMembers) teamMembers.push_back(DefaultMember(static_cast<int>(teamMembers.size()) + 1));
}

std::vector<int> CompetitionTeamFlagsUtilities::GetDefaultUnlockedFlagsIds() {
    std::vector<int> ids;
    // Ids 0 to 15 run without gaps, so counting up to France covers them; the special flags start
    // at 101 and stay out.
    for (int i = 0; i <= static_cast<int>(TeamFlag::France); ++i) ids.push_back(i);
    return ids;
}
