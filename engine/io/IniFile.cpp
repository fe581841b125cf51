/*
 * Turns INI text into an ordered list of sections with ordered key and value strings, and back.
 * Parsing feeds the same setter that callers use, so duplicate sections and keys merge by one
 * rule. Values stay text in memory; the typed getters convert on each call and fall back to the
 * caller's default. A map from section name to list position speeds up section lookup, while keys
 * are searched in order within their section.
 */
#include "engine/io/IniFile.h"

#include <limits>

#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {
// Strips spaces and tabs only, so a carriage return has to be removed separately. Text of nothing
// but blanks gives an empty view, and the result points into the caller's text.
std::string_view TrimSpaces(std::string_view t) {
    size_t b = t.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    size_t e = t.find_last_not_of(" \t");
    return t.substr(b, e - b + 1);
}
}  // namespace

// Lenient: lines it cannot use are skipped, so it always returns a file object, possibly an empty
// one. TryParse is the strict variant.
IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    // A UTF-8 byte order mark would otherwise stick to the first line and hide a "[section]"
    // there.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Section* current = nullptr;
    while (!text.empty()) {
        size_t end = text.find('\n');
        // Without a final line break, end is npos and the rest of the text is the last line.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view t = TrimSpaces(line);
        if (t.empty() || t.front() == ';' || t.front() == '#') continue;
        // A lone "[" fails the second test, so there are at least two characters and size - 2
        // cannot wrap. "[]" names section "".
        if (t.front() == '[' && t.back() == ']') {
            current = &ini.GetOrAddSection(TrimSpaces(t.substr(1, t.size() - 2)));
            continue;
        }
        // The first '=' divides the line, so "a=b=c" gives key "a" and value "b=c".
        size_t eq = t.find('=');
        if (eq == std::string_view::npos) continue;  // not a key line
        std::string_view key = TrimSpaces(t.substr(0, eq));
        if (key.empty()) continue;
        // Created only when such a key turns up, so a file that starts with a section header gets
        // no empty section in front.
        if (!current) current = &ini.GetOrAddSection("");
        ini.SetString(current->name, key, std::string(TrimSpaces(t.substr(eq + 1))));
        current = ini.FindSection(current->name);  // SetString may grow the section list
    }
    return ini;
}

// Walks the text once only to judge its lines, then leaves the reading to Parse. Both loops must
// agree on what a section, comment and key line is; change them together.
std::optional<IniFile> IniFile::TryParse(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    std::string_view rest = text;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view t = TrimSpaces(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Trimmed again because blanks may stand before the carriage return.
        if (!t.empty() && t.back() == '\r') t = TrimSpaces(t.substr(0, t.size() - 1));
        if (t.empty() || t.front() == ';' || t.front() == '#') continue;
        if (t.front() == '[' && t.back() == ']') continue;
        size_t eq = t.find('=');
        // "=5" is refused here, while Parse skips it.
        if (eq == std::string_view::npos || TrimSpaces(t.substr(0, eq)).empty()) return std::nullopt;
    }
    return Parse(text);
}

IniFile IniFile::FromResource(std::string_view name) {
    auto text = Resources::LoadText(name);
    if (!text) {
        Debug::LogError("ini: no text asset " + std::string(name));
        return {};
    }
    return Parse(*text);
}

// Unlike FromResource this logs nothing itself, and the caller cannot tell a missing file from an
// empty one.
IniFile IniFile::FromDataFolder(std::string_view fileName) {
    auto text = DataFolder::ReadText(fileName);
    return text ? Parse(*text) : IniFile();
}

// The pointer goes into the section vector and holds only until a section is added.
IniFile::Section* IniFile::FindSection(std::string_view name) {
    auto it = sectionIndex_.find(name);
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}
const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    auto it = sectionIndex_.find(name);
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}
IniFile::Section& IniFile::GetOrAddSection(std::string_view name) {
    if (auto* s = FindSection(name)) return *s;
    // The size before push_back is the new section's position: with two sections present it gets
    // 2. Positions are stored because growth moves the sections in memory, and they stay right
    // because sections are never removed.
    sectionIndex_.emplace(std::string(name), sections_.size());
    sections_.push_back({std::string(name), {}});
    return sections_.back();
}

