/*
 * Opens one string table for the device's language and answers lookups by text id from it. Awake
 * runs Initialize, which can be called again to close the old table and open a new one. The
 * variants that replace markers build on GetLocalizedString, so a missing id is logged and
 * answered there for them too.
 */
#include "core/texts/LanguageController.h"

#include <algorithm>

#include "core/texts/GameLanguage.h"
#include "engine/runtime/Log.h"

void LanguageController::Awake() {
    // Found in a scene rather than made by the accessor: it still outlives the scene.
    engine::DontDestroyOnLoad(gameObject());
    Initialize();
}

void LanguageController::Initialize() {
    userLanguage = GameLanguage::GetSystemLanguageForDevice();
    // The name also picks the asset, so a Polish device opens "Languages/Strings_Polish"; asset
    // names have to follow the enumeration names.
    userLanguageString = GameLanguage::LanguageName(userLanguage);
    engine::Debug::Log("Język w którym wyświetlamy teksty: " + userLanguageString);
    CloseCurrentLanguageFile();
    // A missing asset logs and leaves an empty table: every lookup then yields "".
    languageFile = engine::IniFile::FromResource(std::string(kResourceFolder) + kFilePrefix + userLanguageString);
}

std::string LanguageController::GetLocalizedString(const std::string& id) const {
    // A closed table is logged as an error and ends the lookup, while a missing id below gets a
    // plain log line.
    if (!languageFile) {
        engine::Debug::LogError("Error occurred while geting localized string");
        return "";
    }
    std::string value = languageFile->GetString(id, kTextKey, "");
    // A lone space is logged as missing too, but is still returned as stored.
    if (value.empty() || value == " ") engine::Debug::Log("MISSING LANG: sectionName=" + id + " -> " + value);
    return value;
}

std::string LanguageController::WithNewLines(std::string text) {
    std::replace(text.begin(), text.end(), '#', '\n');
    return text;
}

std::string LanguageController::WithSpaces(std::string text) {
    std::replace(text.begin(), text.end(), '^', ' ');
    return text;
}

std::string LanguageController::GetLocalizedStringWithNewLineCharacters(const std::string& id) const {
    return WithNewLines(GetLocalizedString(id));
}

std::string LanguageController::GetStringWithSpaces(const std::string& id) const {
    return WithSpaces(GetLocalizedString(id));
}

std::string LanguageController::GetStringWithNewLinesAndSpaces(const std::string& id) const {
    return WithSpaces(WithNewLines(GetLocalizedString(id)));
}

std::string LanguageController::GetRichString(const std::string& id) const {
    const std::string text = GetLocalizedString(id);
    const std::string_view marker = "<br>";
    std::string out;
    size_t from = 0;
    // For "a<br>b" the marker is found at 1, "a" and a line break are written, and the search goes
    // on from 5.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, from)) {
        out.append(text, from, at - from).push_back('\n');
        from = at + marker.size();
    }
    // Adds what follows the last marker, or the whole text when there was none.
    return out.append(text, from);
}
