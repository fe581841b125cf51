/*
 * Checks the static text helpers with plain values: ids cut from strings, numbers in groups of
 * three, and durations in two forms. The functions need no scene or engine, so each row stands
 * alone. The rows cluster at the edges, where a unit appears or disappears or a float does not fit
 * a whole number.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/texts/StringFormater.h"

using core::StringFormater;

TEST(StringFormater, IdsAndThousands) {
    // Letters and zeros in front are dropped and the inner zero stays. If nothing is left, as with
    // 000, the result is empty, not 0.
    EXPECT_EQ(StringFormater::FormatStringToId("g0012034"), "12034");
    EXPECT_EQ(StringFormater::FormatStringToId("000"), "");
    EXPECT_EQ(StringFormater::FormatStringToId("abc"), "");
    EXPECT_EQ(StringFormater::NumberTousandSpaces(1234567LL), "1 234 567");
    EXPECT_EQ(StringFormater::NumberTousandSpaces(999LL), "999");
    EXPECT_EQ(StringFormater::NumberTousandSpaces(-4500LL), "-4 500");
    EXPECT_EQ(StringFormater::NumberTousandSpaces(12.7f), "13");
}

// NaN and both infinities give 0, while finite values beyond 64 bits stop at the nearest end of
// the range. A half is not rounded away from zero: -2.5 gives -2, not -3.
TEST(StringFormater, FloatsNoWholeNumberCanHoldReadAsZeroOrTheNearestEnd) {
    // A save's travelled distance may hold anything a float can.
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "0"},
        {-std::numeric_limits<float>::infinity(), "0"},
        {1e30f, "9 223 372 036 854 775 807"},
        {std::numeric_limits<float>::max(), "9 223 372 036 854 775 807"},
        {-1e30f, "-9 223 372 036 854 775 808"},
        {1152921504606846976.0f, "1 152 921 504 606 846 976"},  // 2^60, exact in a float
        {-2.5f, "-2"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringFormater::NumberTousandSpaces(c.value), c.text) << c.value;
}

TEST(StringFormater, Durations) {
    struct Case {
        long long t;
        const char* shortForm;
        const char* clock;
    };
    // The short form drops seconds once there are hours: 3725 is 1 h 2 min 5 s and reads "1h
    // 2min". It also drops them at 605 but keeps them at 125. In the clock form minutes are padded
    // only behind hours. Below zero, whole minutes are cut towards zero and seconds show as 00, so
    // -65 gives -1:00 and -5 gives 0:00.
    const Case cases[] = {
        {3725, "1h 2min", "1:02:05"}, {7200, "2h 0min", "2:00:00"}, {36000, "10h 0min", "10:00:00"},
        {605, "10min", "10:05"},      {125, "2min 5s", "2:05"},     {60, "1min 0s", "1:00"},
        {59, "59s", "0:59"},          {0, "0s", "0:00"},            {5, "5s", "0:05"},
        {-5, "-5s", "0:00"},          {-60, "", "-1:00"},           {-65, "", "-1:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringFormater::FormatSeconds(c.t), c.shortForm) << c.t;
        EXPECT_EQ(StringFormater::FormatSecondsToCompleteTime(c.t), c.clock) << c.t;
    }
}
