/*
 * Reads the bot teams from an ini resource and keeps them for later competitions. EnsureLoaded
 * asks the loader once; the loader counts the known AI names, which limit the name indices, and
 * ReadTeams walks the numbered sections, building four bots per team. Bad numbers are logged and
 * replaced, so they do not stop the load.
 */
#include "team/TeamModeBotData.h"

#include <algorithm>
#include <climits>

#include "core/texts/LanguageController.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "jump/competition/GameData.h"
#include "team/CompetitionTeamFlags.h"

namespace {

// Puts the number in place of "{0}": "zone_{0}" with 3 gives "zone_3". A pattern without the mark
// comes back unchanged.
std::string Numbered(std::string_view pattern, int n) {
    std::string text(pattern);
    size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(n));
    return text;
}

// A missing or unreadable value gives the fallback, which is not checked against the count. A
// number outside the list moves to its nearest end: with 6 zones, 9 becomes 5 and -2 becomes 0.
int ReadIndex(const engine::IniFile& ini, const std::string& section, const std::string& key, int fallback, int count) {
    std::optional<std::string> text = ini.Find(section, key);
    if (!text) return fallback;
    std::optional<long long> value = engine::Culture::ParseInt(*text);
    if (!value) {
        engine::Debug::LogError("team bots: [" + section + "] " + key + " is no whole number: " + *text);
        return fallback;
    }
    // An empty list still gives a top of 0, because clamp needs its lower bound not to exceed the
    // upper one.
    long long top = std::max(0, count - 1);
    if (*value < 0 || *value > top) {
        engine::Debug::LogError("team bots: [" + section + "] " + key + " = " + *text + " is outside 0.." + std::to_string(top));
        return static_cast<int>(std::clamp<long long>(*value, 0, top));
    }
    return static_cast<int>(*value);
}

std::string Translated(const std::string& id) {
    LanguageController* texts = LanguageController::instance();
    std::string name = texts ? texts->GetLocalizedString(id) : "";
    if (name.empty()) {
        engine::Debug::LogWarning("team bots: no text for the team name " + id + "; the id is shown");
        return id;
    }
    return name;
}

}  // namespace

std::vector<TeamModeBotTeam> TeamModeBotsLoader::ReadTeams(const engine::IniFile& ini, size_t botNames) {
    std::vector<TeamModeBotTeam> teams;
    int names = static_cast<int>(std::min<size_t>(botNames, INT_MAX));
    // Sections must be numbered from 1 without a gap: if team_3 is absent, team_4 is never read.
    for (int n = 1;; ++n) {
        std::string section = Numbered(TEAM_SECTION, n);
        if (!ini.HasSection(section)) break;
        std::string flagName = ini.GetString(section, TEAM_FLAG_KEY, "USA");
        std::optional<TeamFlag> flag = CompetitionTeamFlags::FromName(flagName);
        if (!flag) {
            // One broken team stops the whole load: the player's team then competes alone.
            engine::Debug::LogError("team bots: [" + section + "] names no flag \"" + flagName + "\"; no bot teams are loaded");
            return {};
        }
        std::string name = Translated(ini.GetString(section, TEAM_NAME_KEY, "USA"));
        std::vector<TeamBot> bots;
        for (int i = 1; i <= 4; ++i) {
            TeamBot bot;
            bot.teamId = n;
            bot.nameId = ReadIndex(ini, section, Numbered(BOT_NAME_ID_KEY, i), 0, names);
            bot.avatarId = ini.GetInt(section, Numbered(BOT_AVATAR_ID_KEY, i), 0);
            bot.zone = ReadIndex(ini, section, Numbered(ZONE_ID_KEY, i), 1, kZones);
            bot.judges = ReadIndex(ini, section, Numbered(JUDGE_ID_KEY, i), 1, kJudges);
            bots.push_back(bot);
        }
        teams.emplace_back(n, *flag, std::move(bots), std::move(name));
    }
    return teams;
}

std::vector<TeamModeBotTeam> TeamModeBotsLoader::LoadTeamModeTeams() const {
    GameData* data = GameData::instance();
    size_t names = data ? data->AINames.DataList().size() : 0;
    return ReadTeams(engine::IniFile::FromResource(botsDataFilePath), names);
}

void TeamModeBotData::Awake() { EnsureLoaded(); }

void TeamModeBotData::EnsureLoaded() {
    if (loaded_) return;
    // Set before reading, so a load that yields no teams is not tried again.
    loaded_ = true;
    teamModeBotsTeams = TeamModeBotsLoader(BOTS_FILE_PATH).LoadTeamModeTeams();
}
