// The centred pop-up: a title, a picture, an accept and a close button; it closes through its
// disappear animation and then destroys itself.
#pragma once
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Slots.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CenterPanelManager : public engine::Component, public engine::Slots {
public:
    CenterPanelManager();

    void Awake() override;
    virtual void CreatePanelDependecies();
    virtual void OnCloseButtonPressed();
    virtual void OnAcceptButtonPressed() {}
    virtual void OnApearAnimationEnd();
    virtual void OnDisapearAnimationStart();
    virtual void OnDisapearAnimationEnd();

    void SetPanelTitle(const std::string& textToSet);
    void SetAcceptButtonText(const std::string& textToSet);
    // Also resizes the picture to the sprite's own size.
    void SetPanelImage(std::shared_ptr<engine::Sprite> spriteToSet);
    bool IsControllEnabled() const { return isControllEnabled; }
    void DeactivateCloseButton();
    // Further listeners: the panel's own handler, bound first, runs first.
    void SetOnOkButtonAction(std::function<void()> action);
    void SetOnCancelButtonAction(std::function<void()> action);
    void SetButtonsListeners();
    void PlayDisapearAnimation();

protected:
    std::string backgroundImageObjectName = "PanelBackground";
    std::string closeButtonObjectName = "ClosePanelButton";
    std::string titleTextObjectName = "PanelTitleText";
    std::string imageObjectName = "PanelImage";
    std::string acceptButtonObjectName = "AcceptButton";
    std::string acceptButtonTextObjectName = "AcceptButtonText";

    engine::Text* titleText = nullptr;
    engine::Text* acceptButtonText = nullptr;
    engine::Button* acceptButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Image* centerImage = nullptr;
    engine::Image* backgroundImage = nullptr;
    engine::Animator* animator = nullptr;

    bool isControllEnabled = true;
    std::string disapearAnimationTriggerName = "DisapearAnimation";
    std::string apearAnimationTriggerName;
};
