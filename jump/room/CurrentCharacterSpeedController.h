// The in-run speed read-out: the jumper's speed in km/h, refreshed a few times a second.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}
class JumperController;

class CurrentCharacterSpeedController : public engine::Component {
public:
    engine::Ref<JumperController> jumper;
    engine::Text* text = nullptr;
    std::string speedOffset = " km/h";
    std::string formatType = "N1";
    float mpsTokmps = 3.6f;
    float updateTime = 0.15f;
    float time = 0;

    void Awake() override;
    void Start() override { UpdateJumperSpeedText(); }
    void Update() override;
    void UpdateJumperSpeedText();
    // One decimal with thousands grouped by ",".
    static std::string FormatN1(double value);
};