bool IniFile::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }
bool IniFile::HasKey(std::string_view section, std::string_view key) const { return Find(section, key).has_value(); }

// Names are compared exactly, case included. Returns a copy, so it outlives later changes; a key
// with an empty value is found and differs from a missing one.
std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (!s) return std::nullopt;
    for (auto& [k, v] : s->entries)
        if (k == key) return v;
    return std::nullopt;
}

std::string IniFile::GetString(std::string_view section, std::string_view key, std::string fallback) const {
    auto v = Find(section, key);
    return v ? *v : std::move(fallback);
}

long long IniFile::GetLong(std::string_view section, std::string_view key, long long fallback) const {
    auto v = Find(section, key);
    return v ? Culture::ParseInt(*v).value_or(fallback) : fallback;
}

// A number outside int gives the fallback and is not clamped: 3000000000 with fallback 5 returns
// 5.
int IniFile::GetInt(std::string_view section, std::string_view key, int fallback) const {
    long long v = GetLong(section, key, fallback);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(v);
}

double IniFile::GetDouble(std::string_view section, std::string_view key, double fallback) const {
    auto v = Find(section, key);
    return v ? Culture::ParseDouble(*v).value_or(fallback) : fallback;
}

float IniFile::GetFloat(std::string_view section, std::string_view key, float fallback) const {
    auto v = Find(section, key);
    return v ? Culture::ParseFloat(*v).value_or(fallback) : fallback;
}

bool IniFile::GetBool(std::string_view section, std::string_view key, bool fallback) const {
    auto v = Find(section, key);
    if (!v) return fallback;
    std::string lower;
    // Only ASCII capitals are lowered, independent of the locale: 'T' is 84, plus 32 is 't'.
    for (char c : *v) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
    return fallback;
}

// Walks the vector, not the index, which would give alphabetical order. Sections without keys are
// listed too.
std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> out;
    for (auto& s : sections_) out.push_back(s.name);
    return out;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
    std::vector<std::string> out;
    if (const Section* s = FindSection(section))
        for (auto& [k, v] : s->entries) out.push_back(k);
    return out;
}

// A known key is overwritten where it stands, so "a=1", "b=2", "a=3" in one section ends as a=3,
// b=2. New keys go to the end, and a missing section is created.
void IniFile::SetString(std::string_view section, std::string_view key, std::string value) {
    Section& s = GetOrAddSection(section);
    for (auto& [k, v] : s.entries)
        if (k == key) {
            v = std::move(value);
            return;
        }
    s.entries.emplace_back(std::string(key), std::move(value));
}

void IniFile::SetInt(std::string_view section, std::string_view key, long long value) {
    SetString(section, key, std::to_string(value));
}
void IniFile::SetDouble(std::string_view section, std::string_view key, double value) {
    SetString(section, key, Culture::FloatToString(value));
}
// Writes words that GetBool accepts.
void IniFile::SetBool(std::string_view section, std::string_view key, bool value) {
    SetString(section, key, value ? "true" : "false");
}

// The section stays, even when its last key goes; false means there was nothing to remove.
bool IniFile::RemoveKey(std::string_view section, std::string_view key) {
    Section* s = FindSection(section);
    if (!s) return false;
    return std::erase_if(s->entries, [&](const auto& e) { return e.first == key; }) > 0;
}

std::string IniFile::ToText() const {
    std::string out;
    for (auto& s : sections_) {
        // The unnamed section goes without a header only in first place. Added later, it needs
        // "[]", or its keys would be read as part of the section above.
        if (!s.name.empty() || &s != &sections_.front()) out += "[" + s.name + "]\n";
        for (auto& [k, v] : s.entries) {
            // A line break would start a new line on reading: it cannot be kept inside a value.
            std::string value = v;
            for (char& c : value)
                if (c == '\n' || c == '\r') c = ' ';
            out += k + "=" + value + "\n";
        }
    }
    return out;
}

bool IniFile::SaveToDataFolder(std::string_view fileName) const { return DataFolder::WriteText(fileName, ToText()); }

}  // namespace engine
