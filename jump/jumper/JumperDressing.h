// What the jumper needs of the character's skins: the skin drawings added to its skeleton data,
// dressing in the local player's skins, and the loose ski picture of a skis skin. The game fills
// these at start; without them the jumper wears its skeleton's own drawings and keeps its skis.
#pragma once
#include <functional>
#include <memory>

#include "engine/scene/Engine.h"

namespace engine {
class GameObject;
class SkeletonData;
class Sprite;
}  // namespace engine

struct JumperDressing {
    std::function<void(engine::SkeletonData&)> prepareSkeleton;
    // Dresses the skeleton on the object in the local player's equipped skins.
    std::function<void(engine::GameObject&)> dressInPlayerSkins;
    std::function<std::shared_ptr<engine::Sprite>(int skinId)> skisSprite;

    // This run's hooks (the engine's service registry).
    static JumperDressing& Get() { return engine::Services::Get<JumperDressing>(); }
};
