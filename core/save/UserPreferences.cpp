/*
 * Holds the player's record for the run and moves it between memory, the encrypted local file and
 * the game server. EnsureLoaded fills in new-player defaults, replaces them with the saved or
 * converted record, then repairs the team and adds the VIP set. Save refuses to work before that
 * step, writes the local file when the record changed and passes a copy to PostServerCopy when it
 * is due. Old saves are turned from a binary object graph into a JSON tree, from which the fields
 * are read by name.
 */
#include "core/save/UserPreferences.h"

#include <ctime>

#include "core/texts/GameLanguage.h"
#include "core/state/Globals.h"
#include "core/server/HttpNetworkManager.h"
#include "core/server/NetworkSaveUserPreferences.h"
#include "core/save/DES.h"
#include "core/save/SaveKeys.h"
#include "core/save/SkinSetCatalog.h"
#include "engine/io/BinnaryFile.h"
#include "engine/io/DataFolder.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {
// The old save's hill record and owned-skin entry, as far as the conversion reads them.
struct OldRecord {
    std::string hillId;
    // The worst possible place, so an entry that lacks one never beats a known place when merged.
    int bestRankingPosition = INT_MAX;
    bool unlockedNextLevel = false;
};
ENGINE_JSON_RECORD(OldRecord, hillId, bestRankingPosition, unlockedNextLevel)

struct SkinPurchaseData {
    int skinId = 0;
    bool torso = false;
    bool helmet = false;
    bool foot = false;
};
ENGINE_JSON_RECORD(SkinPurchaseData, skinId, torso, helmet, foot)

struct OldRecordsManager {
    std::vector<OldRecord> records;
};
ENGINE_JSON_RECORD(OldRecordsManager, records)

struct OldUserItems {
    std::vector<SkinPurchaseData> purchaseSkinsData;
};
ENGINE_JSON_RECORD(OldUserItems, purchaseSkinsData)

// The nested parts of an old record that the current record has no field for.
struct OldPlayerDataExtras {
    // The member names here must stay those of the old record, since TreeOf uses them as keys and
    // the JSON reader looks them up by name.
    OldRecordsManager recordsManager;
    OldUserItems purchaseItemsData;
};
ENGINE_JSON_RECORD(OldPlayerDataExtras, recordsManager, purchaseItemsData)

// An object graph of the binary format as a JSON tree: objects by member name, generic lists as
// arrays, boxed enumerations as their number. Shared objects may form cycles, hence the depth bound.
Json TreeOf(const engine::nrbf::Value& v, int depth = 0) {
    using engine::nrbf::Primitive;
    using Kind = engine::nrbf::Value::Kind;
    // An object that refers back to itself ends in null after 32 nested steps instead of recursing
    // without end.
    if (depth > 32) return nullptr;
    switch (v.kind) {
        case Kind::Null: return nullptr;
        case Kind::String: return v.text;
        case Kind::Primitive:
            if (v.primitive == Primitive::Boolean) return v.integer != 0;
            if (v.primitive == Primitive::Single || v.primitive == Primitive::Double) return v.real;
            return v.integer;
        case Kind::Array:
        case Kind::Object: break;
    }
    size_t size = 0;
    // Comes before the test for objects, as a generic list is itself stored as an object and would
    // otherwise become a tree of its internal members.
    if (const auto* items = engine::nrbf::detail::ListItems(v, size)) {
        Json list = Json::array();
        for (size_t i = 0; i < size; ++i) list.push_back(TreeOf((*items)[i], depth + 1));
        return list;
    }
    if (v.kind != Kind::Object) return nullptr;
    const engine::nrbf::Object& o = *v.object;
    // A boxed enumeration is an object with this single member; unwrapping it lets the number be
    // read straight into an int field.
    if (o.names.size() == 1 && o.names[0] == "value__") return TreeOf(o.values[0], depth + 1);
    Json object = Json::object();
    // Stops at the shorter of names and values. For a name without '+', rfind gives npos, and npos
    // + 1 wraps to 0, so the whole name is kept.
    for (size_t i = 0; i < o.names.size() && i < o.values.size(); ++i) {
        // A member inherited from a base class may carry its class: "Base+name".
        std::string name = o.names[i].substr(o.names[i].rfind('+') + 1);
        object[name] = TreeOf(o.values[i], depth + 1);
    }
    return object;
}

