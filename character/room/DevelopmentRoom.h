// The scene "PlayerDevelopmentRoom" and the templates of its panels, bars, points and price buttons.
#pragma once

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

}  // namespace DevelopmentRoom
