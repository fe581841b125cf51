#include "online/rivalry/RivalryPreview.h"

#include "core/save/UserPreferences.h"
#include "core/state/LastActiveMenu.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "menu/MainMenuScene.h"

namespace {
engine::Setting<int>& levelSetting() {
    static engine::Setting<int> s("rivalryPreview.level", 6, [](const int& v) { return v >= 1; });
    return s;
}
// Declared at start-up, so values from the command line meet their validators at once.
[[maybe_unused]] const bool declaredAtStart = (levelSetting(), true);
}  // namespace

void RivalryPreview::Register() {
    engine::Engine::RegisterScene(kSceneName, [] {
        const auto& level = levelSetting();
        UserPreferences* holder = UserPreferences::FindHolder();
        if (!holder) holder = engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
        // Shown only, never saved: the preview must not change the player's record.
        holder->playerData.jumperData.characterLevel = static_cast<int>(level.Get());
        LastActiveMenu::Set(LastActiveMenu::Menu::FriendsRivalry);
        MainMenuScene::Build();
    });
}