std::string LocalNowText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}
}  // namespace

// The component on the scene object wins over the registered holder; callers must expect null.
UserPreferences* UserPreferences::FindHolder() {
    if (engine::GameObject* utilities = engine::GameObject::Find(kObjectName))
        if (auto* holder = utilities->GetComponent<UserPreferences>()) return holder;
    return userPreferences.get();
}

// A second holder, as when its scene is loaded again, removes its own object and leaves the
// registered one and its record untouched. The first survives scene changes.
void UserPreferences::Awake() {
    if (userPreferences && userPreferences.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    userPreferences = this;
    playerData.language = GameLanguage::GetSystemLanguageForDevice();
}

void UserPreferences::Start() { EnsureLoaded(); }

// Runs once, for the registered holder only; the later call from Start then does nothing.
void UserPreferences::EnsureLoaded() {
    if (loaded_ || userPreferences.get() != this) return;
    // Set before the work, because ConvertOldSave calls Save, which refuses while this is false.
    loaded_ = true;
    // Comes before reading, so that a missing or unreadable save leaves a complete new-player
    // record.
    ApplyNewPlayerDefaults();
    // The old save is looked at only when no current file exists, so it can't replace newer
    // progress.
    if (engine::DataFolder::Exists(kFileName))
        Load();
    else
        ConvertOldSave();
    if (playerData.teamData.teamMembers.empty()) {
        playerData.teamData = CompetitionTeamData{};
        playerData.teamData.InitializeDefaultTeamData();
    }
    playerData.teamData.NormalizeMembers();
    playerData.teamData.EnsureCatalogueFlag();
    // The device's language replaces the one just read from the save.
    playerData.language = GameLanguage::GetSystemLanguageForDevice();
    GrantVipStatus();
}

// A record that is loaded or converted replaces all of this as a whole, so a default added here
// reaches new players only. The worn parts are set to 1 and the same three parts are added to the
// owned ones, so the jumper wears nothing unowned.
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
    PlayerDataNew loaded;
    // Accepts a text only if it decrypts, parses and fits the record. The target is cleared on
    // each try, so that fields from a damaged file don't mix with those of the previous one.
    auto readable = [&loaded](const std::string& text) {
        std::string json = DES::DecryptFromBase64(text, SaveKeys::UserPreferences());
        std::optional<Json> tree = json.empty() ? std::nullopt : engine::Json::Parse(json);
        loaded = PlayerDataNew{};
        return tree && engine::Json::FromTree(*tree, loaded);
    };
    // A damaged record gives way to the one saved before it; the damaged one is kept for a later look.
    if (!engine::DataFolder::ReadWithPrevious(kFileName, readable, "cannot be decrypted or read as the player's record")) {
        // Never overwritten: when it could not be moved aside, this run does not save over it.
        if (engine::DataFolder::Exists(kFileName)) localWriteBlocked_ = true;
        return;
    }
    playerData = std::move(loaded);
}

// Fields that kept their name and form are read directly; the merge adds the ones that changed.
// Passing false lets a record without hill results through, as a player may own skins without
// having finished a hill.
PlayerDataNew UserPreferences::ConvertOldPlayerData(const Json& old) {
    PlayerDataNew converted;
    engine::Json::FromTree(old, converted);
    MergeOldRecordInto(old, converted, false);
    return converted;
}

bool UserPreferences::MergeOldRecordInto(const Json& old, PlayerDataNew& current, bool onlyWithHillRecords) {
    OldPlayerDataExtras extras;
    engine::Json::FromTree(old, extras);
    // Tested before the first change, so a refusal leaves the current record as it was.
    if (onlyWithHillRecords && extras.recordsManager.records.empty()) return false;
    for (const OldRecord& r : extras.recordsManager.records)
        current.unlockedLevels.AddLevel({r.hillId, r.bestRankingPosition, r.unlockedNextLevel});
    // From level 100 on, experience left over from the old record is dropped.
    if (current.jumperData.characterLevel >= 100) current.jumperData.currentExp = 0;
    UserItemsNew& items = current.purchaseItemsData;
    // One old entry can stand for several parts: skinId 5 with foot and torso set adds 5 to both
    // lists. Ids already owned are not added again, so merging the same record twice adds no
    // duplicates.
    for (const SkinPurchaseData& s : extras.purchaseItemsData.purchaseSkinsData) {
        if (s.foot) items.BuyItem(s.skinId, SkinParts::FOOT);
        if (s.helmet) items.BuyItem(s.skinId, SkinParts::HELMET);
        if (s.torso) items.BuyItem(s.skinId, SkinParts::TORSO);
    }
    return true;
}

