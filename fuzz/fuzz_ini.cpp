// INI text of any shape parses, answers lookups and writes back without crashing.
#include <string_view>

#include "engine/io/IniFile.h"
#include "engine/runtime/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::IniFile ini = engine::IniFile::Parse(text);
    for (const std::string& section : ini.Sections())
        for (const std::string& key : ini.Keys(section)) {
            ini.GetInt(section, key);
            ini.GetDouble(section, key);
            ini.GetBool(section, key);
        }
    engine::IniFile::Parse(ini.ToText());
    return 0;
}
