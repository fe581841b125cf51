// Reads one kind of skin item from its packaged INI asset: the numbered normal sections in order
// up to the first gap, and the VIP ("lord") section.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/IniFile.h"
#include "engine/runtime/Log.h"

namespace SkinsLoaderCommon {
inline constexpr int kNoPrice = 2147483647;
bool CanLoadSprite(const std::string& path);
std::optional<int> ConvertStringIdToIntId(std::string_view idString);
bool HasKeys(const engine::IniFile& ini, const std::string& section, std::initializer_list<const char*> keys);
// A price of at least 1 read from the key; none for a missing, unreadable or out-of-range value.
std::optional<int> ReadPrice(const engine::IniFile& ini, const std::string& section, const char* key);
// Any whole number other than 0 is elite; absent or unreadable is normal.
bool ReadElite(const engine::IniFile& ini, const std::string& section, const char* key);
}  // namespace SkinsLoaderCommon

template <class T>
class SkinsLoaderBaseElement {
  public:
    SkinsLoaderBaseElement(std::string iniFile, std::string prefix, std::string shopImages)
        : pathToIniFile(std::move(iniFile)),
          sectionPrefix(std::move(prefix)),
          pathToShopImages(std::move(shopImages)) {}
    virtual ~SkinsLoaderBaseElement() = default;

    std::vector<T> LoadAll() {
        skins.clear();
        engine::IniFile ini = engine::IniFile::FromResource(pathToIniFile);
        for (int n = 1;; ++n) {
            std::string section = sectionPrefix + std::to_string(n);
            if (!ini.HasSection(section)) break;
            std::optional<T> item = LoadItem(ini, section);
            if (!item)
                LogRejected(section);
            else if (IsDuplicate(skins, *item))
                engine::Debug::Log("Duplicate id=" + std::to_string(item->id) + " for " + pathToIniFile +
                                   " section=" + section);
            else
                skins.push_back(std::move(*item));
        }
        return skins;
    }

    std::optional<T> LoadLord() {
        engine::IniFile ini = engine::IniFile::FromResource(pathToIniFile);
        std::string section = sectionPrefix + "lord";
        std::optional<T> item = LoadItem(ini, section);
        if (!item) LogRejected(section);
        return item;
    }

    static bool IsDuplicate(const std::vector<T>& list, const T& skinToAdd) {
        for (const T& s : list)
            if (s.id == skinToAdd.id) return true;
        return false;
    }
    static bool CanLoadSprite(const std::string& path) { return SkinsLoaderCommon::CanLoadSprite(path); }
    static std::optional<int> ConvertStringIdToIntId(std::string_view idString) {
        return SkinsLoaderCommon::ConvertStringIdToIntId(idString);
    }

    std::string pathToIniFile;
    std::string sectionPrefix;
    std::string pathToShopImages;
    // The items accepted so far by the latest LoadAll.
    std::vector<T> skins;

  protected:
    virtual std::optional<T> LoadItem(const engine::IniFile& ini, const std::string& section) = 0;

    // The layout shared by skis, suits and trails: id, one picture, price, elite flag.
    std::optional<T> LoadSimpleItem(const engine::IniFile& ini, const std::string& section) const {
        namespace common = SkinsLoaderCommon;
        if (!common::HasKeys(ini, section, {"id", "image", "price"})) return std::nullopt;
        std::optional<int> id = ConvertStringIdToIntId(ini.GetString(section, "id", "0"));
        if (!id) return std::nullopt;
        std::string image = pathToShopImages + ini.GetString(section, "image");
        if (!CanLoadSprite(image)) return std::nullopt;
        std::optional<int> price = common::ReadPrice(ini, section, "price");
        if (!price) return std::nullopt;
        T item;
        item.id = *id;
        item.isElite = common::ReadElite(ini, section, "is_elite");
        item.shopImage = image;
        item.shopPrice = *price;
        return item;
    }

  private:
    void LogRejected(const std::string& section) const {
        engine::Debug::Log("Can't load correct info for " + pathToIniFile + " section=" + section);
    }
};
