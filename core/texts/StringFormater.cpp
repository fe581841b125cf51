/*
 * Turns ids, whole numbers and durations into display text without keeping any state. The float
 * form of the thousands text rounds and limits its value, then hands it to the integer form.
 */
#include "core/texts/StringFormater.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace core {

std::string StringFormater::FormatStringToId(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    size_t first = digits.find_first_not_of('0');
    // Text without digits, or with zeros only such as "000", gives an empty id.
    return first == std::string::npos ? std::string() : digits.substr(first);
}

std::string StringFormater::NumberTousandSpaces(long long number) {
    // The sign is dropped in unsigned arithmetic, because the magnitude of the smallest long long
    // does not fit a long long.
    std::string digits = std::to_string(number < 0 ? -static_cast<unsigned long long>(number) : number);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A space goes in where the digits left are a multiple of three: 1234567 gets one with 6
        // left and one with 3 left. The sign is added afterwards, so -100 stays "-100".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return number < 0 ? "-" + out : out;
}

std::string StringFormater::NumberTousandSpaces(float number) {
    // A save may hold any float: what no whole number can show reads as 0 or the nearest end.
    if (!std::isfinite(number)) return "0";
    double rounded = std::nearbyint(static_cast<double>(number));
    constexpr double kBeyond = 9223372036854775808.0;  // 2^63
    // 2^63 itself is already too large for long long, but -2^63 still fits, hence >= here and <
    // below.
    if (rounded >= kBeyond) return NumberTousandSpaces(std::numeric_limits<long long>::max());
    if (rounded < -kBeyond) return NumberTousandSpaces(std::numeric_limits<long long>::min());
    return NumberTousandSpaces(static_cast<long long>(rounded));
}

std::string StringFormater::FormatSeconds(long long t) {
    if (t >= 3600) return std::to_string(t / 3600) + "h " + std::to_string((t % 3600) / 60) + "min";
    long long r = t % 3600;
    // From ten minutes on the seconds are dropped: 725 gives "12min", while 125 gives "2min 5s".
    if (r >= 600) return std::to_string(r / 60) + "min";
    if (r >= 60) return std::to_string(r / 60) + "min " + std::to_string(r % 60) + "s";
    if (r >= -59) return std::to_string(r) + "s";
    return {};
}

std::string StringFormater::FormatSecondsToCompleteTime(long long t) {
    long long hours = t / 3600;
    long long minutes = (t % 3600) / 60;
    // Negative seconds are raised to 0, so -5 gives "0:00".
    long long seconds = std::max<long long>(0, (t % 3600) % 60);
    auto two = [](long long v) { return (v >= 0 && v <= 9 ? "0" : "") + std::to_string(v); };
    std::string text = hours > 0 ? std::to_string(hours) + ":" : std::string();
    // Minutes are padded only behind an hour: 3605 gives "1:00:05".
    text += hours > 0 ? two(minutes) : std::to_string(minutes);
    return text + ":" + two(seconds);
}

}  // namespace core
