// The device's language as the platform's language enumeration, and its mapping to the game's nine.
#pragma once

// Values of the platform's language enumeration that the game tells apart.
enum class SystemLanguage {
    Czech = 7,
    English = 10,
    Finnish = 13,
    French = 14,
    German = 15,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Unknown = 42
};

class GameLanguage {
public:
    // The device's own language: the "device.language" setting when set (a language number), else $LANG.
    static int GetDeviceSystemLanguage();
    // The device's language mapped to one of the game's nine (every other language becomes English).
    static int GetSystemLanguageForDevice();
};
