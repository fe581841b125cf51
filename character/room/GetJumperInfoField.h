// A label that shows one level field of the player's own jumper record, refreshed every interval.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class Text;
}
struct JumperData;

class GetJumperInfoField : public engine::Component {
public:
    std::string fieldName;
    float timeBetweenIntervalsInSeconds = 1;
    engine::Text* textComponent = nullptr;
    JumperData* jumperData = nullptr;
    int* field = nullptr;

    void Start() override;

private:
    engine::Routine Refresh();
};
