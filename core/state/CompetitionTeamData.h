// The player's team for team mode: its name, flag, four members and team level.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "core/save/JumperData.h"

enum class TeamFlag {
    Austria = 0,
    Canada = 1,
    CzechRepublic = 2,
    Finland = 3,
    Germany = 4,
    Italy = 5,
    Japan = 6,
    Korea = 7,
    Norway = 8,
    Poland = 9,
    Russia = 10,
    Slovenia = 11,
    Sweden = 12,
    Switzerland = 13,
    USA = 14,
    France = 15,
    Banana = 101,
    Pirates = 102,
    Platypus = 103,
    AllStars = 104
};

// A team flag; only its type is read back from a save, the pictures come from the flags catalogue.
struct CompetitionTeamFlagData {
    TeamFlag type = TeamFlag::Austria;
    std::string curvedSprite;
    std::string straightSprite;
};
ENGINE_JSON_RECORD(CompetitionTeamFlagData, type, curvedSprite, straightSprite)

// The flags catalogue as the save record needs it; team mode supplies it.
class ICompetitionTeamFlags {
public:
    virtual ~ICompetitionTeamFlags() = default;
    virtual std::optional<CompetitionTeamFlagData> GetFlagData(TeamFlag flag) const = 0;
};

struct CompetitionTeamMemberData {
    std::string teamMemberName;
    JumperData teamMemberJumperData;
};
ENGINE_JSON_RECORD(CompetitionTeamMemberData, teamMemberName, teamMemberJumperData)

struct CompetitionTeamData {
    // Team mode indexes members 0 to 3.
    static constexpr size_t kMembers = 4;

    std::string teamName;
    std::optional<CompetitionTeamFlagData> teamFlag;
    std::vector<CompetitionTeamMemberData> teamMembers;
    int teamLevel = 1;
    int currentExp = 0;

    // A team level-up also gives the player's own jumper skill points.
    void UnlockNextLevel();
    void InitializeDefaultTeamData();
    void PickDefaultFlag();
    // A saved flag that is absent or names no catalogue flag becomes the language's default (logged).
    void EnsureCatalogueFlag();
    // Pads a team of fewer than four with default members and drops the extra ones.
    void NormalizeMembers();
    static CompetitionTeamMemberData DefaultMember(int number);
};
ENGINE_JSON_RECORD(CompetitionTeamData, teamName, teamFlag, teamMembers, teamLevel, currentExp)

struct CompetitionTeamFlagsUtilities {
    // The sixteen country flags, Austria to France.
    static std::vector<int> GetDefaultUnlockedFlagsIds();
};
