// The privacy menu of the options: the privacy policy, the withdrawal of the consent, close.
#pragma once
#include "core/ui/IOnEndAnimation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Slots.h"

class RODOPrivacyMenu : public engine::Component, public engine::Slots, public IOnEndAnimation {
public:
    RODOPrivacyMenu();
    void OnClickCancelConsent();
    void OnClickPrivacy();
    void OnBackAction();
    void OnEndAnimation() override;
};
