// A scene that shows the canvas widgets and world drawing, used as the first scene until the game's own exist.
#pragma once

namespace app {

void RegisterDemoScene();

}  // namespace app
