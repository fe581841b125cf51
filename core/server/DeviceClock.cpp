/*
 * Supplies local date-times and converts them to and from text and the binary format's ticks.
 * LocalNow takes the replacement clock if one is set, otherwise the system clock split into
 * calendar fields by the device's zone. Parse and LocalNow both build their result through Civil,
 * so the values carry no zone and can be subtracted directly.
 */
#include "core/server/DeviceClock.h"

#include <cstdio>
#include <ctime>

#include "engine/scene/Engine.h"

namespace {
// Holds the replacement clock. The first call registers a hook that clears it on an engine reset,
// so it does not leak into the next run.
std::function<LocalDateTime()>& override() {
    static std::function<LocalDateTime()> clock;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::AddEngineResetHook([] { clock = nullptr; });
    }
    return clock;
}

// Does not check its fields; the caller must pass a real date.
LocalDateTime Civil(int y, unsigned mo, unsigned d, long long h, long long mi, long long s) {
    using namespace std::chrono;
    local_days date{year(y) / month(mo) / day(d)};
    return LocalDateTime(date) + hours(h) + minutes(mi) + seconds(s);
}

// Reads without a bounds check, so the caller must have checked the length. Signs and spaces are
// refused.
bool Digits(std::string_view text, size_t from, size_t count, int& value) {
    value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}
}  // namespace

LocalDateTime DeviceClock::LocalNow() {
    if (override()) return override()();
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // Before 1970 the remainder is negative: -300 becomes 700.
    if (ms < 0) ms += 1000;
    // tm counts years from 1900 and months from 0.
    return Civil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec) +
           std::chrono::milliseconds(ms);
}

void DeviceClock::Set(std::function<LocalDateTime()> clock) { override() = std::move(clock); }

std::string DeviceClock::Format(LocalDateTime when) {
    using namespace std::chrono;
    auto date = floor<days>(when);
    year_month_day ymd{date};
    hh_mm_ss time{floor<seconds>(when - date)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<LocalDateTime> DeviceClock::Parse(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, s;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) ||
        !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
        return std::nullopt;
    // The calendar check refuses dates such as 30 February, which the digit test lets through.
    std::chrono::year_month_day ymd{std::chrono::year(y) / mo / d};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return Civil(y, mo, d, h, mi, s);
}

namespace {
// Ticks from 0001-01-01 to 1970-01-01, the epoch of local_time.
constexpr int64_t kTicksAtEpoch = 621355968000000000LL;
// One tick is 100 ns, so 10,000 make a millisecond.
constexpr int64_t kTicksPerMillisecond = 10000;
constexpr int kLocalKind = 2;
}  // namespace

engine::nrbf::DateTime DeviceClock::ToBinary(LocalDateTime when) {
    return {.ticks = kTicksAtEpoch + when.time_since_epoch().count() * kTicksPerMillisecond, .kind = kLocalKind};
}

// Ticks below a millisecond are dropped: 15,000 ticks past the epoch give 1 ms. The stored kind is
// not looked at.
LocalDateTime DeviceClock::FromBinary(const engine::nrbf::DateTime& stored) {
    return LocalDateTime(std::chrono::milliseconds((stored.ticks - kTicksAtEpoch) / kTicksPerMillisecond));
}
