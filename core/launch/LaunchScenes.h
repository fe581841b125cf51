// Registers the start-up scenes ("Start" with the version check, "LoadingScene", the nickname scene),
// the update prompt and consent templates, and stand-ins for scenes not yet built.
#pragma once

struct LaunchScenes {
    static constexpr const char* kFirstScene = "Start";
    // Once per process; later calls do nothing.
    static void Register();
};
