/*
 * Switches a button with its pictures and texts on or off by enabling components, hidden children
 * included; the objects stay active and null is ignored.
 */
#include "online/RoomWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void RoomWidgets::SetButtonOn(engine::GameObject* button, bool on) {
    if (!button) return;
    if (auto* b = button->GetComponent<engine::Button>()) b->setEnabled(on);
    for (auto* image : button->GetComponentsInChildren<engine::Image>(true)) image->setEnabled(on);
    for (auto* text : button->GetComponentsInChildren<engine::Text>(true)) text->setEnabled(on);
}
