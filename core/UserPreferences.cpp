/*
 * Holds the player's record for the whole run and moves it to and from storage. Awake settles on
 * one holder that outlives scene changes; Start fills the record with new-player values, lets the
 * current save or a converted old one replace them, then repairs the team, language and VIP set.
 * Save stamps and encrypts the record for the local file, and also posts a server copy when
 * forced, or when the player is logged in and the delay has run out.
 */
#include "core/UserPreferences.h"

#include <ctime>

#include "core/GameLanguage.h"
#include "core/Globals.h"
#include "core/HttpNetworkManager.h"
#include "core/SaveFiles.h"
#include "core/SaveKeys.h"
#include "core/SkinSetCatalog.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {
using ::from_json;
using ::to_json;

// The old save's hill record and owned-skin entry, as far as the conversion reads them.
struct OldRecord {
    std::string hillId;
    // With INT_MAX, a record without a place loses to any real place when entries are merged.
    int bestRankingPosition = INT_MAX;
    bool unlockedNextLevel = false;

    template <class Self, class V>
    static void Visit(Self& r, V&& f) {
        f("hillId", r.hillId);
        f("bestRankingPosition", r.bestRankingPosition);
        f("unlockedNextLevel", r.unlockedNextLevel);
    }
};

struct SkinPurchaseData {
    int skinId = 0;
    bool torso = false;
    bool helmet = false;
    bool foot = false;

    template <class Self, class V>
    static void Visit(Self& r, V&& f) {
        f("skinId", r.skinId);
        f("torso", r.torso);
        f("helmet", r.helmet);
        f("foot", r.foot);
    }
};

// Reads a list two levels down in the tree. The result is empty when either key is missing or the
// list does not decode, because ReadField fills a copy and takes it over only on success.
template <class T>
std::vector<T> ListAt(const Json& tree, const char* outer, const char* inner) {
    std::vector<T> list;
    auto it = tree.find(outer);
    if (it != tree.end() && it->is_object()) JsonDecoder::ReadField(*it, inner, list);
    return list;
}

std::string LocalNowText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The format gives 19 characters for a four-digit year, plus the closing zero.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}
}  // namespace

// The named scene object is asked first and the static reference is the fallback. The result can
// be null, so callers have to check it.
UserPreferences* UserPreferences::FindHolder() {
    if (engine::GameObject* utilities = engine::GameObject::Find(kObjectName))
        if (auto* holder = utilities->GetComponent<UserPreferences>()) return holder;
    return userPreferences.get();
}

