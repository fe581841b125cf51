// The fade the team editor and its flag picker share: the canvas group's alpha runs from one value
// to another; a fade that closes stops catching touches at once and destroys the object at its end.
#pragma once
#include "engine/scene/Routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

engine::Routine FadeTeamCanvas(engine::CanvasGroup* group, engine::GameObject* owner, float from, float to, float time,
                               bool destroyAtEnd);
