// One parameter value of an analytics or app event: a text, a whole number, a decimal or a flag.
#pragma once
#include <map>
#include <string>
#include <variant>

namespace engine {

class EventValue {
public:
    EventValue(const char* text) : value(std::string(text)) {}
    EventValue(std::string text) : value(std::move(text)) {}
    EventValue(int number) : value(static_cast<long long>(number)) {}
    EventValue(long long number) : value(number) {}
    EventValue(double number) : value(number) {}
    EventValue(bool flag) : value(flag) {}

    // Numbers in the fixed culture ("2.5"), flags as "true"/"false".
    std::string ToString() const;
    bool operator==(const EventValue&) const = default;

    std::variant<std::string, long long, double, bool> value;
};

using EventParameters = std::map<std::string, EventValue>;

}  // namespace engine