void UserPreferences::Awake() {
    // The first holder wins: a later one destroys its own object and leaves the loaded record
    // alone.
    if (userPreferences && userPreferences.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    userPreferences = this;
    playerData.language = GameLanguage::GetSystemLanguageForDevice();
}

void UserPreferences::Start() {
    // Keeps a duplicate from loading, converting or saving anything.
    if (userPreferences.get() != this) return;
    // This comes before loading because an unreadable save, or no save at all, leaves these values
    // as the record in use.
    ApplyNewPlayerDefaults();
    if (SaveFiles::Exists(kFileName))
        Load();
    else
        ConvertOldSave();
    if (playerData.teamData.teamMembers.empty()) {
        playerData.teamData = CompetitionTeamData{};
        playerData.teamData.InitializeDefaultTeamData();
    }
    playerData.teamData.NormalizeMembers();
    // Set again because a loaded record brings the language number it was saved with, which would
    // hide a change of the device's language.
    playerData.language = GameLanguage::GetSystemLanguageForDevice();
    GrantVipStatus();
}

void UserPreferences::ApplyNewPlayerDefaults() {
    Globals* globals = Globals::instance();
    playerData.money = globals ? globals->startMoney : 1000;
    playerData.jumperData.head = 1;
    playerData.jumperData.torso = 1;
    playerData.jumperData.foot = 1;
    playerData.purchaseItemsData.BuyItem(1, SkinParts::HELMET);
    playerData.purchaseItemsData.BuyItem(1, SkinParts::TORSO);
    playerData.purchaseItemsData.BuyItem(1, SkinParts::FOOT);
    playerData.levelsUnlocked = 1;
    playerData.animateNewLevelUnlock = true;
    playerData.isNewValidateMethodRequired = true;
    playerData.language = GameLanguage::GetSystemLanguageForDevice();
    playerData.teamData.InitializeDefaultTeamData();
}

void UserPreferences::Load() {
    std::optional<std::string> text = SaveFiles::Read(kFileName);
    std::optional<Json> tree;
    if (text) tree = JsonDecoder::Parse(SaveFiles::Decrypt(*text, SaveKeys::UserPreferences()));
    if (!tree || !tree->is_object()) {
        // Keep what the player had for a later look; this run starts from the new-player record.
        engine::Debug::LogError(std::string("UserPreferences: the save ") + kFileName + " cannot be read");
        // If the unreadable file cannot be moved, local writes stay blocked so that Save does not
        // overwrite it.
        if (SaveFiles::MoveAside(kFileName, "cannot be decrypted or parsed").empty()) localWriteBlocked_ = true;
        return;
    }
    // Decoded into a separate record so that new-player values do not mix in: a save without money
    // gives 0, not the starting sum.
    PlayerDataNew loaded;
    from_json(*tree, loaded);
    playerData = std::move(loaded);
}

PlayerDataNew UserPreferences::ConvertOldPlayerData(const Json& old) {
    PlayerDataNew converted;
    // Fields whose names and types match carry over directly. The check is needed because
    // from_json throws on anything but an object.
    if (old.is_object()) from_json(old, converted);
    for (const OldRecord& r : ListAt<OldRecord>(old, "recordsManager", "records"))
        converted.unlockedLevels.AddLevel({r.hillId, r.bestRankingPosition, r.unlockedNextLevel});
    // Level 99 keeps its experience, while level 100 and above start again from 0.
    if (converted.jumperData.characterLevel >= 100) converted.jumperData.currentExp = 0;
    UserItemsNew& items = converted.purchaseItemsData;
    // One old entry covers up to three parts: skin 7 with foot and torso set becomes two BuyItem
    // calls.
    for (const SkinPurchaseData& s : ListAt<SkinPurchaseData>(old, "purchaseItemsData", "purchaseSkinsData")) {
        if (s.foot) items.BuyItem(s.skinId, SkinParts::FOOT);
        if (s.helmet) items.BuyItem(s.skinId, SkinParts::HELMET);
        if (s.torso) items.BuyItem(s.skinId, SkinParts::TORSO);
    }
    return converted;
}

void UserPreferences::ConvertOldSave() {
    if (SaveFiles::Exists(kOldFileName)) {
        if (std::optional<Json> old = SaveFiles::LoadOldPlayerData(kOldFileName)) {
            playerData = ConvertOldPlayerData(*old);
            // Written before the old file is deleted, so a stop between the two steps still leaves
            // a save. False means no server copy is forced.
            Save(false);
            SaveFiles::Delete(kOldFileName);
        } else {
            engine::Debug::LogError(std::string("UserPreferences: the old save ") + kOldFileName + " cannot be read");
            SaveFiles::MoveAside(kOldFileName, "not an old save record");
        }
    }
    // The hill records already sent belong to the old player data: they go in every case.
    SaveFiles::Delete("/RecordsData.dat");
}

void UserPreferences::Save(bool forceRemoteSave) {
    // Stamped first, so the local file and the server copy carry the same time.
    playerData.saveDate = LocalNowText();
    if (localWriteBlocked_)
        engine::Debug::LogError("UserPreferences: not saving over an unreadable save that could not be moved aside");
    else
        SaveFiles::Write(kFileName, SaveFiles::Encrypt(JsonDecoder::ToJson(playerData), SaveKeys::UserPreferences()));

    Globals* globals = Globals::instance();
    bool loggedIn = globals && globals->ServerLoggedIn();
    double now = engine::Time::time();
    // A forced save skips both the login and the delay check, and either kind restarts the delay.
    // With a delay of 60, a post at 100 holds back unforced ones until the time is past 160.
    if (forceRemoteSave || (loggedIn && now > nextRemoteSaveTime)) {
        PostServerCopy();
        nextRemoteSaveTime = now + remotePreferencesSaveDelay;
    }
}

void UserPreferences::PostServerCopy() {
    Globals* globals = Globals::instance();
    Json body = Json::object();
    body["user_id"] = playerData.userId;
    body["ios"] = globals && globals->ios;
    // Encrypted under a different key function from the local file, so the two texts are not
    // interchangeable.
    body["preferences"] = SaveFiles::Encrypt(JsonDecoder::ToJson(playerData), SaveKeys::ServerCopy());
    if (HttpNetworkManager* client = HttpNetworkManager::instance())
        client->HttpRequest({nullptr, HttpRequestType::SaveUserPreferences, body.dump()});
}

// Joins sixteen numbers in fixed order: worn skins, equipment levels, then skill levels. A default
// jumper gives 1,1,1 followed by thirteen zeros. Readers can tell the values apart only by
// position, so the order must stay.
std::string UserPreferences::GetStringOfPlayerSkinsAndSkills() const {
    const JumperData& j = playerData.jumperData;
    std::string text;
    for (int v : {j.head, j.torso, j.foot, j.trail, j.skiesLevel, j.goggleLevel, j.helmetLevel, j.glovesLevel,
                  j.skiSuitLevel, j.bootsLevel, j.jumpLevel, j.flightLevel, j.landingLevel, j.styleLevel,
                  j.luckyWindLevel, j.negotiationsLevel}) {
        if (!text.empty()) text += ",";
        text += std::to_string(v);
    }
    return text;
}

// Runs at each start, after loading, so existing saves get the set too. The ownership check avoids
// buying it twice, and without a catalogue or a VIP set nothing happens.
void UserPreferences::GrantVipStatus() {
    ISkinSetCatalog* catalog = ISkinSetCatalog::Current();
    std::optional<SkinSetIds> lord = catalog ? catalog->VipSet() : std::nullopt;
    if (lord && !playerData.purchaseItemsData.IsSkinSetPurchased(lord->id)) playerData.purchaseItemsData.BuySet(lord->id);
}
