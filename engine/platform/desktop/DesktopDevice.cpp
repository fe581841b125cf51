/*
 * Answers questions about the machine from three sources: a setting first, then the locale
 * variables, then the engine's own services. Language and region share one locale lookup, so both
 * follow the same variable unless a setting overrides one of them. The environment and the opener
 * are injected functions, which lets a caller replace the process environment and the launching of
 * programs.
 */
#include "engine/platform/desktop/DesktopDevice.h"

#include <cctype>
#include <cstdlib>

#include "engine/platform/desktop/Launcher.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/ApplicationIdentity.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {
// "" reads the language from the locale; otherwise a language name or number ("Polish", "27").
const Setting<std::string>& LanguageSetting() {
    static Setting<std::string> s("platform.language", "",
                                  [](const std::string& v) { return v.empty() || ParseSystemLanguage(v); });
    return s;
}
// "" reads the region from the locale; otherwise two letters ("PL").
const Setting<std::string>& RegionSetting() {
    static Setting<std::string> s("platform.region", "", [](const std::string& v) {
        return v.empty() || (v.size() == 2 && std::isalpha(static_cast<unsigned char>(v[0])) &&
                             std::isalpha(static_cast<unsigned char>(v[1])));
    });
    return s;
}
// Declared at start-up, so values from the command line meet their validators at once.
[[maybe_unused]] const bool declaredAtStart = (LanguageSetting(), RegionSetting(), true);
}  // namespace

DesktopDevice::DesktopDevice(Environment environment, Opener opener)
    : environment_(std::move(environment)), opener_(std::move(opener)) {
    // An empty function means "use the real one"; calling an empty std::function would throw.
    if (!environment_)
        environment_ = [](const std::string& name) -> std::optional<std::string> {
            const char* v = std::getenv(name.c_str());
            return v ? std::optional<std::string>(v) : std::nullopt;
        };
    if (!opener_) opener_ = Launcher::Start;
    // Each setting is a function-local static built on the first call, so both exist once a device
    // does.
    LanguageSetting();
    RegionSetting();
}

std::string DesktopDevice::MessagesLocale() const {
    // An empty variable counts as unset: with LC_ALL="" and LANG="pl_PL.UTF-8" the result is
    // "pl_PL.UTF-8".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto v = environment_(name); v && !v->empty()) return *v;
    return "";
}

SystemLanguage DesktopDevice::systemLanguage() const {
    if (auto chosen = ParseSystemLanguage(LanguageSetting().Get())) return *chosen;
    return LanguageOfLocale(MessagesLocale());
}

std::string DesktopDevice::region() const {
    std::string chosen = RegionSetting().Get();
    if (chosen.empty()) return RegionOfLocale(MessagesLocale());
    // The validator accepts either case, so "pl" becomes "PL" here. The cast matters because
    // toupper is undefined for negative char values.
    for (char& c : chosen) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return chosen;
}

std::string DesktopDevice::version() const { return ApplicationIdentity::Get().version; }

NetworkReachability DesktopDevice::internetReachability() const {
    return Reachability::Current();
}

void DesktopDevice::Quit() {
    if (Engine::exists()) Engine::current().Quit();
}

bool DesktopDevice::OpenURL(const std::string& address) {
    // The check comes before the opener, so a refused address starts no program.
    if (!IsOpenableAddress(address)) {
        Debug::LogWarning("refused to open an address that is not http or https");
        return false;
    }
    // One argument, never a shell: the address cannot become a command or an option.
    if (opener_({"xdg-open", address})) return true;
    Debug::LogWarning("no desktop opener for " + address);
    return false;
}

}  // namespace engine
