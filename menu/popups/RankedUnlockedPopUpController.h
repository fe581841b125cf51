// Ranked play is open: the pop-up after the new-level pop-up at level 6, a star hopping between
// its places. Not on the back-key stack.
#pragma once
#include <vector>

#include "menu/popups/ProgressPopUp.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Slots.h"
#include "engine/scene/Transform.h"

class RankedUnlockedPopUpController : public engine::Component, public ProgressPopUp, public engine::Slots {
public:
    engine::Ref<engine::GameObject> star;
    std::vector<engine::Ref<engine::GameObject>> starOrigins;
    float maxScale = 2;
    int currentOrigin = 0;

    RankedUnlockedPopUpController();
    void OnOkButtonPressed();
    void OnPanelFadeOutCompleted();
    void HaveFunWithStar();
    void AppearStar();
    void DisappearStar();
    void OnStarDisappearCompleted();
    void StarTween(float tweenValue);

private:
    bool closing_ = false;
};
