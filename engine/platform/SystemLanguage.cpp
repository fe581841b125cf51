/*
 * Converts between language values, their names and numbers, and the locale strings of the system.
 * Names and numbers both rest on kNames, whose positions are the enum's values. Locale strings are
 * first cut by Split into language and territory; the language part is then looked up in kCodes,
 * with Chinese decided by territory instead. Text is compared in lower case throughout, and input
 * that fits nothing gives Unknown, an empty optional or an empty string, depending on the
 * function.
 */
#include "engine/platform/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/runtime/Culture.h"

namespace engine {

namespace {
// The order must follow the enum, because values are cast to indexes and back. Polish stands at
// 27, so the texts "27" and "polish" parse to the same value. A new language needs its name at the
// matching position and the array size raised.
constexpr std::array<std::string_view, 44> kNames = {
    "Afrikaans", "Arabic",     "Basque",    "Belarusian", "Bulgarian",     "Catalan",    "Chinese",
    "Czech",     "Danish",     "Dutch",     "English",    "Estonian",      "Faroese",    "Finnish",
    "French",    "German",     "Greek",     "Hebrew",     "Hungarian",     "Icelandic",  "Indonesian",
    "Italian",   "Japanese",   "Korean",    "Latvian",    "Lithuanian",    "Norwegian",  "Polish",
    "Portuguese", "Romanian",  "Russian",   "SerboCroatian", "Slovak",     "Slovenian",  "Spanish",
    "Swedish",   "Thai",       "Turkish",   "Ukrainian",  "Vietnamese",    "ChineseSimplified",
    "ChineseTraditional", "Unknown", "Hindi"};

// The iso text must be in lower case, since it is compared with a lowered code. Several codes may
// share one language, as "no", "nb" and "nn" do.
struct Code {
    std::string_view iso;
    SystemLanguage language;
};
// ISO 639 codes as locales spell them, including the older ones glibc still accepts.
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "ll_TT.codeset@modifier": the language and territory parts.
void Split(std::string_view locale, std::string_view& language, std::string_view& territory) {
    // "pt_BR.UTF-8" gives "pt" and "BR"; "pl" gives "pl" and an empty territory, because substr up
    // to npos takes the whole text. Both results are views into the locale, so its characters must
    // outlive them.
    size_t end = locale.find_first_of(".@");
    std::string_view head = locale.substr(0, end);
    size_t underscore = head.find('_');
    language = head.substr(0, underscore);
    territory = underscore == std::string_view::npos ? std::string_view() : head.substr(underscore + 1);
}
}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    // A negative value becomes a huge index here and so also ends as "Unknown".
    auto i = static_cast<size_t>(language);
    return i < kNames.size() ? kNames[i] : "Unknown";
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view text) {
    text = Culture::Trim(text);
    // A number is settled here and never tried as a name: "43" is the last valid one, "44" gives
    // nothing.
    if (auto number = Culture::ParseInt(text)) {
        if (*number >= 0 && *number < static_cast<long long>(kNames.size())) return static_cast<SystemLanguage>(*number);
        return std::nullopt;
    }
    std::string wanted = Lower(text);
    // "Unknown" is one of the names, so a filled result can still hold that value.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (Lower(kNames[i]) == wanted) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

SystemLanguage LanguageOfLocale(std::string_view locale) {
    std::string_view language, territory;
    Split(locale, language, territory);
    std::string code = Lower(language);
    // "zh_TW" is Traditional, while "zh_CN" and a bare "zh" are Simplified; the general Chinese
    // value is not returned from here.
    if (code == "zh") {
        std::string t = Lower(territory);
        return t == "tw" || t == "hk" || t == "mo" ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    // The whole code must match, so "fil" is not taken for "fi", and the "C" locale ends as
    // Unknown.
    for (const Code& c : kCodes)
        if (c.iso == code) return c.language;
    return SystemLanguage::Unknown;
}

std::string RegionOfLocale(std::string_view locale) {
    std::string_view language, territory;
    Split(locale, language, territory);
    // The length is tested first, which keeps the two index reads in range. "pl_pl" gives "PL",
    // while "es_419" and a locale without a territory give an empty string.
    if (territory.size() != 2 || !std::isalpha(static_cast<unsigned char>(territory[0])) ||
        !std::isalpha(static_cast<unsigned char>(territory[1])))
        return "";
    std::string region(territory);
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return region;
}

}  // namespace engine
