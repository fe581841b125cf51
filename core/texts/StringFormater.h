// Shared text forms: user ids from platform ids, thousands with spaces, two duration forms.
#pragma once
#include <string>
#include <string_view>

namespace core {

struct StringFormater {
    // Digits only, leading zeros dropped ("g0012034" -> "12034").
    static std::string FormatStringToId(std::string_view text);
    static std::string NumberTousandSpaces(long long number);
    static std::string NumberTousandSpaces(float number);  // rounded to a whole number first
    // Short form with unit letters: "1h 2min", "10min", "2min 5s", "59s".
    static std::string FormatSeconds(long long seconds);
    // Clock form: "1:02:05", "2:05", "0:05".
    static std::string FormatSecondsToCompleteTime(long long seconds);
};

}  // namespace core
