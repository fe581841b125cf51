// The reel behind the opening chest: a column of item pictures of three grades that runs up, slows
// down after a random time and comes to rest. Decoration only: it never decides the prize.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

class LotteryScrollController : public engine::Component {
public:
    static constexpr float kDecay = 0.996f;
    static constexpr float kSpeedUp = 1.004016f;
    static constexpr float kStopSpeed = 5;
    static constexpr int kInitialItems = 12;
    // The dead-zone loops end by this many steps whatever the physics step.
    static constexpr int kMaxAdjustSteps = 100000;

    engine::Ref<engine::GameObject> normalItem, rareItem, eliteItem;
    std::vector<engine::Ref<engine::GameObject>> items;
    float initialScrollingSpeed = 500;
    float scrollingSpeed = 0;
    float itemHeight = 120;
    float slowDownTime = 0;  // drawn when the reel starts

    void Awake() override;
    void Start() override;
    void InitializeLottery();
    engine::Routine Scrolling();
    void CheckScrollLowerBound();
    bool IsNewItemGonnaBeInCenter();
    void GetItemOutOfDeadZone(float value);
    // The strip's lower edge relative to its anchor.
    float LowerEdgeOffset() const;

private:
    void AddCopy(engine::GameObject* original);
    void LayOut();
};
