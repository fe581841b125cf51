// The game's own words for play scripts: the "jump" command and the loading curtain that
// wait-scene and click wait out.
#pragma once

namespace app {

void RegisterGameScriptCommands();

}  // namespace app
