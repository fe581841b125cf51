// The player's team for team mode: its name, flag, four members and team level.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/JsonDecoder.h"
#include "core/JumperData.h"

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

    template <class Self, class V>
    static void Visit(Self& r, V&& f) {
        f("type", r.type);
        f("curvedSprite", r.curvedSprite);
        f("straightSprite", r.straightSprite);
    }
};

// The flags catalogue as the save record needs it; team mode supplies it.
class ICompetitionTeamFlags {
public:
    virtual ~ICompetitionTeamFlags() = default;
    virtual std::optional<CompetitionTeamFlagData> GetFlagData(TeamFlag flag) const = 0;
};

struct CompetitionTeamMemberData {
    std::string teamMemberName;
    JumperData teamMemberJumperData;

    template <class Self, class V>
    static void Visit(Self& r, V&& f) {
        f("teamMemberName", r.teamMemberName);
        f("teamMemberJumperData", r.teamMemberJumperData);
    }
};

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
    // Pads a team of fewer than four with default members and drops the extra ones.
    void NormalizeMembers();
    static CompetitionTeamMemberData DefaultMember(int number);

    template <class Self, class V>
    static void Visit(Self& r, V&& f) {
        f("teamName", r.teamName);
        f("teamFlag", r.teamFlag);
        f("teamMembers", r.teamMembers);
        f("teamLevel", r.teamLevel);
        f("currentExp", r.currentExp);
    }
};

struct CompetitionTeamFlagsUtilities {
    // The sixteen country flags, Austria to France.
    static std::vector<int> GetDefaultUnlockedFlagsIds();
};
