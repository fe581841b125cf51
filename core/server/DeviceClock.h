// The device's clock as the game reads it: local date and time of day, no zone, to the millisecond.
// Texts of date-times have one form, "yyyy-MM-dd HH:mm:ss", read and written by the same code.
#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/BinaryRecord.h"

using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;

class DeviceClock {
public:
    static LocalDateTime LocalNow();
    // Tests: a clock of their own; none returns to the device's.
    static void Set(std::function<LocalDateTime()> clock);

    // Whole seconds; a fraction of a second is dropped.
    static std::string Format(LocalDateTime when);
    // None for any text that is not exactly that form with a real date and time.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    // The binary object format's date-time (100 ns ticks since 0001-01-01, kind local) and back.
    static engine::nrbf::DateTime ToBinary(LocalDateTime when);
    static LocalDateTime FromBinary(const engine::nrbf::DateTime& stored);
};
