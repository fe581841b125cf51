// The soft shadow under the jumper: under the skis on the ground, cast forward onto the slope in
// the air, fainter and smaller with height.
#pragma once
#include <string>

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class JumperController;

class JumperShadowController : public engine::Component {
public:
    float maxCastShadowDistance = 20;
    int layerMask = 0;
    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::SpriteRenderer> shadowRenderer;
    std::string spriteName = "VMR_Skoczek_Cien";
    float maxAlpha = 0.1f;
    float minAlpha = 0.25f;
    float alphaDiffrence = 0;
    engine::Vector2 shadowOffset{0.15f, 0};
    engine::Vector3 rightRayOffset{1.4f, 0.2f, 0};
    engine::Vector3 leftRayOffset{-0.85f, 0.2f, 0};
    engine::Ref<JumperController> jumperController;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool isJumperGrounded() const;
    void SetShadowPosition();
};
