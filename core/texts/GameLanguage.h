// The device's language mapped to one of the game's nine, with the number the game server knows it by.
#pragma once
#include <string>

class GameLanguage {
public:
    // The last mapped language (a language number); 0 before the first mapping.
    static inline int currentDeviceLanguageSystem = 0;

    // Reads the device afresh, maps it (Czech, Finnish, German, Japanese, Norwegian, Polish, Russian
    // and Slovenian stay; every other language becomes English) and remembers the result.
    static int GetSystemLanguageForDevice();
    // The server code (1..9) of the last mapped language; 9 before any mapping. Does not read the device.
    static int GetSystemLanguageIntValueForDevice();
    // The device's own language number, unmapped, read afresh.
    static int GetDeviceSystemLanguage();
    // The language enumeration's name of a number ("Polish").
    static std::string LanguageName(int language);
};
