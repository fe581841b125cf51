// What the result screens need of the later subsystems and of the jump scene (chests, the rate-the-game
// count, analytics, the record-beaten scene, friends' records, the scene-change curtain, the next jump),
// behind one replaceable object. Its defaults are the least that keeps a competition going: no chest
// slot, no record scene, and the scene's curtain.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/save/LootBoxesInInventory.h"
#include "core/save/RecordNew.h"
#include "core/server/NetworkAvatar.h"

namespace engine {
class GameObject;
}

// A friend's best record on a hill.
struct ModesFriendRecord {
    float distance = 0;
    std::string facebook_id;
    NetworkAvatar profile;  // the holder's look, for the record-beaten scene
};

class ModesServices {
public:
    virtual ~ModesServices() = default;

    static ModesServices& Current();
    // Replaces the binding (the game at start, tests per case); null restores the default.
    static void Install(std::shared_ptr<ModesServices> services);

    // Chests and the count of completed games.
    virtual bool AddLootBoxToInventory(LootBoxType /*type*/) { return false; }
    virtual void WhatNext() {}
    // Grants one prize item (no drop chance); skinId comes back with the skin drawn, if any. None: the
    // type cannot be granted.
    virtual std::optional<bool> AddPrizeToPlayer(ItemType /*type*/, int /*value*/, int /*alternativePrize*/,
                                                 std::optional<int>& /*skinId*/) {
        return std::nullopt;
    }
    // The analytics of the last career levels.
    virtual void OnLevelFinished(int /*levelId*/) {}

    // The friends' record of a hill, and the social-network log-in (none: no such controller in the scene).
    virtual std::optional<ModesFriendRecord> GetFriendHillRecord(int /*hillId*/) { return std::nullopt; }
    virtual std::optional<bool> IsFacebookUserLoggedIn() { return std::nullopt; }
    virtual std::string FacebookId() { return ""; }

    // The record-beaten scene of the jump scene; false when the scene has none. `onContinue` runs when
    // the player leaves it.
    virtual bool ShowWorldRecordScene(int /*hillId*/, float /*distance*/, const RecordNew& /*record*/,
                                      std::function<void()> /*onContinue*/) {
        return false;
    }
    virtual bool ShowFriendRecordScene(int /*hillId*/, float /*distance*/, const ModesFriendRecord& /*record*/,
                                       std::function<void()> /*onContinue*/) {
        return false;
    }

    // The scene-change curtain to a scene (a plain load when the scene has none).
    virtual void StartLoadingCanvasAnimation(const std::string& scene);
    // The end screen forgets the finished friends room through its own object.
    virtual void ForgetFinishedFriendsRoom(engine::GameObject& /*screen*/) {}
    // The jump scene's next jump in the same scene.
    virtual void ResetGamePlay() {}
};
