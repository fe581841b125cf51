// The game's composition: tells core how to make the services of the later subsystems.
#pragma once

namespace game {

// Installs the service makers of Globals and the skin catalogue look-up; call once before the first scene.
void InstallGameServices();

}  // namespace game