// The converted record is saved before the old file is deleted. If the game stops in between, both
// files exist and EnsureLoaded takes the new one at the next start.
void UserPreferences::ConvertOldSave() {
    // A file that is no binary object graph is moved aside by the reader.
    std::optional<engine::nrbf::Value> old = engine::BinnaryFile::LoadValue(kOldFileName);
    if (old && old->kind == engine::nrbf::Value::Kind::Object && old->object->className == "PlayerData") {
        playerData = ConvertOldPlayerData(TreeOf(*old));
        Save(false);
        engine::DataFolder::Delete(kOldFileName);
    } else if (old) {
        // A readable graph whose root is something other than the old player record is kept under
        // another name, not deleted.
        engine::DataFolder::MoveAside(kOldFileName, "holds no old player record");
    }
    // The list of hill records already sent goes in every case.
    if (engine::DataFolder::Exists("/RecordsData.dat")) engine::DataFolder::Delete("/RecordsData.dat");
}

void UserPreferences::Save(bool forceRemoteSave) {
    if (!loaded_) {
        // Writing now would put the new-player record over the one still unread on disk.
        engine::Debug::LogError("UserPreferences: not saving a record that was never loaded");
        return;
    }
    // Encodes the record as it is at the moment of the call. The comparison below therefore still
    // sees the former saveDate, while the write sees the new one; setting the date first would
    // make each record look changed.
    auto text = [this] { return DES::EncryptToBase64(engine::Json::Write(playerData), SaveKeys::UserPreferences()); };
    if (localWriteBlocked_) {
        playerData.saveDate = LocalNowText();
        engine::Debug::LogError("UserPreferences: not saving over an unreadable save that could not be moved aside");
    } else if (!engine::DataFolder::Holds(kFileName, text())) {
        // An unchanged record is not written again, so its date stays that of its last change.
        playerData.saveDate = LocalNowText();
        engine::DataFolder::WriteText(kFileName, text(), engine::DataFolder::Generations::KeepPrevious);
    }

    Globals* globals = Globals::instance();
    bool loggedIn = globals && globals->ServerLoggedIn();
    double now = engine::Time::time();
    // A forced post ignores both login and gap, but restarts the gap as well. After a post at 100
    // s, an unforced save at 130 s is not posted, one at 130.1 s is. The very low starting value
    // lets the first one through.
    if (forceRemoteSave || (loggedIn && now > nextRemoteSaveTime)) {
        PostServerCopy();
        nextRemoteSaveTime = now + remotePreferencesSaveDelay;
    }
}

// Sends the whole record, also when the local file was unchanged or could not be written. No
// receiver is given for the reply, so nothing here learns whether the post succeeded.
void UserPreferences::PostServerCopy() {
    Globals* globals = Globals::instance();
    NetworkSaveUserPreferences copy;
    copy.user_id = playerData.userId;
    copy.ios = globals && globals->ios;
    copy.preferences = engine::Json::Write(playerData);
    copy.CreateSecureString();  // signs the plain text, then encrypts it
    if (HttpNetworkManager* client = HttpNetworkManager::instance())
        client->HttpRequest({nullptr, HttpRequestType::SaveUserPreferences, engine::Json::Write(copy)});
}

// The position gives each number its meaning: four skins, then twelve skill levels, separated by
// commas with none at the end. A reordered or inserted value would shift the meaning of those
// after it.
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

// Without a catalogue or a VIP set nothing changes. If only some parts are missing, the purchase
// adds just those.
void UserPreferences::GrantVipStatus() {
    ISkinSetCatalog* catalog = ISkinSetCatalog::Current();
    std::optional<SkinSetIds> lord = catalog ? catalog->VipSet() : std::nullopt;
    if (lord && !playerData.purchaseItemsData.IsSkinSetPurchased(lord->id)) playerData.purchaseItemsData.BuySet(lord->id);
}
