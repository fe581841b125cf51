// The INI text assets the jump reads ("[section]" and "key=value" lines), with typed reads that
// fall back to the caller's default for a missing key or a value that does not parse.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JumpIni {
public:
    static JumpIni Parse(std::string_view text);
    // The packaged asset at a resource path; empty (and logged) when missing.
    static JumpIni FromResource(const std::string& path);

    bool HasSection(std::string_view section) const;
    // Section names in file order ("" first, for keys before any section).
    std::vector<std::string> Sections() const;
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string GetString(std::string_view section, std::string_view key, std::string fallback = {}) const;
    int GetInt(std::string_view section, std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view section, std::string_view key, float fallback = 0) const;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    const Section* FindSection(std::string_view name) const;
    std::vector<Section> sections_;
};
