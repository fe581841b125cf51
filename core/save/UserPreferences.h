// The holder of the player's save record: reads it (or converts the old save) at start, and writes
// it locally at every save and to the game server at most every 30 s of game time while logged in.
#pragma once
#include <string>

#include "core/server/JsonDecoder.h"
#include "core/save/PlayerDataNew.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class UserPreferences : public engine::Component {
public:
    static constexpr const char* kFileName = "/userPreferencesNew.dat";
    static constexpr const char* kOldFileName = "/userPreferences.dat";
    static constexpr const char* kObjectName = "Utilities";
    static constexpr double remotePreferencesSaveDelay = 30;

    // The one holder of the run.
    static inline engine::Ref<UserPreferences> userPreferences;
    // The holder on the "Utilities" object, else the known one; none before the launch scene.
    static UserPreferences* FindHolder();

    void Awake() override;
    void Start() override;
    // Reads the save (or makes the new player's record) once; the app calls it before the first
    // scene, as a scene may save while being built.
    void EnsureLoaded();

    // Writes the local file at once; posts the server copy when forced, or while logged in once
    // the gap since the last post has passed.
    void Save(bool forceRemoteSave);
    std::string GetStringOfPlayerSkinsAndSkills() const;
    // The VIP set and its parts belong to every player.
    void GrantVipStatus();

    // A record in the form of older versions (as a JSON tree) turned into the current record.
    static PlayerDataNew ConvertOldPlayerData(const Json& old);
    // Merges the hill progress and skins of an older version's record into the current one;
    // unless told otherwise, false (nothing changed) when it holds no old hill records: no old record.
    static bool MergeOldRecordInto(const Json& old, PlayerDataNew& current, bool onlyWithHillRecords = true);

    PlayerDataNew playerData;
    double nextRemoteSaveTime = -2147483648.0;

private:
    void ApplyNewPlayerDefaults();
    void Load();
    void ConvertOldSave();
    void PostServerCopy();
    // Set when an unreadable save could not be moved aside: it must not be overwritten.
    bool localWriteBlocked_ = false;
    bool loaded_ = false;
};
