/*
 * Fills in the team competition's records: constructors pass the shared row data on to the base
 * classes and add the team's id, and Team guards additions to its member list.
 */
#include "team/Team.h"

#include <algorithm>

#include "character/SkinObjects.h"

Team::Team(int id, TeamFlag flag, std::string name) : id_(id), flag_(flag), name_(std::move(name)) {}

// Takes the list as given, without the null and repeat checks of AddPlayer.
Team::Team(int id, TeamFlag flag, std::vector<PlayerScoreRef> players, std::string name)
    : id_(id), flag_(flag), players_(std::move(players)), name_(std::move(name)) {}

void Team::AddPlayer(PlayerScoreRef player) {
    if (!player || IsPlayerInTeam(player)) return;
    players_.push_back(std::move(player));
}

bool Team::IsPlayerInTeam(const PlayerScoreRef& player) const {
    return std::find(players_.begin(), players_.end(), player) != players_.end();
}

PlayerScoreRef Team::GetPlayer(int i) const {
    // The negative test comes before the cast to an unsigned type. With four players, 0 to 3 are
    // valid and 4 or -1 gives null.
    if (i < 0 || static_cast<size_t>(i) >= players_.size()) return nullptr;
    return players_[static_cast<size_t>(i)];
}

TeamPlayerScore::TeamPlayerScore(int teamId, TeamFlag flag, std::string name, std::string avatar_, float dist1_, float dist2_,
                                 float score_, int generalScore_, int skisID_, int helmetID_, int suitID_, GENDER gender_)
    : PlayerScore(std::move(name), std::move(avatar_), dist1_, dist2_, score_, generalScore_, skisID_, helmetID_, suitID_, gender_),
      teamID(teamId),
      teamFlag(flag) {}

TeamBotScore::TeamBotScore(int id, int teamId_, std::string name, std::string avatar_, ZoneInfo zone_, JudgesInfo judges_)
    : BotScore(id, std::move(name), std::move(avatar_), zone_, judges_), teamId(teamId_) {}

// Copies just the three ids, so later changes to the set do not reach this row.
void TeamBotScore::SetSkin(const ::SetSkin& set) {
    suitID = set.torsoSkin.id;
    skisID = set.footSkin.id;
    helmetID = set.helmetSkin.id;
}

TeamModeBotTeam::TeamModeBotTeam(int teamId, TeamFlag teamFlag, std::vector<TeamBot> teamBots, std::string teamName)
    : id(teamId), flag(teamFlag), bots(std::move(teamBots)), name(std::move(teamName)) {
    // Overwrites whatever team id each bot came with. The loop runs over the member, because the
    // parameter has already been moved from.
    for (TeamBot& bot : bots) bot.teamId = id;
}
