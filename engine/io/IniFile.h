// INI text: "[section]" lines, "key=value" lines, whole-line comments starting with ';' or '#'.
// A value runs to the end of its line and keeps every character (';', '#', '^', "<br>" included);
// only spaces around keys and values are trimmed. Keys before any section belong to section "".
// A key given twice in a section keeps its last value; a section given twice is one section.
// Numbers are read in the fixed culture; a missing key or unreadable value gives the default.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class IniFile {
public:
    IniFile() = default;
    static IniFile Parse(std::string_view text);
    // None when the text is no INI text: a NUL byte, or a line that is neither blank, a comment,
    // a "[section]" nor a "key=value" line. Otherwise the same as Parse.
    static std::optional<IniFile> TryParse(std::string_view text);
    // A packaged text asset by name; empty (and logged) when missing.
    static IniFile FromResource(std::string_view name);
    // A file of the data folder; empty when it does not exist.
    static IniFile FromDataFolder(std::string_view fileName);

    bool HasSection(std::string_view section) const;
    bool HasKey(std::string_view section, std::string_view key) const;
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string GetString(std::string_view section, std::string_view key, std::string fallback = {}) const;
    int GetInt(std::string_view section, std::string_view key, int fallback = 0) const;
    long long GetLong(std::string_view section, std::string_view key, long long fallback = 0) const;
    double GetDouble(std::string_view section, std::string_view key, double fallback = 0) const;
    float GetFloat(std::string_view section, std::string_view key, float fallback = 0) const;
    // "true"/"false" in any case, "1"/"0".
    bool GetBool(std::string_view section, std::string_view key, bool fallback = false) const;

    // Sections in file order, and the keys of one section in file order.
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

    void SetString(std::string_view section, std::string_view key, std::string value);
    void SetInt(std::string_view section, std::string_view key, long long value);
    void SetDouble(std::string_view section, std::string_view key, double value);
    void SetBool(std::string_view section, std::string_view key, bool value);
    bool RemoveKey(std::string_view section, std::string_view key);

    // The text form, sections and keys in their order; reads back to the same content.
    std::string ToText() const;
    bool SaveToDataFolder(std::string_view fileName) const;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;
    Section& GetOrAddSection(std::string_view name);
    std::vector<Section> sections_;
    std::map<std::string, size_t, std::less<>> sectionIndex_;  // catalogues hold hundreds of sections
};

}  // namespace engine
