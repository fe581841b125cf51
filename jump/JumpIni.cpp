/*
 * Turns INI text into a list of sections, each with its key and value pairs in order of first
 * appearance, and answers lookups by linear search. Parse does all the building. The typed getters
 * go through Find and return the caller's fallback when nothing is found or a number cannot be
 * used. Section names and keys must match exactly, including case.
 */
#include "jump/JumpIni.h"

#include <climits>

#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "jump/JumpAssets.h"

using engine::Culture::Trim;

JumpIni JumpIni::Parse(std::string_view text) {
    JumpIni ini;
    // Keys ahead of the first header land in this nameless section, so a parsed result has at
    // least one section even for empty text.
    ini.sections_.push_back({"", {}});
    // An index rather than a pointer, because push_back may move the sections.
    size_t current = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // The last line may lack a newline; npos + 1 would wrap to 0 and read the same text again
        // without end.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        // Both brackets must be present, so the line has at least two characters and size() - 2
        // below cannot wrap.
        if (line.front() == '[' && line.back() == ']') {
            std::string name(Trim(line.substr(1, line.size() - 2)));
            current = ini.sections_.size();
            // A repeated header reopens the earlier section, so its keys are merged instead of
            // being hidden behind the first match in FindSection.
            for (size_t i = 0; i < ini.sections_.size(); ++i)
                if (ini.sections_[i].name == name) current = i;
            if (current == ini.sections_.size()) ini.sections_.push_back({name, {}});
            continue;
        }
        // Only the first "=" splits the line: "a=b=c" gives key "a" and value "b=c".
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string key(Trim(line.substr(0, eq)));
        std::string value(Trim(line.substr(eq + 1)));
        auto& entries = ini.sections_[current].entries;
        bool replaced = false;
        // A repeated key takes the later value but keeps its first position.
        for (auto& entry : entries)
            if (entry.first == key) entry.second = value, replaced = true;
        if (!replaced) entries.emplace_back(std::move(key), std::move(value));
    }
    return ini;
}

JumpIni JumpIni::FromResource(const std::string& path) {
    std::optional<std::string> text = JumpAssets::LoadText(path);
    if (!text) {
        engine::Debug::LogError("Missing text asset " + path);
        return {};
    }
    return Parse(*text);
}

const JumpIni::Section* JumpIni::FindSection(std::string_view name) const {
    for (const Section& section : sections_)
        if (section.name == name) return &section;
    return nullptr;
}

std::vector<std::string> JumpIni::Sections() const {
    std::vector<std::string> names;
    for (const Section& section : sections_) names.push_back(section.name);
    return names;
}

bool JumpIni::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

std::optional<std::string> JumpIni::Find(std::string_view section, std::string_view key) const {
    if (const Section* s = FindSection(section))
        for (const auto& entry : s->entries)
            if (entry.first == key) return entry.second;
    return std::nullopt;
}

std::string JumpIni::GetString(std::string_view section, std::string_view key, std::string fallback) const {
    std::optional<std::string> value = Find(section, key);
    return value ? *value : fallback;
}

int JumpIni::GetInt(std::string_view section, std::string_view key, int fallback) const {
    std::optional<std::string> value = Find(section, key);
    if (!value) return fallback;
    std::optional<long long> number = engine::Culture::ParseInt(*value);
    // A number outside the int range yields the fallback instead of a truncated value.
    return number && *number >= INT_MIN && *number <= INT_MAX ? static_cast<int>(*number) : fallback;
}

float JumpIni::GetFloat(std::string_view section, std::string_view key, float fallback) const {
    std::optional<std::string> value = Find(section, key);
    if (!value) return fallback;
    std::optional<float> number = engine::Culture::ParseFloat(*value);
    return number ? *number : fallback;
}
