/*
 * Narrows the platform's language to one the game offers: eight languages pass through unchanged
 * and the rest fall to English.
 */
#include "core/GameLanguage.h"

#include "engine/platform/Platform.h"

int GameLanguage::GetDeviceSystemLanguage() { return static_cast<int>(engine::Platform::device().systemLanguage()); }

int GameLanguage::GetSystemLanguageForDevice() {
    using engine::SystemLanguage;
    // The switch needs the enum, while callers get the same numbering back as an int.
    auto language = static_cast<SystemLanguage>(GetDeviceSystemLanguage());
    switch (language) {
        case SystemLanguage::Czech:
        case SystemLanguage::Finnish:
        case SystemLanguage::German:
        case SystemLanguage::Japanese:
        case SystemLanguage::Norwegian:
        case SystemLanguage::Polish:
        case SystemLanguage::Russian:
        case SystemLanguage::Slovenian: return static_cast<int>(language);
        default: return static_cast<int>(SystemLanguage::English);
    }
}
