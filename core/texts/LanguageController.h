// The texts shown to the player, by text id, from the table of the device's language.
#pragma once
#include <optional>
#include <string>

#include "engine/io/IniFile.h"
#include "engine/scene/Singleton.h"

class LanguageController : public engine::Singleton<LanguageController> {
public:
    static constexpr const char* kResourceFolder = "Languages/";
    static constexpr const char* kFilePrefix = "Strings_";
    static constexpr const char* kTextKey = "text";

    int userLanguage = 10;
    std::string userLanguageString = "English";
    // The open table; none once closed.
    std::optional<engine::IniFile> languageFile;

    void Awake() override;

    // The text as stored ('#', '^' and "<br>" untouched); "" when the id is missing, logged.
    std::string GetLocalizedString(const std::string& id) const;
    // '#' becomes a line break.
    std::string GetLocalizedStringWithNewLineCharacters(const std::string& id) const;
    // '^' becomes a space.
    std::string GetStringWithSpaces(const std::string& id) const;
    // '#' becomes a line break, then '^' a space.
    std::string GetStringWithNewLinesAndSpaces(const std::string& id) const;
    // "<br>" becomes a line break.
    std::string GetRichString(const std::string& id) const;

    // Picks the device's language again and reloads its table.
    void Initialize();
    // Later lookups yield "".
    void CloseCurrentLanguageFile() { languageFile.reset(); }

    // Units that follow the language: " m", " m/s", " km/h", or their Russian forms.
    std::string DistanceUnit() const { return IsRussian() ? " м" : " m"; }
    std::string SpeedUnit() const { return IsRussian() ? " м/с" : " m/s"; }
    std::string KilometresPerHourUnit() const { return IsRussian() ? " км/ч" : " km/h"; }

    // The marker replacements the lookups apply, for texts that come from elsewhere.
    static std::string WithNewLines(std::string text);
    static std::string WithSpaces(std::string text);

private:
    bool IsRussian() const { return userLanguageString == "Russian"; }
};
