// Makes the colour fields of UI graphics and sprite, polygon and line renderers the targets of colour
// tweens and animation clips. Called once at start-up.
#pragma once

namespace engine {

void RegisterColorTargets();

}  // namespace engine
