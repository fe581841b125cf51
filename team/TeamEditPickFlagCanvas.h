// The flag picker the team editor opens: a cell per unlocked flag in two rows, the chosen one
// marked. A press stores and saves the flag at once and closes the picker; there is no way back
// without a choice.
#pragma once
#include <string>

#include "core/state/CompetitionTeamData.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class ScrollRect;
class Transform;
}  // namespace engine

class TeamEditPickFlagCanvas : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/UI_TeamEditPickFlagCanvas";
    static constexpr const char* kCellTemplate = "UI/UI_TeamEditPickFlagElement";
    static constexpr const char* kObjectName = "UI_TeamEditPickFlagCanvas(Clone)";
    static constexpr float kFadeTime = 0.2f;

    engine::Transform* flagsGrid = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    static engine::GameObject* Build(engine::Transform* parent);
    static engine::GameObject* BuildCell(engine::Transform* parent);
    // The picker over the current scene (none while one is open).
    static TeamEditPickFlagCanvas* Open();

    void Start() override;
    void ResetChosenFlag();
    void OnFlagSelected(const CompetitionTeamFlagData& flagData);

private:
    bool chosen_ = false;
};

class TeamEditPickFlagElement : public engine::Component {
public:
    engine::Image* flagImage = nullptr;
    engine::Image* selectionImage = nullptr;
    CompetitionTeamFlagData flagData;

    void Initialize(const CompetitionTeamFlagData& data, bool isCurrentlyChosen);
    void OnFlagPressed();
    void ResetSelection();
};
