// The records a team competition is made of: a team with its members' rows, the rows of the
// player's members and of bot members, a team's row for the results list, and the bot teams as the
// bot-teams asset describes them.
#pragma once
#include <string>
#include <vector>

#include "core/state/CompetitionTeamData.h"
#include "jump/competition/BotScore.h"
#include "jump/competition/IEntityScore.h"
#include "jump/competition/PlayerScore.h"

// A forward declaration is enough for the reference parameter below. Inside TeamBotScore the
// method of the same name hides this type, hence the leading :: there.
struct SetSkin;

// Holds a team's identity, members and standing. Score and position are plain stored values:
// adding a player changes neither, so the caller has to set them.
class Team {
public:
    Team(int id, TeamFlag flag, std::string name);
    Team(int id, TeamFlag flag, std::vector<PlayerScoreRef> players, std::string name);

    int ID() const { return id_; }
    TeamFlag Flag() const { return flag_; }
    // Refers to the live list; AddPlayer may reallocate it, so iterators into it do not survive an
    // addition.
    const std::vector<PlayerScoreRef>& Players() const { return players_; }
    float Score() const { return score_; }
    void Score(float value) { score_ = value; }
    int Position() const { return position_; }
    void Position(int value) { position_ = value; }
    const std::string& Name() const { return name_; }
    void Name(std::string value) { name_ = std::move(value); }

    // Appends the row unless that very row is in the team already.
    void AddPlayer(PlayerScoreRef player);
    bool IsPlayerInTeam(const PlayerScoreRef& player) const;
    // Gives null for an index outside the list, so callers can probe without checking the size.
    PlayerScoreRef GetPlayer(int i) const;

private:
    int id_;
    TeamFlag flag_;
    std::vector<PlayerScoreRef> players_;
    float score_ = 0;
    // A new team starts at position 1, whereas a TeamScore row starts at 0.
    int position_ = 1;
    std::string name_;
};
using TeamRef = std::shared_ptr<Team>;

// A player's row that knows its team by id and flag, with no link to the Team object itself.
class TeamPlayerScore : public PlayerScore {
public:
    int teamID = 0;
    // The constructor always replaces this default with the flag it is given.
    TeamFlag teamFlag = TeamFlag::USA;

    TeamPlayerScore(int teamId, TeamFlag flag, std::string name, std::string avatar, float dist1, float dist2, float score,
                    int generalScore, int skisID, int helmetID, int suitID, GENDER gender);
};

// A bot's row with its team's id added; unlike TeamPlayerScore it stores no flag of its own.
class TeamBotScore : public BotScore {
public:
    int teamId = 0;

    TeamBotScore(int id, int teamId_, std::string name, std::string avatar, ZoneInfo zone, JudgesInfo judges);
    int TeamId() const { return teamId; }
    // Wears the set's suit, skis and helmet.
    void SetSkin(const ::SetSkin& set);
};

// A team's row behind the same interface as other entities. It holds its own values, so a change
// to a Team shows here just when someone copies it over.
class TeamScore : public IEntityScore {
public:
    int unique_id = 0;
    std::string teamName;
    float score = 0;
    int position = 0;
    TeamFlag flag = TeamFlag::USA;

    int Unique_id() const override { return unique_id; }
    void Unique_id(int value) override { unique_id = value; }
    std::string EntityName() const override { return teamName; }
    void EntityName(std::string value) override { teamName = std::move(value); }
    float Score() const override { return score; }
    void Score(float value) override { score = value; }
    int Position() const override { return position; }
    void Position(int value) override { position = value; }
    TeamFlag Flag() const { return flag; }
    void Flag(TeamFlag value) { flag = value; }
};

// A bot's description, with name and avatar given as ids rather than as text or pictures.
struct TeamBot {
    int teamId = 0;
    int nameId = 0;
    int avatarId = 0;
    // Zone and judges start at 1 where the ids start at 0.
    int zone = 1;
    int judges = 1;

    int TeamId() const { return teamId; }
    int NameID() const { return nameId; }
    int AvatarID() const { return avatarId; }
    int Zone() const { return zone; }
    int Judges() const { return judges; }
};

// Owns its bots. The constructor makes every bot's team id equal to this team's id, but the fields
// are public, and changing id afterwards leaves the bots with the old one.
class TeamModeBotTeam {
public:
    TeamModeBotTeam(int teamId, TeamFlag teamFlag, std::vector<TeamBot> teamBots, std::string teamName);

    int TeamId() const { return id; }
    TeamFlag Flag() const { return flag; }
    const std::vector<TeamBot>& Bots() const { return bots; }
    const std::string& Name() const { return name; }

    int id;
    TeamFlag flag;
    std::vector<TeamBot> bots;
    std::string name;
};
