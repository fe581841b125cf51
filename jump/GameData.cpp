/*
 * Fills two string lists, names and avatars, from text assets; a missing asset is logged and
 * leaves its list empty, so loading carries on.
 */
#include "jump/GameData.h"

#include "engine/runtime/Log.h"
#include "jump/JumpAssets.h"

namespace {
StringsContainer LoadList(const char* path) {
    auto text = JumpAssets::LoadText(path);
    if (!text) {
        engine::Debug::LogError(std::string("Missing string list ") + path);
        return {};
    }
    return StringsContainer::FromJson(*text, path);
}
}  // namespace

void GameData::Awake() { Load(); }

void GameData::Load() {
    AINames = LoadList(namesAsset);
    AIAvatars = LoadList(avatarsAsset);
}
