// The loose skis that fly off the jumper at a fall, and which skis skin they show.
#pragma once
#include <string>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SkeletonAnimation;
}

class JumperSkisController : public engine::Component {
public:
    std::string leftSkisBoneName = "l_foot";
    std::string rightSkisBoneName = "r_foot";
    std::string leftSkiAttachment = "c_l_ski";
    std::string rightSkeletonAttachment = "c_r_ski";
    engine::Ref<engine::SkeletonAnimation> skeleton;
    std::vector<engine::Ref<engine::GameObject>> skisObjects;
    int skinId = 10;

    void Awake() override;
    void SpawnSkis();
    void ResetSkis();
    void SetSkisId(bool isLocal, int id);

private:
    void SpawnSki(const std::string& boneName, engine::Vector2 velocity);
};
