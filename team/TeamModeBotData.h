// The bot teams of team mode: their reader of "teams_mode/team_mode_bots_data" and the service that
// holds them for the whole run, loaded before the first team room.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/IniFile.h"
#include "engine/scene/Singleton.h"
#include "team/Team.h"

class TeamModeBotsLoader {
public:
    static constexpr const char* TEAM_SECTION = "team_{0}";
    static constexpr const char* TEAM_FLAG_KEY = "flag";
    static constexpr const char* TEAM_NAME_KEY = "name";
    static constexpr const char* BOT_NAME_ID_KEY = "bot_name_id_{0}";
    static constexpr const char* BOT_AVATAR_ID_KEY = "bot_avatar_id_{0}";
    static constexpr const char* ZONE_ID_KEY = "zone_{0}";
    static constexpr const char* JUDGE_ID_KEY = "judge_{0}";
    static constexpr int kZones = 6;
    static constexpr int kJudges = 7;

    explicit TeamModeBotsLoader(std::string botsDataFilePath_) : botsDataFilePath(std::move(botsDataFilePath_)) {}

    // The teams in section order; an unknown flag is USA, indices outside their lists are clamped
    // (both logged), and a team-name id the language table lacks stays the name.
    std::vector<TeamModeBotTeam> LoadTeamModeTeams() const;
    static std::vector<TeamModeBotTeam> ReadTeams(const engine::IniFile& ini, size_t botNames);

    std::string botsDataFilePath;
};

class TeamModeBotData : public engine::Singleton<TeamModeBotData> {
public:
    static constexpr const char* BOTS_FILE_PATH = "teams_mode/team_mode_bots_data";

    void Awake() override;
    // Reads the asset once; later calls keep the list.
    void EnsureLoaded();
    const std::vector<TeamModeBotTeam>& TeamModeBotsTeams() const { return teamModeBotsTeams; }

    std::vector<TeamModeBotTeam> teamModeBotsTeams;

private:
    bool loaded_ = false;
};
