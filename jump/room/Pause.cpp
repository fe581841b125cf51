/*
 * Finds the scene's game controller at start and passes each click of its button on as a back
 * press, doing nothing without a controller.
 */
#include "jump/room/Pause.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "jump/room/GameController.h"

void Pause::Start() {
    gameController = engine::FindObjectOfType<GameController>();
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { DoPause(); });
}

void Pause::DoPause() {
    if (gameController) gameController->OnBackButtonPressed();
}
