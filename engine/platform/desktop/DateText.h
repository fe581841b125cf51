// Stored dates as "yyyy-MM-dd HH:mm:ss" in UTC, so a change of time zone moves nothing.
#pragma once
#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace engine {

inline std::string UtcDateText(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

inline std::optional<std::chrono::system_clock::time_point> ParseUtcDateText(const std::string& text) {
    std::tm tm{};
    const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
    if (!end || *end) return std::nullopt;
    // The clock counts nanoseconds in 64 bits (up to the year 2262): a date beyond reads as unreadable.
    if (tm.tm_year + 1900 < 1970 || tm.tm_year + 1900 > 2200) return std::nullopt;
    return std::chrono::system_clock::from_time_t(timegm(&tm));
}

}  // namespace engine
