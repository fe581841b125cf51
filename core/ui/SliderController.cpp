/*
 * Finds the animator before SetInitialState, so overrides can already use it.
 */
#include "core/ui/SliderController.h"

#include "engine/scene/GameObject.h"

void SliderController::Start() {
    animator = GetComponentInParent<engine::Animator>();
    SetInitialState();
}
