// The device's language as the platform reports it, and its mapping to the game's nine languages.
#pragma once

class GameLanguage {
public:
    // The device's own language number, read afresh.
    static int GetDeviceSystemLanguage();
    // The device's language mapped to one of the game's nine (every other language becomes English).
    static int GetSystemLanguageForDevice();
};
