#include "jump/jumper/TrailsLoader.h"

#include <string>

#include "engine/scene/Engine.h"

engine::GameObject* TrailsLoader::LoadTrail(int trailId, engine::Transform* target) {
    // The path is built from a number only, so no id from a save or the server can reach another template.
    std::string path = trailOffset + std::to_string(trailId);
    if (!engine::Engine::HasTemplate(path)) return nullptr;
    return engine::Instantiate(path, target);
}
