/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which ignore the
 * locale. The parsers share Trim and accept a text only when all of it is used up, so "12px" gives
 * nothing rather than 12.
 */
#include "engine/runtime/Culture.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/runtime/Math.h"

namespace engine::Culture {

std::string FloatToString(double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

std::string FloatToString(double value, int decimals) {
    // Rounded beforehand because to_chars works on the exact binary value: 1.005 is stored
    // slightly low and would print as "1.00" instead of "1.01".
    double rounded = Mathf::RoundAwayFromZero(value, decimals);
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    // Drops the sign of a negative zero: -0.04 with one decimal would otherwise read "-0.0".
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string_view Trim(std::string_view t) {
    size_t b = t.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = t.find_last_not_of(" \t\r\n");
    return t.substr(b, e - b + 1);
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes a minus sign but no leading plus, so the plus is removed here.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // std::from_chars also reads "inf" and "nan"; the finite check turns those away.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(std::string_view text) {
    auto d = ParseDouble(text);
    if (!d) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<long long> ParseInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace engine::Culture
