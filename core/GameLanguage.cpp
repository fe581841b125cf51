#include "core/GameLanguage.h"

#include <cstdlib>
#include <map>
#include <string>

#include "engine/runtime/Settings.h"

namespace {
const engine::Setting<int>& DeviceLanguageSetting() {
    static engine::Setting<int> s("device.language", -1, [](const int& v) { return v >= -1 && v <= 42; });
    return s;
}

int FromLocale(const char* locale) {
    static const std::map<std::string, SystemLanguage> byCode = {
        {"cs", SystemLanguage::Czech},    {"en", SystemLanguage::English},   {"fi", SystemLanguage::Finnish},
        {"fr", SystemLanguage::French},   {"de", SystemLanguage::German},    {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},    {"nb", SystemLanguage::Norwegian},
        {"nn", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian}, {"ru", SystemLanguage::Russian},
        {"sk", SystemLanguage::Slovak},   {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish}};
    std::string text = locale ? locale : "";
    auto it = byCode.find(text.substr(0, 2));
    if (it != byCode.end()) return static_cast<int>(it->second);
    return static_cast<int>(text.empty() || text == "C" || text == "POSIX" ? SystemLanguage::English
                                                                           : SystemLanguage::Unknown);
}
}  // namespace

int GameLanguage::GetDeviceSystemLanguage() {
    int set = DeviceLanguageSetting().Get();
    return set >= 0 ? set : FromLocale(std::getenv("LANG"));
}

int GameLanguage::GetSystemLanguageForDevice() {
    switch (static_cast<SystemLanguage>(GetDeviceSystemLanguage())) {
        case SystemLanguage::Czech:
        case SystemLanguage::Finnish:
        case SystemLanguage::German:
        case SystemLanguage::Japanese:
        case SystemLanguage::Norwegian:
        case SystemLanguage::Polish:
        case SystemLanguage::Russian:
        case SystemLanguage::Slovenian: return GetDeviceSystemLanguage();
        default: return static_cast<int>(SystemLanguage::English);
    }
}
