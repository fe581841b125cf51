/*
 * Creates the bots for one hill and rolls their jumps. The constructor reads the hill's distance
 * zones, the judges' note ranges and the difficulty factors; each bot is then tied to one zone and
 * its notes. A jump draws a length from the bot's zone, scales it in single player by the zone the
 * player landed in, adds style notes to distance points and stores the result by round. Names and
 * looks are handed out in turn from lists fetched at construction.
 */
#include "jump/competition/GenerateBotData.h"

#include <algorithm>
#include <limits>

#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "jump/competition/CalculateKPoints.h"
#include "jump/competition/CompetitionServices.h"
#include "jump/competition/GameData.h"

using engine::Debug;

namespace {
CompetitionServices& services() { return CompetitionServices::Current(); }

const char* const judgesAsset = "Judges";
const char* const difficultyAsset = "difficultyLevel";

// Null for an unknown profile makes getDifficultyLevel use a factor of 1 for zones 1 to 5.
const char* ProfileName(long long profile) {
    switch (profile) {
        case 0: return "very_easy";
        case 1: return "easy";
        case 2: return "normal";
        case 3: return "hard";
        default: return nullptr;
    }
}

// A number of a packaged asset; a missing key gives the default, a malformed one is logged.
float ReadFloat(const std::string& asset, const std::string& section, const std::string& key, float fallback) {
    auto text = services().FindIniValue(asset, section, key);
    if (!text) return fallback;
    if (auto value = engine::Culture::ParseFloat(*text)) return *value;
    Debug::LogError(asset + " [" + section + "] " + key + " is not a number: " + *text);
    return fallback;
}

std::optional<long long> ReadInt(const std::string& asset, const std::string& section, const std::string& key) {
    auto text = services().FindIniValue(asset, section, key);
    if (!text) return std::nullopt;
    if (auto value = engine::Culture::ParseInt(*text)) return value;
    Debug::LogError(asset + " [" + section + "] " + key + " is not a whole number: " + *text);
    return std::nullopt;
}

// The skin id of a look "shop_helmet_<id>_<gender>", or -1.
int SkinIdOf(const std::string& avatar) {
    // Takes the text between the last two underscores: in "shop_helmet_19_male" they stand at 11
    // and 14, so two characters from 12 give 19. An underscore at 0 is refused because the second
    // search starts one place before it.
    size_t last = avatar.rfind('_');
    if (last == std::string::npos || last == 0) return -1;
    size_t before = avatar.rfind('_', last - 1);
    size_t start = before == std::string::npos ? 0 : before + 1;
    auto id = engine::Culture::ParseInt(std::string_view(avatar).substr(start, last - start));
    return id ? static_cast<int>(*id) : -1;
}

std::vector<std::string> CopyList(bool names) {
    if (!engine::Engine::exists()) return {};
    GameData* data = GameData::instance();
    if (!data) return {};
    return names ? data->AINames.DataList() : data->AIAvatars.DataList();
}
}  // namespace

GenerateBotData::GenerateBotData(std::string hillId_, std::string jumpHillSection_, bool nextDifficultyLevel)
    : names(CopyList(true)),
      avatars(CopyList(false)),
      jumpHillSection(std::move(jumpHillSection_)),
      hillId(std::move(hillId_)) {
    getZonesData();
    getJudgesData();
    getDifficultyLevel(nextDifficultyLevel);
}

// Ids from 1000 up live in the team asset; "999" or an id that is not a number goes to the
// ordinary one.
std::string GenerateBotData::HillAsset(const std::string& hillId) {
    auto id = engine::Culture::ParseInt(hillId);
    return id && *id >= 1000 ? "Hills/team_mode_hills" : "Hills/hills";
}

void GenerateBotData::getZonesData() {
    std::string asset = HillAsset(hillId);
    float z1 = ReadFloat(asset, jumpHillSection, "zone1", 0);
    float z2 = ReadFloat(asset, jumpHillSection, "zone2", 0);
    float z3 = ReadFloat(asset, jumpHillSection, "zone3", 0);
    float z4 = ReadFloat(asset, jumpHillSection, "zone4", 0);
    z5Offset = ReadFloat(asset, jumpHillSection, "zone5", 0);
    float worldRecord = ReadFloat(asset, jumpHillSection, "worldRecord", 0);
    hillSize = static_cast<int>(ReadInt(asset, jumpHillSection, "hillSize").value_or(0));
    kPoint = static_cast<int>(ReadInt(asset, jumpHillSection, "constructionPoint").value_or(0));
    float localRecord = services().LocalRecord(hillId);
    // Zone 4 ends at top - z5Offset, so it reaches at least the hill size. With a world record of
    // 140, no local record, hill size 130 and offset 5, top is 140 and zone 4 ends at 135. The
    // last zone is open-ended so a very long player jump still finds a factor.
    float top = std::max({worldRecord, localRecord, static_cast<float>(hillSize) + z5Offset});
    zones = {{0, z1}, {z1, z2}, {z2, z3}, {z3, z4}, {z4, top - z5Offset},
             {top - z5Offset, std::numeric_limits<float>::max()}};
}

