/*
 * Keeps one table of raw text values by name, each with an optional declaration giving its type,
 * default and validator. Values and declarations may arrive in either order: whichever comes
 * second triggers the check in Accepts, so text loaded before its declaration waits unchecked. The
 * getters look the text up through Raw and convert it on each call. A Setting<T> holds just its
 * name; its constructor declares it in the shared table and its Get reads back from there.
 */
#include "engine/runtime/Settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"

namespace engine {

// Built on first use, so a Setting with static storage in another source file can declare itself
// during start-up, whatever the initialisation order.
Settings& Settings::Get() {
    static Settings s;
    return s;
}

void Settings::Declare(Spec spec) {
    // Finds the entry a loaded file may already have made for this name, or creates an empty one.
    auto& e = entries_[spec.name];
    if (e.spec) return;  // declared once; a second declaration of the same name is ignored
    e.spec = std::move(spec);
    // The value was stored by Set before a type was known. If it fails now it is dropped, and Raw
    // falls back to the default.
    if (e.value && !Accepts(*e.spec, *e.value)) {
        Debug::LogError("settings: rejected value of " + e.spec->name);
        e.value.reset();
    }
}

bool Settings::IsDeclared(const std::string& name) const {
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.spec.has_value();
}

bool Settings::Accepts(const Spec& spec, const std::string& v) const {
    bool typed = true;
    switch (spec.type) {
        case Type::Bool: typed = v == "true" || v == "false" || v == "1" || v == "0"; break;
        case Type::Int: typed = Culture::ParseInt(v).has_value(); break;
        case Type::Float: typed = Culture::ParseDouble(v).has_value(); break;
        case Type::String: break;
    }
    // The validator runs only on text that passed the type check: "abc" for an Int is refused
    // before the validator would convert it.
    return typed && (!spec.validate || spec.validate(v));
}

bool Settings::Set(const std::string& name, const std::string& value, std::string_view source) {
    // Creates the entry even for an undeclared name, which makes IsKnown true and holds the value
    // until Declare checks it.
    auto& e = entries_[name];
    if (e.spec && !Accepts(*e.spec, value)) {
        // Secret values never reach the log.
        Debug::LogError("settings: " + std::string(source) + ": invalid value for " + name +
                        (e.spec->secret ? std::string() : " (\"" + value + "\")"));
        return false;
    }
    e.value = value;
    return true;
}

// A refused line does not stop the load; the rest still applies, and a repeated key takes its last
// accepted value.
bool Settings::LoadText(std::string_view text, std::string_view source) {
    bool allAccepted = true;
    std::istringstream in{std::string(text)};
    std::string line, section;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so the logged number matches the line in the file.
        ++number;
        auto t = Culture::Trim(line);
        if (t.empty() || t[0] == '#' || t[0] == ';') continue;
        // A lone "[" fails the second test, so the size is at least 2 and the subtraction cannot
        // wrap.
        if (t.front() == '[' && t.back() == ']') {
            section = std::string(Culture::Trim(t.substr(1, t.size() - 2)));
            continue;
        }
        // Splits at the first "=", so "a = b=c" gives key "a" and value "b=c".
        auto eq = t.find('=');
        if (eq == std::string_view::npos) {
            Debug::LogError("settings: " + std::string(source) + ":" + std::to_string(number) + ": expected key = value");
            allAccepted = false;
            continue;
        }
        std::string key(Culture::Trim(t.substr(0, eq)));
        std::string value(Culture::Trim(t.substr(eq + 1)));
        // After "[audio]", the line "volume = 1" sets "audio.volume".
        if (!section.empty()) key = section + "." + key;
        // Set stands left of the && so that it still runs after an earlier line was refused.
        allAccepted = Set(key, value, source) && allAccepted;
    }
    return allAccepted;
}

bool Settings::LoadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (!std::filesystem::exists(path)) return true;  // absent: defaults stand
        Debug::LogError("settings: cannot open " + path);
        return false;
    }
    std::stringstream ss;
    // An empty file sets the fail bit on ss, not on f, and then loads as empty text with nothing
    // refused.
    ss << f.rdbuf();
    if (f.bad()) {
        Debug::LogError("settings: cannot read " + path);
        return false;
    }
    return LoadText(ss.str(), path);
}

void Settings::ResetToDefaults() {
    // Declarations and names stay, but values held for undeclared names are lost as well.
    for (auto& [name, e] : entries_) e.value.reset();
}

// The pointer leads into the map entry, so it must not be kept across a Set or reset of that name.
// Null means neither a value nor a declaration exists.
const std::string* Settings::Raw(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    if (it->second.value) return &*it->second.value;
    if (it->second.spec) return &it->second.spec->defaultValue;
    return nullptr;
}

std::string Settings::GetString(const std::string& name) const {
    auto* r = Raw(name);
    return r ? *r : std::string();
}
bool Settings::GetBool(const std::string& name) const {
    auto* r = Raw(name);
    return r && (*r == "true" || *r == "1");
}
// The declared type is not consulted: text that does not parse, or an unknown name, reads as 0.
long long Settings::GetInt(const std::string& name) const {
    auto* r = Raw(name);
    return r ? Culture::ParseInt(*r).value_or(0) : 0;
}
double Settings::GetFloat(const std::string& name) const {
    auto* r = Raw(name);
    return r ? Culture::ParseDouble(*r).value_or(0.0) : 0.0;
}

namespace {
// The primary templates have no body, so a further setting type needs a TypeOf, a ToText, a
// FromText and an explicit instantiation at the end.
template <class T>
Settings::Type TypeOf();
template <> Settings::Type TypeOf<bool>() { return Settings::Type::Bool; }
template <> Settings::Type TypeOf<int>() { return Settings::Type::Int; }
template <> Settings::Type TypeOf<double>() { return Settings::Type::Float; }
template <> Settings::Type TypeOf<std::string>() { return Settings::Type::String; }

std::string ToText(bool v) { return v ? "true" : "false"; }
std::string ToText(int v) { return std::to_string(v); }
std::string ToText(double v) { return Culture::FloatToString(v); }
std::string ToText(const std::string& v) { return v; }

template <class T>
T FromText(const std::string& s);
template <> bool FromText<bool>(const std::string& s) { return s == "true" || s == "1"; }
template <> int FromText<int>(const std::string& s) { return static_cast<int>(Culture::ParseInt(s).value_or(0)); }
template <> double FromText<double>(const std::string& s) { return Culture::ParseDouble(s).value_or(0); }
template <> std::string FromText<std::string>(const std::string& s) { return s; }
}  // namespace

// If the name is already declared, the earlier default and validator stay in force and both
// objects read the same value.
template <class T>
Setting<T>::Setting(std::string name, T defaultValue, std::function<bool(const T&)> validate, bool secret)
    : name_(std::move(name)) {
    Settings::Spec spec;
    spec.name = name_;
    spec.type = TypeOf<T>();
    spec.defaultValue = ToText(defaultValue);
    spec.secret = secret;
    // Captures the validator by value because the spec outlives this constructor.
    if (validate) spec.validate = [validate](const std::string& raw) { return validate(FromText<T>(raw)); };
    Settings::Get().Declare(std::move(spec));
}

template <class T>
T Setting<T>::Get() const {
    // Nothing is cached, so a later Set or reset shows at the next call.
    return FromText<T>(Settings::Get().GetString(name_));
}

template class Setting<bool>;
template class Setting<int>;
template class Setting<double>;
template class Setting<std::string>;

}  // namespace engine
