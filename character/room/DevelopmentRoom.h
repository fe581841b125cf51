// The scene "PlayerDevelopmentRoom" and the templates of its panels, bars, points and price buttons.
#pragma once

namespace DevelopmentRoom {

inline constexpr const char* kSceneName = "PlayerDevelopmentRoom";
inline constexpr const char* kPriceAsset = "PlayerDevelopement/Prices";

// Per engine: the scene and every template it makes.
void Register();

}  // namespace DevelopmentRoom
