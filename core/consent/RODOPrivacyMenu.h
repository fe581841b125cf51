// The privacy menu of the options: the privacy policy, the withdrawal of the consent, close.
#pragma once
#include "core/ui/IBackAction.h"
#include "core/ui/IOnEndAnimation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Slots.h"

class RODOPrivacyMenu : public engine::Component, public engine::Slots, public IOnEndAnimation, public IBackAction {
public:
    RODOPrivacyMenu();
    void Awake() override;
    void Start() override;
    void OnClickCancelConsent();
    void OnClickPrivacy();
    // The close button and the back key: hides the menu.
    void OnBackAction() override;
    void OnEndAnimation() override;
};
