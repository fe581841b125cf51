// The row of hill miniatures of the general classification: completed hills with the place reached,
// the current hill with the player's head, the hills to come with their date.
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "modes/GeneralClassificationMiniature.h"

namespace engine {
class RectTransform;
class Sprite;
}  // namespace engine

class SummaryScreenGeneralClassificationBar : public engine::Component {
public:
    static constexpr const char* kMiniatureTemplate = "UI/GeneralClassificationHillMiniature";
    engine::RectTransform* content = nullptr;

    void Awake() override;
    void Init(const std::vector<GeneralClassificationMiniature>& miniatures, std::shared_ptr<engine::Sprite> head,
              int currentHillInList);
    void ClearContent();
    void InitCurrentHill(engine::GameObject* instance, const GeneralClassificationMiniature& info,
                         std::shared_ptr<engine::Sprite> head);
    void InitCompletedHill(engine::GameObject* instance, const GeneralClassificationMiniature& info);
    void InitNextHill(engine::GameObject* instance, const GeneralClassificationMiniature& info);
    void SetScrollPosition(int current, int allCount);

private:
    engine::GameObject* Variant(engine::GameObject* instance, const char* name,
                                const GeneralClassificationMiniature& info);
    engine::Routine DelayedSetScrollPosition(int current, int allCount);
    engine::Routine SetBackgroundSize(int count);
    engine::RoutineId delayedSetScrollPositionCoroutine = 0;
    engine::RoutineId setBackgroundSizeCoroutine = 0;
};
