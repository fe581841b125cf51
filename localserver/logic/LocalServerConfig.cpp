/*
 * Builds the server's settings from a data folder, reading the signature constants and copy key
 * first, then the hills, then the rank thresholds and last the bot names. The first of the three
 * ini files that fails ends the work with no configuration and a reason in `error`; the names file
 * may be missing. MakeFast only overwrites timing fields, so it belongs after FromDataDir, which
 * starts from the defaults.
 */
#include "localserver/logic/LocalServerConfig.h"

#include "engine/io/FileSystem.h"
#include "engine/io/IniFile.h"
#include "engine/io/Json.h"

namespace localserver {

void LocalServerConfig::MakeFast() {
    // Short pauses, but windows that hold a whole jump on the largest hill: up to 7 s on the bench,
    // about 25 s from the bench to the end of the ride-out, and the scene's loading. A room's window
    // ends anyway once every player has jumped.
    fillAfter = 5;
    jumpWindow = 45;
    timeBetweenRounds = 5;
    timeBetweenSeries = 10;
    // A tournament series also holds the way in: the lobby's poll, its summary and the room scene.
    tournamentPeriod = 480;
    // With the default two hills, sign-up and four series take 40 + 4 * 90 = 400 s, which fits the
    // 480 s period. Raising a length or the number of hills needs this sum checked again.
    tournamentSignUp = 40;
    tournamentSeries = 90;
    friendsTurn = 60;
}

namespace {
// Gives one result for a file that cannot be read and for one that does not parse. `error` is left
// as it was on success.
std::optional<engine::IniFile> ReadIni(const std::string& path, std::string& error) {
    std::optional<std::string> text = engine::FileSystem::Read(path);
    std::optional<engine::IniFile> ini = text ? engine::IniFile::TryParse(*text) : std::nullopt;
    if (!ini) error = path + " cannot be read";
    return ini;
}
}  // namespace

std::optional<LocalServerConfig> LocalServerConfig::FromDataDir(const std::string& dataDir,
                                                                std::string& error) {
    LocalServerConfig config;
    auto settings = ReadIni(dataDir + "/settings.ini", error);
    if (!settings) return std::nullopt;
    config.prefixConstant = settings->GetString("server", "signaturePrefix");
    config.suffixConstant = settings->GetString("server", "signatureSuffix");
    config.moveConstant = settings->GetString("server", "signatureMove");
    config.copyKey = settings->GetString("keys", "serverCopy");
    if (config.prefixConstant.empty() || config.suffixConstant.empty() || config.moveConstant.empty() ||
        config.copyKey.size() != 8) {
        error = dataDir + "/settings.ini lacks the signature constants or the server copy key";
        return std::nullopt;
    }

    auto hills = ReadIni(dataDir + "/Hills/hills.ini", error);
    if (!hills) return std::nullopt;
    const std::string prefix = "skocznia_";
    for (const std::string& section : hills->Sections()) {
        // rfind from position 0 is a starts-with test, so other sections are passed over.
        // "skocznia_12" gives id 12; a suffix that stoi cannot read skips the section instead of
        // failing the load.
        if (section.rfind(prefix, 0) != 0) continue;
        ServerHill hill;
        try {
            hill.id = std::stoi(section.substr(prefix.size()));
        } catch (const std::exception&) {
            continue;
        }
        hill.constructionPoint = hills->GetFloat(section, "constructionPoint");
        hill.hillSize = hills->GetFloat(section, "hillSize");
        if (hill.constructionPoint > 0 && hill.hillSize >= hill.constructionPoint)
            config.hills.push_back(hill);
    }
    // At least one hill is required here because BotJump takes the front of this list without a
    // check.
    if (config.hills.empty()) {
        error = dataDir + "/Hills/hills.ini holds no career hill";
        return std::nullopt;
    }

    auto ranks = ReadIni(dataDir + "/RankedData.ini", error);
    if (!ranks) return std::nullopt;
    // Keys count up from 0 and the first missing, non-positive or non-rising value ends the list,
    // so the thresholds are strictly ascending: 100, 250, 250, 400 keeps 100 and 250.
    for (int i = 0;; ++i) {
        int value = ranks->GetInt("RankRanges", std::to_string(i), 0);
        if (value <= 0 || (!config.rankRanges.empty() && value <= config.rankRanges.back())) break;
        config.rankRanges.push_back(value);
    }

    if (auto names = engine::FileSystem::Read(dataDir + "/GameData/AINames.json")) {
        if (auto tree = engine::Json::Parse(*names)) {
            if (const auto* texts = engine::Json::Member(*tree, "texts"); texts && texts->is_array())
                for (const auto& name : *texts)
                    if (name.is_string()) config.botNames.push_back(name.get<std::string>());
        }
    }
    if (config.botNames.empty()) config.botNames = {"Bot Alpha", "Bot Beta", "Bot Gamma", "Bot Delta"};
    error.clear();
    return config;
}

}  // namespace localserver
