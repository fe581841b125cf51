/*
 * Runs the friends summary's usual start, then gives the moving background order 44 and the
 * screen's own canvas 45, so the screen stays in front of its background.
 */
#include "modes/SummaryScreenInGameControllerFriendsGameMainMenu.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

void SummaryScreenInGameControllerFriendsGameMainMenu::Start() {
    SummaryScreenInGameControllerFriendsGame::Start();
    PutAboveMenu(MovingBackgroundRoot(), OwnCanvas());
}

// Either argument may be null; the other is still ordered.
void SummaryScreenInGameControllerFriendsGameMainMenu::PutAboveMenu(engine::GameObject* background, engine::Canvas* own) {
    if (background)
        if (auto* canvas = background->GetComponent<engine::Canvas>()) canvas->sortingOrder = kBackgroundOrder;
    if (own) own->sortingOrder = kScreenOrder;
}