// Indices follow the zones. Zone 0 has the range 0 to 0, so its bots get no style points.
void GenerateBotData::getJudgesData() {
    judges = {JudgesInfo(0, 0)};
    for (int i = 1; i <= 5; ++i) {
        std::string section = "zone_" + std::to_string(i);
        judges.emplace_back(ReadFloat(judgesAsset, section, "min", 0), ReadFloat(judgesAsset, section, "max", 0));
    }
    judges.emplace_back(0, 0);
}

// A level without a section keeps the default factors and leaves the player's step alone.
void GenerateBotData::getDifficultyLevel(bool nextDifficultyLevel) {
    CompetitionPlayer player = services().Player();
    int d = player.difficultyLevel;
    std::string level = "level_" + std::to_string(player.characterLevel);
    if (!services().HasIniSection(difficultyAsset, level)) return;
    if (services().FindIniValue(difficultyAsset, level, "global"))
        difficultLevelInfo.global = ReadFloat(difficultyAsset, level, "global", 1);
    if (auto profile = ReadInt(difficultyAsset, level, "difficulty_" + std::to_string(d))) {
        Debug::Log("DifficultyLevel: " + std::to_string(*profile) + " id=" + std::to_string(d));
        const char* name = ProfileName(*profile);
        for (int i = 1; i <= 5; ++i)
            difficultLevelInfo.zones[i] =
                name ? ReadFloat(difficultyAsset, name, "zone_" + std::to_string(i), 1) : 1.0f;
    }
    // Moves on only after the factors of the current step were read. From step 2 the player goes
    // to 3 if "difficulty_3" exists, otherwise back to 0.
    if (nextDifficultyLevel) {
        bool hasNext = services().FindIniValue(difficultyAsset, level, "difficulty_" + std::to_string(d + 1)).has_value();
        services().SetDifficultyLevel(hasNext ? d + 1 : 0);
        services().SavePlayer();
    }
}

// Ids run down from -1, starting with the farthest zone, so they never meet the humans' ids and
// the same number means the same zone on each hill while botsPerZone is unchanged.
std::vector<std::shared_ptr<BotScore>> GenerateBotData::generateNewBotsData() {
    std::vector<std::shared_ptr<BotScore>> bots;
    int id = -1;
    for (int zone = 5; zone >= 0; --zone) {
        for (int n = 0; n < botsPerZone[zone]; ++n) {
            std::string name = getNextName();
            std::string avatar = FindBotSkinDifferentFromPlayerSkin();
            auto bot = std::make_shared<BotScore>(id--, name, avatar, zones[zone], judges[zone]);
            int skin = std::max(0, SkinIdOf(avatar));
            bot->skisID = bot->helmetID = bot->suitID = skin;
            // "_female" does not match, because the character before its "male" is an "e", not an
            // underscore.
            bot->gender = avatar.ends_with("_male") ? GENDER::MALE : GENDER::FEMALE;
            bots.push_back(bot);
        }
    }
    return bots;
}

float GenerateBotData::getJumpPoints(float botJumpLength) const {
    return CalculateKPoints::getKPoints(hillSize, kPoint, botJumpLength);
}

// Sums three notes in half points, each held within 0 to 20: a draw of 17.3 doubles to 34.6,
// rounds to 35 and counts as 17.5.
float GenerateBotData::getJudgesPoints(const BotScore& bot) const {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        double note = engine::Random::Range(bot.judges.min, bot.judges.max);
        note = engine::Mathf::RoundAwayFromZero(note * 2.0) / 2.0;
        sum += static_cast<float>(std::clamp(note, 0.0, 20.0));
    }
    return sum;
}

// Each zone includes its start but not its end, so a length exactly on a boundary belongs to the
// next one. Where zones overlap, the lower index wins.
int GenerateBotData::ZoneOf(float length) const {
    for (size_t i = 0; i < zones.size(); ++i)
        if (zones[i].start <= length && length < zones[i].end) return static_cast<int>(i);
    return -1;
}

