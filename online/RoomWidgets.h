// Switching a room's buttons on and off as a whole: the button, every picture below it and its text.
#pragma once

namespace engine {
class GameObject;
}

namespace RoomWidgets {
void SetButtonOn(engine::GameObject* button, bool on);
}
