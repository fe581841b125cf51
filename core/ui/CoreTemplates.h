// The object templates of the UI toolkit (pop-ups, curtain, spinners, screenshot wipe), registered
// by resource path so every scene instantiates the same look.
#pragma once

struct CoreTemplates {
    // Once per process; later calls do nothing.
    static void RegisterAll();
};