// A drawn length of 120 with a zone factor of 0.95 and an overall factor of 1.02 becomes 116.28.
float GenerateBotData::modifyPoints(float orginal_points, float playerJumpLength) const {
    int zone = ZoneOf(playerJumpLength);
    // A length in no zone (bounds that do not rise) is not scaled by zone.
    float factor = zone >= 0 ? difficultLevelInfo.zones[zone] : 1.0f;
    return orginal_points * factor * difficultLevelInfo.global;
}

float GenerateBotData::FinishScore(float notes, float length) const {
    float score = static_cast<float>(engine::Mathf::RoundHalfEven(notes + getJumpPoints(length), 1));
    return score > 0 ? score : 0;
}

// The second series adds to the first, so a repeated call in that round would count twice;
// generateJumpForBots prevents this with its round mark. Earlier rounds overwrite the score.
void GenerateBotData::StoreJump(BotScore& bot, float distance, float score, RoundType roundType) {
    if (roundType == RoundType::SERIES2) {
        bot.dist2 = distance;
        bot.score += score;
    } else if (roundType == RoundType::ELIMINATIONS || roundType == RoundType::SERIES1) {
        bot.dist1 = distance;
        bot.score = score;
    }
}

void GenerateBotData::getNextScoreForBot(BotScore& bot, float playerJumpLength, RoundType roundType) {
    float length = engine::Random::Range(bot.zone.start, bot.zone.end);
    float notes = getJudgesPoints(bot);
    // The scaled length is the drawn one times the player's zone factor and the overall factor;
    // dividing by the bot's own points on the way would fail for a jump worth 0 points.
    float scaled = modifyPoints(length, playerJumpLength);
    // Strong downscaling could leave an implausibly short jump, so anything up to 30 becomes 30
    // plus a random whole number. The points below use this length before it is rounded to one
    // decimal.
    if (scaled <= 30) scaled = 30 + static_cast<float>(engine::Random::Range(0, 20));
    float distance = static_cast<float>(engine::Mathf::RoundHalfEven(scaled, 1));
    StoreJump(bot, distance, FinishScore(notes, scaled), roundType);
}

// The human's jump and the difficulty factors play no part here, and there is no lower limit of
// 30.
void GenerateBotData::getNextScoreForBotTournament(BotScore& bot, RoundType roundType) {
    float length = engine::Random::Range(bot.zone.start, bot.zone.end);
    float notes = getJudgesPoints(bot);
    float distance = static_cast<float>(engine::Mathf::RoundHalfEven(length, 1));
    StoreJump(bot, distance, FinishScore(notes, length), roundType);
}

std::string GenerateBotData::getNextName() {
    if (names.empty()) {
        Debug::LogError("The bots' name list is empty");
        return "Jumper " + std::to_string(++nextNameId);
    }
    std::string name = names[nextNameId % names.size()];
    nextNameId = static_cast<int>((nextNameId + 1) % names.size());
    return name;
}

std::string GenerateBotData::getNextAvatar() {
    if (avatars.empty()) {
        Debug::LogError("The bots' look list is empty");
        return "shop_helmet_1_male";
    }
    std::string avatar = avatars[nextAvatarId % avatars.size()];
    nextAvatarId = static_cast<int>((nextAvatarId + 1) % avatars.size());
    return avatar;
}

// Each try moves the shared look cursor, so rejected looks are passed over for this bot. An empty
// list skips the loop and gets the fallback look from getNextAvatar.
std::string GenerateBotData::FindBotSkinDifferentFromPlayerSkin() {
    CompetitionPlayer player = services().Player();
    for (size_t tried = 0; tried < avatars.size(); ++tried) {
        std::string avatar = getNextAvatar();
        int skin = SkinIdOf(avatar);
        if (skin != player.head && skin != player.torso && skin != player.foot) return avatar;
    }
    // One pass found none: a bot may look like the player rather than the search never ending.
    if (!avatars.empty() && !warnedSameLook_) Debug::LogWarning("No bot look differs from the player's skins");
    warnedSameLook_ = true;
    return getNextAvatar();
}

// Stretches zone 4 after a new local record and never shrinks it: with an end of 135, offset 5 and
// a record of 145 it becomes 140. The last zone still starts at 135, but ZoneOf finds zone 4
// first, so a length of 138 counts there.
void GenerateBotData::UpdateLastZone() {
    zones[4].end = std::max(zones[4].end, services().LocalRecord(hillId) - z5Offset);
}
