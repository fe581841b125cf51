/*
 * Keeps the catalogue of team flags and answers lookups by enum value, by number and by name. One
 * name table drives the name conversions, the validity check and the built-in list. Load reads the
 * text asset and hands it to Parse; wherever either cannot get a usable list, Default supplies
 * one. The unlocked-flag queries pass saved ids through the number lookup, which checks each id
 * before it is treated as a flag.
 */
#include "team/CompetitionTeamFlags.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Log.h"

namespace {
// The order here is the order of the records in Default. A flag without a row fails IsFlagValue,
// has an empty Name and cannot be read from the asset.
constexpr std::pair<TeamFlag, const char*> kNames[] = {
    {TeamFlag::Austria, "Austria"},   {TeamFlag::Canada, "Canada"},     {TeamFlag::CzechRepublic, "CzechRepublic"},
    {TeamFlag::Finland, "Finland"},   {TeamFlag::Germany, "Germany"},   {TeamFlag::Italy, "Italy"},
    {TeamFlag::Japan, "Japan"},       {TeamFlag::Korea, "Korea"},       {TeamFlag::Norway, "Norway"},
    {TeamFlag::Poland, "Poland"},     {TeamFlag::Russia, "Russia"},     {TeamFlag::Slovenia, "Slovenia"},
    {TeamFlag::Sweden, "Sweden"},     {TeamFlag::Switzerland, "Switzerland"}, {TeamFlag::USA, "USA"},
    {TeamFlag::France, "France"},     {TeamFlag::Banana, "Banana"},     {TeamFlag::Pirates, "Pirates"},
    {TeamFlag::Platypus, "Platypus"}, {TeamFlag::AllStars, "AllStars"}};
}  // namespace

const char* CompetitionTeamFlags::Name(TeamFlag flag) {
    for (auto [f, name] : kNames)
        if (f == flag) return name;
    return "";
}

// The match is exact, case included: "CzechRepublic" is found, "czechrepublic" gives nothing.
std::optional<TeamFlag> CompetitionTeamFlags::FromName(std::string_view name) {
    for (auto [f, n] : kNames)
        if (name == n) return f;
    return std::nullopt;
}

// Compares with the listed values one by one, so gaps in the enum's numbering do not matter.
bool CompetitionTeamFlags::IsFlagValue(int id) {
    for (auto [f, n] : kNames)
        if (static_cast<int>(f) == id) return true;
    return false;
}

// Builds the picture paths from the name, so Poland gets "TeamFlags/curved_Poland" and
// "TeamFlags/straight_Poland".
CompetitionTeamFlags CompetitionTeamFlags::Default() {
    CompetitionTeamFlags catalogue;
    for (auto [flag, name] : kNames)
        catalogue.flags.push_back({flag, std::string("TeamFlags/curved_") + name, std::string("TeamFlags/straight_") + name});
    return catalogue;
}

CompetitionTeamFlags CompetitionTeamFlags::Parse(std::string_view text) {
    CompetitionTeamFlags catalogue;
    auto tree = engine::Json::Parse(text);
    const engine::Json::Tree* list = tree ? engine::Json::Member(*tree, "flags") : nullptr;
    if (!list || !list->is_array()) {
        engine::Debug::LogError("CompetitionTeamFlags: the flags asset holds no list of flags; the built-in list is used");
        return Default();
    }
    for (const auto& entry : *list) {
        std::string name = engine::Json::AsString(engine::Json::Member(entry, "type"));
        std::optional<TeamFlag> flag = FromName(name);
        if (!flag) {
            engine::Debug::LogWarning("CompetitionTeamFlags: no flag named \"" + name + "\"; skipped");
            continue;
        }
        // The lookup runs on the catalogue still being filled, so it sees just the entries
        // accepted earlier in this loop.
        if (catalogue.GetFlagData(*flag)) {
            engine::Debug::LogWarning("CompetitionTeamFlags: the flag " + name + " is listed twice; the first is kept");
            continue;
        }
        catalogue.flags.push_back({*flag, engine::Json::AsString(engine::Json::Member(entry, "curvedSprite")),
                                   engine::Json::AsString(engine::Json::Member(entry, "straightSprite"))});
    }
    // Reached by an empty array and also by one whose names are all unknown, so Parse never
    // returns an empty catalogue.
    if (catalogue.flags.empty()) {
        engine::Debug::LogError("CompetitionTeamFlags: the flags asset names no flag; the built-in list is used");
        return Default();
    }
    return catalogue;
}

CompetitionTeamFlags CompetitionTeamFlags::Load() {
    std::optional<std::string> text = engine::Resources::LoadText(kAsset);
    if (!text) {
        engine::Debug::LogError(std::string("CompetitionTeamFlags: no asset ") + kAsset + "; the built-in list is used");
        return Default();
    }
    return Parse(*text);
}

// When the catalogue comes from Globals, the reference is to the object held there and must not be
// kept past its replacement. Another implementation of the interface fails the cast and leads to
// the built-in list.
const CompetitionTeamFlags& CompetitionTeamFlags::Current() {
    if (Globals* g = Globals::instance())
        if (auto* flags = dynamic_cast<const CompetitionTeamFlags*>(g->teamFlagsData.get())) return *flags;
    // Built once, on the first call that gets here, and kept until the program ends.
    static const CompetitionTeamFlags builtIn = Default();
    return builtIn;
}

std::optional<CompetitionTeamFlagData> CompetitionTeamFlags::GetFlagData(TeamFlag flag) const {
    for (const auto& f : flags)
        if (f.type == flag) return f;
    return std::nullopt;
}

std::optional<CompetitionTeamFlagData> CompetitionTeamFlags::GetFlagData(int id) const {
    // The number is checked before the cast, so an id outside the name table ends here. A valid
    // flag the catalogue lacks still gives nothing in the next step.
    if (!IsFlagValue(id)) return std::nullopt;
    return GetFlagData(static_cast<TeamFlag>(id));
}

std::vector<CompetitionTeamFlagData> CompetitionTeamFlags::GetUnlockedFlagsDataList() const {
    UserPreferences* holder = UserPreferences::FindHolder();
    return GetUnlockedFlagsDataList(holder ? holder->playerData.unlockedTeamFlagIds
                                           : CompetitionTeamFlagsUtilities::GetDefaultUnlockedFlagsIds());
}

// An id that occurs twice in the list gives its record twice.
std::vector<CompetitionTeamFlagData> CompetitionTeamFlags::GetUnlockedFlagsDataList(const std::vector<int>& ids) const {
    std::vector<CompetitionTeamFlagData> list;
    for (int id : ids)
        if (auto data = GetFlagData(id)) list.push_back(*data);
    if (list.empty()) {
        engine::Debug::LogWarning("CompetitionTeamFlags: the unlocked flags name no catalogue flag; the sixteen countries are offered");
        for (int id : CompetitionTeamFlagsUtilities::GetDefaultUnlockedFlagsIds())
            if (auto data = GetFlagData(id)) list.push_back(*data);
        // Last resort for a catalogue with none of the default flags: the whole catalogue is
        // offered.
        if (list.empty()) list = flags;
    }
    return list;
}

// Flag value 4 with 16 unlocked gives 0.25, while 18 with 16 would be 1.125 and is held at 1. A
// count of zero returns early to avoid dividing by it.
float CompetitionTeamFlags::PickerPosition(int flagValue, size_t unlockedCount) {
    if (unlockedCount == 0) return 0;
    return std::clamp(static_cast<float>(flagValue) / static_cast<float>(unlockedCount), 0.0f, 1.0f);
}
