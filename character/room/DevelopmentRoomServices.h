// What the development room needs of the later subsystems: the player's rank (ranked play) and the
// grids of the outfits hub (the skin shop). Defaults: unranked, and no grid yet.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Engine.h"

namespace engine {
class Sprite;
}
struct JumperData;

struct DevelopmentRoomServices {
    enum class Grid { Helmets, Suits, Skis, Sets, Trails };
    static constexpr int kGrids = 5;

    // Fraction of the way through the current rank (the ring clamps it).
    std::function<float()> currentRankProgress;
    std::function<std::shared_ptr<engine::Sprite>(bool small)> rankIcon;
    std::function<std::string()> currentRankName;
    // Asks the game server for the ranked points; the reply is stored by ranked play.
    std::function<void()> updateRankPoints;
    // Opens a grid for a jumper record; none until the grid is built.
    std::array<std::function<void(JumperData&)>, kGrids> openGrid;

    static DevelopmentRoomServices& Get() { return engine::Services::Get<DevelopmentRoomServices>(); }
};
