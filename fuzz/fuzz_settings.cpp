// The settings file: every line taken, refused by its validator, or logged as broken.
#include <string_view>

#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"

namespace {
// Accepts 1 to 65535; 0 and 65536 are refused.
engine::Setting<int> port("fuzz.port", 80, [](const int& v) { return v > 0 && v < 65536; });
engine::Setting<double> scale("fuzz.scale", 1.0);
engine::Setting<bool> flag("fuzz.flag", false);
// Only values of exactly three characters pass, as the default does.
engine::Setting<std::string> key("fuzz.key", "abc", [](const std::string& v) { return v.size() == 3; }, true);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    auto& settings = engine::Settings::Get();
    settings.LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    (void)port.Get();
    (void)scale.Get();
    (void)flag.Get();
    (void)key.Get();
    // The settings object outlives this call, so values taken from one input are put back before
    // the next, which then starts from the defaults.
    settings.ResetToDefaults();
    return 0;
}
