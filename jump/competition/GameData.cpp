/*
 * Fills the bots' name and look lists from packaged JSON when the service wakes; a missing file is
 * logged and leaves a default-constructed list instead.
 */
#include "jump/competition/GameData.h"

#include "engine/runtime/Log.h"
#include "engine/io/Resources.h"

namespace {
StringsContainer LoadList(const char* path) {
    auto text = engine::Resources::LoadText(path);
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
