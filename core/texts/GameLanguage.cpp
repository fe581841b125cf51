/*
 * Reduces the device's language to one the game supports and gives the server's code for it. The
 * reduced language is kept in currentDeviceLanguageSystem, from which the server code is later
 * looked up.
 */
#include "core/texts/GameLanguage.h"

#include <iterator>

#include "engine/platform/Platform.h"

namespace {

using engine::SystemLanguage;

struct SupportedLanguage {
    SystemLanguage language;
    int serverCode;
};

// English (server code 9) stands for every language not listed.
constexpr SupportedLanguage kSupported[] = {
    {SystemLanguage::Czech, 1},    {SystemLanguage::German, 2},   {SystemLanguage::Norwegian, 3},
    {SystemLanguage::Polish, 4},   {SystemLanguage::Russian, 5},  {SystemLanguage::Japanese, 6},
    {SystemLanguage::Finnish, 7},  {SystemLanguage::Slovenian, 8}, {SystemLanguage::English, 9},
};

const SupportedLanguage& Supported(int language) {
    for (const auto& s : kSupported)
        if (static_cast<int>(s.language) == language) return s;
    // Taken by position, so English must stay the last entry.
    return kSupported[std::size(kSupported) - 1];
}

}  // namespace

// Not reduced to the table: the default team flag needs Italian, for example, which has no entry
// there.
int GameLanguage::GetDeviceSystemLanguage() { return static_cast<int>(engine::Platform::device().systemLanguage()); }

int GameLanguage::GetSystemLanguageForDevice() {
    currentDeviceLanguageSystem = GetDeviceSystemLanguage();
    currentDeviceLanguageSystem = static_cast<int>(Supported(currentDeviceLanguageSystem).language);
    return currentDeviceLanguageSystem;
}

// Uses the stored language without asking the device, so GetSystemLanguageForDevice should run
// first.
int GameLanguage::GetSystemLanguageIntValueForDevice() { return Supported(currentDeviceLanguageSystem).serverCode; }

std::string GameLanguage::LanguageName(int language) {
    return std::string(engine::SystemLanguageName(static_cast<SystemLanguage>(language)));
}
