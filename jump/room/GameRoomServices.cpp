#include "jump/room/GameRoomServices.h"

#include "engine/scene/Engine.h"

void GameRoomServices::ChangeScene(const std::string& scene) {
    if (changeSceneThroughCurtain && changeSceneThroughCurtain(scene)) return;
    engine::SceneManager::LoadScene(scene);
}
