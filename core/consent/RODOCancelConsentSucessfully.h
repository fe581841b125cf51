// Confirms a withdrawn consent: clears and saves it, then asks again after a moment.
#pragma once
#include "core/ui/IBackAction.h"
#include "core/ui/IOnEndAnimation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Slots.h"

class RODOCancelConsentSucessfully : public engine::Component, public engine::Slots, public IOnEndAnimation,
                                     public IBackAction {
public:
    RODOCancelConsentSucessfully();
    void Awake() override;
    void Start() override;
    // Takes the back key while shown, so it reaches nothing beneath, and does nothing.
    void OnBackAction() override {}
    void OnEndAnimation() override;

    float waitSeconds = 1;

private:
    engine::Routine AskAgain();
};
