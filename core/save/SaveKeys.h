// The DES keys of the game's encrypted files and of the server copies; secret settings, never logged.
#pragma once
#include <string>

struct SaveKeys {
    // "/userPreferencesNew.dat" and "nots.dat".
    static std::string UserPreferences();
    // "/RecordsManager.dat".
    static std::string RecordsManager();
    // The server copy of the save record and of the local records.
    static std::string ServerCopy();
};
