/*
 * Turns one INI section into a helmet, or into none at the first value that fails, so a
 * half-filled helmet never reaches the list. The base loader calls it for the numbered sections
 * and the lord one, and logs each refusal.
 */
#include "character/SkinsLoaderHelmets.h"

#include <algorithm>
#include <cctype>

std::optional<HelmetSkin> SkinsLoaderHelmets::LoadItem(const engine::IniFile& ini,
                                                       const std::string& section) {
    namespace common = SkinsLoaderCommon;
    if (!common::HasKeys(ini, section, {kId, kImage, kPrice, kGender, kAColour, kBColour}))
        return std::nullopt;
    std::optional<int> id = ConvertStringIdToIntId(ini.GetString(section, kId, "0"));
    if (!id) return std::nullopt;
    std::string image = pathToShopImages + ini.GetString(section, kImage);
    // One base name gives both pictures: "h1" becomes "SkinsMenu/h1_male" and
    // "SkinsMenu/h1_female", and both must exist.
    std::string male = image + "_male", female = image + "_female";
    if (!CanLoadSprite(male) || !CanLoadSprite(female)) return std::nullopt;
    std::optional<int> price = common::ReadPrice(ini, section, kPrice);
    if (!price) return std::nullopt;
    std::string gender = ini.GetString(section, kGender);
    // Lower-casing lets "M" and "F" pass too. The unsigned char parameter matters, as std::tolower
    // is undefined for the negative values a plain char may hold.
    std::transform(gender.begin(), gender.end(), gender.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (gender != "m" && gender != "f") return std::nullopt;
    std::optional<engine::Color32> a =
        engine::ColorUtility::TryParseHtmlString(ini.GetString(section, kAColour));
    if (!a) return std::nullopt;
    std::optional<engine::Color32> b =
        engine::ColorUtility::TryParseHtmlString(ini.GetString(section, kBColour));
    if (!b) return std::nullopt;

    HelmetSkin helmet;
    helmet.id = *id;
    helmet.isElite = common::ReadElite(ini, section, kIsElite);
    helmet.shopImageMale = male;
    helmet.shopImageFemale = female;
    helmet.shopPrice = *price;
    helmet.orginalGender = gender == "f" ? Globals::GENDER::FEMALE : Globals::GENDER::MALE;
    helmet.AColor = *a;
    helmet.BColor = *b;
    return helmet;
}
