/*
 * Moves the alpha each frame by the time passed, then sets the exact end value, since the last
 * step may stop short of it.
 */
#include "team/TeamCanvasFade.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

engine::Routine FadeTeamCanvas(engine::CanvasGroup* group, engine::GameObject* owner, float from, float to, float time,
                               bool destroyAtEnd) {
    if (group) group->blocksRaycasts = !destroyAtEnd;
    // With a time of zero the loop is skipped, so nothing is divided by zero.
    for (float t = 0; t < time;) {
        if (group) group->alpha = from + (to - from) * std::min(1.0f, t / time);
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
    }
    if (group) group->alpha = to;
    if (destroyAtEnd) engine::Destroy(owner);
}
