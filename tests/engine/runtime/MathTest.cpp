/*
 * Pins down the edge rules of the number helpers: which way ties round, where integer results
 * stop, how angles wrap, which ends a random range includes and how numbers pass to and from text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/runtime/Culture.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Random.h"

using namespace engine;

TEST(Mathf, Rounding) {
    struct Case {
        double v;
        int digits;
        double even, away;
    };
    // Ties are judged on the scaled value: 117.25 to one digit becomes 1172.5, which goes to 1172
    // as the even neighbour or to 1173 away from zero. For 0.35 both rules meet at 4, as 3.5 lies
    // next to an even number above.
    const Case cases[] = {
        {2.5, 0, 2, 3},      {3.5, 0, 4, 4},       {-2.5, 0, -2, -3}, {0.25, 1, 0.2, 0.3},
        {0.35, 1, 0.4, 0.4}, {117.25, 1, 117.2, 117.3}, {1.24, 1, 1.2, 1.2}, {60.0, 1, 60.0, 60.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Mathf::RoundHalfEven(c.v, c.digits), c.even) << c.v;
        EXPECT_DOUBLE_EQ(Mathf::RoundAwayFromZero(c.v, c.digits), c.away) << c.v;
    }
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-3.5f), -4);
}

TEST(Mathf, SaturatedSumsAndRoundingStopAtTheEndsOfInt) {
    // Opposite extremes do not overflow, so INT_MAX + INT_MIN is the exact -1 and not a clamped
    // value.
    struct Case {
        int a, b, sum;
    } sums[] = {{INT_MAX - 5, 10, INT_MAX}, {INT_MIN + 1, -2, INT_MIN}, {INT_MAX, INT_MIN, -1}, {40, -2, 38}};
    for (const Case& c : sums) EXPECT_EQ(Mathf::AddSaturated(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(Mathf::RoundToIntSaturated(5.4e9), INT_MAX);
    EXPECT_EQ(Mathf::RoundToIntSaturated(-5.4e9), INT_MIN);
    // NaN compares false with both limits, so clamping alone would not catch it; the result is
    // fixed at 0.
    EXPECT_EQ(Mathf::RoundToIntSaturated(std::nan("")), 0);
    EXPECT_EQ(Mathf::RoundToIntSaturated(2.5), 2);
}

TEST(Mathf, Angles) {
    // The short way from 350 to 10 leads through 0, hence 20 and not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    // A plain fmod would keep the sign and give -30.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-30, 360), 330);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // The step of 3 would reach 12, so it stops at the target.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90, 1e-4);
}

TEST(Random, RangesFollowTheirEndRules) {
    Random::InitState(42);
    bool sawLow = false;
    for (int i = 0; i < 20000; ++i) {
        int n = Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);  // upper end excluded
        sawLow |= n == 0;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // With the ends reversed, the first argument comes back.
    EXPECT_EQ(Random::Range(5, 2), 5);
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);  // one seed, one sequence
}

TEST(Culture, NumbersThroughTextUseAPoint) {
    EXPECT_EQ(Culture::FloatToString(0.1), "0.1");
    EXPECT_EQ(Culture::FloatToString(3.0), "3");
    // The tie goes away from zero here, unlike in RoundToInt.
    EXPECT_EQ(Culture::FloatToString(1.25, 1), "1.3");
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(Culture::FloatToString(-0.04, 1), "0.0");
    EXPECT_EQ(Culture::ParseDouble(" 12.5 "), 12.5);
    EXPECT_FALSE(Culture::ParseDouble("12,5"));
    EXPECT_FALSE(Culture::ParseDouble(""));
    EXPECT_FALSE(Culture::ParseDouble("nan"));
    EXPECT_EQ(Culture::ParseInt("+7"), 7);
    // The whole text must be a number; a valid start is not enough.
    EXPECT_FALSE(Culture::ParseInt("7x"));
}
