// The first panel of the development room: who the player is (name as the title, level ring, rank,
// distance flown) and the three buttons to the outfits, skills and equipment panels.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/runtime/Event.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UICircleProgress;
class UIPlayerDevelopementPanelAnimation;

class UIPlayerDataPanel : public engine::Component {
public:
    static constexpr float kDebounce = 0.5f;
    UIPlayerDevelopementPanelAnimation* panelAnimation = nullptr;
    bool buttonClicked = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnOutfitsButtonPressed();
    void OnSkillsButtonPressed();
    void OnEquipmentsButtonPressed();
    void ShowPanel();
    void HidePanel();
    void SetTitle();

private:
    template <class Open>
    void OnButton(Open open);
    engine::Routine ResetButtonPress();
    engine::Event<>::Id outfitsClosed = -1, skillsClosed = -1, equipmentClosed = -1;
};

class UISetPlayerLevel : public engine::Component {
public:
    engine::Text* playerLevelText = nullptr;
    UICircleProgress* levelProgress = nullptr;
    void Start() override;
};

class UISetPlayerName : public engine::Component {
public:
    void Awake() override;
};

class UISetPlayerRank : public engine::Component {
public:
    engine::Image* rankedImage = nullptr;
    UICircleProgress* rankedProgress = nullptr;
    engine::Text* rankNameText = nullptr;
    void Start() override;
};

class UISetTravelDistance : public engine::Component {
public:
    void Start() override;
};
