// Typed settings, each declared once (name, default, validator, secret flag) where it is used.
// Values come from data/settings.ini, then a user file, then the command line; a value that fails
// its type or validator is rejected with a log line and the previous value stays.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings {
public:
    enum class Type { Bool, Int, Float, String };
    struct Spec {
        std::string name;
        Type type = Type::String;
        std::string defaultValue;
        bool secret = false;
        std::function<bool(const std::string&)> validate;  // on the raw text, after the type check
    };

    static Settings& Get();

    void Declare(Spec spec);
    bool IsDeclared(const std::string& name) const;
    // Declared, or given a value by a file already loaded (the shipped file names every setting).
    bool IsKnown(const std::string& name) const { return entries_.count(name) > 0; }
    // Reads "key = value" lines ("#" and ";" start comments, "[section]" prefixes "section.").
    // A missing file is not an error; returns false for a file that exists but cannot be read, or
    // one with a line that was refused.
    bool LoadFile(const std::string& path);
    bool LoadText(std::string_view text, std::string_view source);  // false when a line was refused
    // Sets one value from text; returns false (and logs) when the text does not fit the declaration.
    bool Set(const std::string& name, const std::string& value, std::string_view source = "code");
    // Resets every value to its default (tests).
    void ResetToDefaults();

    std::string GetString(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    long long GetInt(const std::string& name) const;
    double GetFloat(const std::string& name) const;

private:
    struct Entry {
        std::optional<Spec> spec;
        std::optional<std::string> value;  // raw; kept for keys declared after loading
    };
    bool Accepts(const Spec& spec, const std::string& value) const;
    const std::string* Raw(const std::string& name) const;
    std::map<std::string, Entry> entries_;
};

// A declared setting of type T (bool, int, double or std::string).
template <class T>
class Setting {
public:
    Setting(std::string name, T defaultValue, std::function<bool(const T&)> validate = {}, bool secret = false);
    T Get() const;
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

extern template class Setting<bool>;
extern template class Setting<int>;
extern template class Setting<double>;
extern template class Setting<std::string>;

}  // namespace engine
