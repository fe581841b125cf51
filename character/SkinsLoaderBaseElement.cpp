/*
 * Small checks shared by the element loaders, which mostly answer false or an empty optional for a
 * bad value, so that the loader can drop the whole section.
 */
#include "character/SkinsLoaderBaseElement.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Culture.h"

namespace SkinsLoaderCommon {

bool CanLoadSprite(const std::string& path) {
    if (engine::SpriteLibrary::Exists(path)) return true;
    engine::Debug::Log("Can't load image [path =" + path + "]");
    return false;
}

std::optional<int> ConvertStringIdToIntId(std::string_view idString) {
    std::optional<long long> value = engine::Culture::ParseInt(idString);
    // kNoPrice serves here as the largest int: 2147483647 still passes, while 2147483648 is
    // refused before the cast could alter it.
    if (!value || *value <= 0 || *value > kNoPrice) return std::nullopt;
    return static_cast<int>(*value);
}

bool HasKeys(const engine::IniFile& ini, const std::string& section,
             std::initializer_list<const char*> keys) {
    if (!ini.HasSection(section)) return false;
    for (const char* key : keys)
        if (!ini.HasKey(section, key)) return false;
    return true;
}

std::optional<int> ReadPrice(const engine::IniFile& ini, const std::string& section, const char* key) {
    // The default marks a missing key, so a written price of exactly 2147483647 is refused as
    // well.
    int price = ini.GetInt(section, key, kNoPrice);
    if (price < 1 || price == kNoPrice) return std::nullopt;
    return price;
}

bool ReadElite(const engine::IniFile& ini, const std::string& section, const char* key) {
    return ini.GetInt(section, key, 0) != 0;
}

}  // namespace SkinsLoaderCommon
