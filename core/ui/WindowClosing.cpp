/*
 * Starts a window's closing animation on request and leaves the removal or hiding to separate
 * slots. Those slots are found by name, so "Destroy" and "Deactivate" must stay as they are
 * spelled for whoever calls them.
 */
#include "core/ui/WindowClosing.h"

#include "core/sound/AudioController.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace {
// Without an animator it returns false, and neither the trigger nor the click sound happens.
bool Close(engine::Component* window) {
    auto* animator = window->GetComponent<engine::Animator>();
    if (!animator) return false;
    animator->SetTrigger("Disapear");
    AudioController::PlayFixedClip("snd_button");
    return true;
}
}  // namespace

SelfDestroy::SelfDestroy() {
    Slot("RequestDestroy", [this] { RequestDestroy(); });
    Slot("Destroy", [this] { Destroy(); });
}

void SelfDestroy::Update() {
    if (!engine::Input::GetButtonDown("Cancel")) return;
    auto* canvas = GetComponent<engine::Canvas>();
    // A window whose canvas is off ignores the key.
    if (canvas && canvas->enabled()) Close(this);
}

void SelfDestroy::RequestDestroy() {
    if (isDestroyed) return;
    Close(this);
    isDestroyed = true;
}

void SelfDestroy::Destroy() { engine::Destroy(gameObject()); }

SelfDeactivate::SelfDeactivate() {
    Slot("RequestDeactivation", [this] { RequestDeactivation(); });
    Slot("Deactivate", [this] { Deactivate(); });
}

void SelfDeactivate::RequestDeactivation() { Close(this); }

void SelfDeactivate::Deactivate() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(false);
}
