// The reveal's particle effects, drawn on its canvas: twinkling sparkles over the panel, a soft
// shine that breathes behind the prize and a turning burst of light, in four colour themes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

// Small pictures born in an area, drifting, turning and fading; its own draws, so the game's random
// sequence is untouched.
class UiParticles : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> sprite;
    engine::Color color = engine::Color::white();
    engine::Vector2 area{100, 100};  // births within this rectangle around the object
    float rate = 10;                 // per second
    float lifetime = 1;
    float minSize = 10, maxSize = 30;
    float speed = 20;  // units a second, upwards with a spread
    float spin = 90;   // degrees a second at most
    int burst = 0;     // born at once when it starts playing
    bool playing = true;

    void Play();
    void Start() override;
    void Update() override;
    int aliveCount() const { return static_cast<int>(alive_.size()); }

private:
    struct Piece {
        engine::Ref<engine::Image> image;
        engine::Vector2 velocity;
        float age = 0, life = 1, size = 10, turn = 0;
    };
    float Random01();
    void Spawn();
    std::vector<Piece> alive_;
    float debt_ = 0;
    bool burstDone_ = false;
    uint32_t seed_ = 0x9E3779B9u;
};

// A picture that turns slowly and breathes in size and light.
class UiGlow : public engine::Component {
public:
    float turnPerSecond = 12;
    float pulse = 0.08f;
    float period = 2.4f;
    void Update() override;

private:
    float time_ = 0;
};

namespace RevealParticles {
// "LootBoxes/Particles/<Theme><Kind>", Theme Gold, Green, Blue or Violet, Kind Sparkles, Shine or
// DynamicShine.
std::string TemplatePath(const std::string& theme, const std::string& kind);
void Register();
}  // namespace RevealParticles
