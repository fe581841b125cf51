/*
 * Runs a pop-up from binding its parts to destroying itself. Awake looks the parts up by child
 * name and binds the buttons; until then the setters find null pointers and quietly do nothing. A
 * close press sets the animator's trigger, and the clip's last event comes back through a slot to
 * destroy the object.
 */
#include "core/ui/CenterPanelManager.h"

#include "core/ui/TransformDeepChildExtension.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"

CenterPanelManager::CenterPanelManager() {
    // The clips raise their events under these names, so a rename has to be made in both places.
    Slot("OnApearAnimationEnd", [this] { OnApearAnimationEnd(); });
    Slot("OnDisapearAnimationStart", [this] { OnDisapearAnimationStart(); });
    Slot("OnDisapearAnimationEnd", [this] { OnDisapearAnimationEnd(); });
}

void CenterPanelManager::Awake() { CreatePanelDependecies(); }

void CenterPanelManager::CreatePanelDependecies() {
    engine::GameObject* root = gameObject();
    animator = GetComponent<engine::Animator>();
    backgroundImage = GetComponentFromChild::GetComponentFromNamedChild<engine::Image>(root, backgroundImageObjectName);
    closeButton = GetComponentFromChild::GetComponentFromNamedChild<engine::Button>(root, closeButtonObjectName);
    titleText = GetComponentFromChild::GetComponentFromNamedChild<engine::Text>(root, titleTextObjectName);
    centerImage = GetComponentFromChild::GetComponentFromNamedChild<engine::Image>(root, imageObjectName);
    acceptButton = GetComponentFromChild::GetComponentFromNamedChild<engine::Button>(root, acceptButtonObjectName);
    acceptButtonText = GetComponentFromChild::GetComponentFromNamedChild<engine::Text>(root, acceptButtonTextObjectName);
    // Must follow the lookups, since a button still null gets no listener. Calling it twice would
    // bind the handlers twice.
    SetButtonsListeners();
}

void CenterPanelManager::SetButtonsListeners() {
    // The lambda calls a virtual method, so a subclass changes the reaction by overriding it,
    // without binding again.
    if (acceptButton) acceptButton->onClick.AddListener([this] { OnAcceptButtonPressed(); });
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseButtonPressed(); });
}

void CenterPanelManager::OnCloseButtonPressed() {
    // Once closing has begun, further presses don't restart the animation.
    if (isControllEnabled) PlayDisapearAnimation();
}

void CenterPanelManager::PlayDisapearAnimation() {
    isControllEnabled = false;
    // If there is no animator, or it refuses the trigger, no end event would arrive, so the panel
    // is destroyed at once.
    if (!animator || !animator->SetTrigger(disapearAnimationTriggerName)) engine::Destroy(gameObject());
}

void CenterPanelManager::OnApearAnimationEnd() { engine::Debug::Log("Center panel apeared"); }

void CenterPanelManager::OnDisapearAnimationStart() { engine::Debug::Log("Center panel disapear animation"); }

void CenterPanelManager::OnDisapearAnimationEnd() { engine::Destroy(gameObject()); }

void CenterPanelManager::SetPanelTitle(const std::string& textToSet) {
    if (titleText) titleText->text = textToSet;
}

void CenterPanelManager::SetAcceptButtonText(const std::string& textToSet) {
    if (acceptButtonText) acceptButtonText->text = textToSet;
}

void CenterPanelManager::SetPanelImage(std::shared_ptr<engine::Sprite> spriteToSet) {
    if (!centerImage) return;
    centerImage->sprite = std::move(spriteToSet);
    // Comes after the assignment because the size is taken from the new sprite.
    centerImage->SetNativeSize();
}

void CenterPanelManager::DeactivateCloseButton() {
    if (closeButton) closeButton->gameObject()->SetActive(false);
}

void CenterPanelManager::SetOnOkButtonAction(std::function<void()> action) {
    // An empty function is left out, as calling one would throw.
    if (acceptButton && action) acceptButton->onClick.AddListener(std::move(action));
}

void CenterPanelManager::SetOnCancelButtonAction(std::function<void()> action) {
    if (closeButton && action) closeButton->onClick.AddListener(std::move(action));
}
