// The prize scene "PrizeScene" with its templates, and the development view "PrizeScenePreview"
// that shows it for a sample record. The team's podium scene is built from the same stage.
#pragma once
#include <string>

#include "engine/runtime/Math.h"

class PrizeSceneBase;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct PrizeScene {
    // What both podium scenes stand on: the camera, the three backgrounds, the podium's steps, the
    // canvas with the place plate, the prize panel with its grid and first slot, and Next.
    struct Stage {
        engine::GameObject* root = nullptr;
        engine::Transform* steps = nullptr;  // the podium's art and jumpers, inside "Podium"
        engine::GameObject* canvas = nullptr;
        engine::GameObject* placeBox = nullptr;
        engine::GameObject* prizePanel = nullptr;
        engine::GameObject* next = nullptr;
    };

    static void Register();
    static void Build();

    static Stage BuildStage(const std::string& rootName);
    // A cheering podium jumper (`PrizeSkeleton`) under the steps.
    static engine::GameObject* AddJumper(engine::Transform* steps, const std::string& name, engine::Vector3 at, float delay,
                                         float scale = 0.8f);
    // The tile makers the controller finds on its object; call before adding it.
    static void AddTileMakers(const Stage& stage);
    // The grey material, the canvas scaler, Next bound to the controller, and the curtain.
    static void Finish(const Stage& stage, PrizeSceneBase* controller);
};
