/*
 * Offers each scene change to the curtain hook first; an unset or refusing hook means a direct
 * load.
 */
#include "jump/room/GameRoomServices.h"

#include "engine/scene/Engine.h"

void GameRoomServices::ChangeScene(const std::string& scene) {
    auto& hooks = Get();
    if (hooks.changeSceneThroughCurtain && hooks.changeSceneThroughCurtain(scene)) return;
    engine::SceneManager::LoadScene(scene);
}
