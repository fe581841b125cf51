// The scene "PlayerDevelopmentRoom" and the templates of its panels, bars, points and price buttons.
#pragma once
#include <string>

#include "engine/runtime/Math.h"

namespace engine {
class GameObject;
}

namespace DevelopmentRoom {

inline constexpr const char* kSceneName = "PlayerDevelopmentRoom";
inline constexpr const char* kPriceAsset = "PlayerDevelopement/Prices";

// Per engine: the scene and every template it makes.
void Register();
// Makes a dressed jumper skeleton a preview: its cheer on purchases, its trail, the trail's anchor
// and the wind that blows the trail out behind it.
void AddPreview(engine::GameObject& jumper);
// What a room scene starts with: the loaded save, the globals, the loading canvas, the items' data.
void AddSceneBasics();
// The room's camera, floor and wall, and the round stage centred on the given world point.
void BuildBackdrop(engine::Vector3 stage);
// A sprite standing in the world (the stage's pieces and discs).
engine::GameObject* StageSprite(const std::string& name, const std::string& picture, engine::Vector3 at,
                                engine::Vector3 scale, engine::Color color, int order);

}  // namespace DevelopmentRoom
