/*
 * Pins the distance scoring with tables of worked results: the value of a metre, the points for a
 * length, their rounding, the way back from points to metres, and the upper bounds of a jump. The
 * hill size and the K point together choose the metre value, which the points and their inverse
 * then use, so an error in the first table tends to show in the later ones.
 */
#include <gtest/gtest.h>

#include "jump/competition/CalculateKPoints.h"
#include "jump/competition/JumpBounds.h"

// Rows sit on both sides of a step. At HS 49 the value falls from 4.4 at K 30 to 4.0 at K 31, and
// HS 19 lies below the lowest class and gives 0.
TEST(CalculateKPoints, MetreValueByClassAndKPoint) {
    struct Case {
        int hillSize, pointK;
        float perMeter;
    } cases[] = {
        {19, 15, 0.0f},   {20, 25, 4.8f},  {49, 26, 4.4f},  {49, 30, 4.4f},  {49, 31, 4.0f},  {49, 34, 4.0f},
        {49, 35, 3.6f},   {49, 39, 3.6f},  {49, 40, 3.2f},  {50, 30, 3.2f},  {84, 49, 3.2f},  {84, 50, 2.8f},
        {84, 59, 2.8f},   {84, 60, 2.4f},  {84, 69, 2.4f},  {84, 70, 2.2f},  {85, 79, 2.2f},  {109, 80, 2.0f},
        {110, 98, 1.8f},  {140, 120, 1.8f}, {184, 160, 1.8f}, {185, 170, 1.2f}, {225, 200, 1.2f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CalculateKPoints::getPointsPerMeter(c.hillSize, c.pointK), c.perMeter)
            << "HS " << c.hillSize << " K " << c.pointK;
}

// The K point is worth 60 points, and each metre beyond or short of it the metre value: 126.5 m on
// K 120 gives 60 + 6.5 * 1.8 = 71.7. Nothing is held at zero here, so 80 m gives 60 - 72 = -12. At
// the same HS 200 the base is 60 for K 170 but 120 for K 171.
TEST(CalculateKPoints, DistancePointsAgainstTheKPoint) {
    struct Case {
        int hillSize, pointK;
        float length, points;
    } cases[] = {
        {140, 120, 126.5f, 71.7f}, {140, 120, 120.0f, 60.0f},  {140, 120, 90.0f, 6.0f},  {140, 120, 80.0f, -12.0f},
        {225, 200, 200.0f, 120.0f}, {225, 200, 180.0f, 96.0f}, {200, 170, 170.0f, 60.0f}, {200, 171, 171.0f, 120.0f},
        {106, 95, 101.5f, 73.0f},  {45, 30, 32.5f, 71.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CalculateKPoints::getKPoints(c.hillSize, c.pointK, c.length), c.points)
            << "HS " << c.hillSize << " K " << c.pointK << " at " << c.length;
}

TEST(CalculateKPoints, PointsRoundToOneDecimalHalvesToEven) {
    // 60 + 0.125 * 2 and 60 + 0.375 * 2 land exactly on a half of the second decimal.
    EXPECT_FLOAT_EQ(CalculateKPoints::calcPointsPerMeter(2.0f, 100, 100.125f), 60.2f);
    // 60.75 goes up to 60.8 while 60.25 above goes down to 60.2; rounding halves up would have
    // made that one 60.3.
    EXPECT_FLOAT_EQ(CalculateKPoints::calcPointsPerMeter(2.0f, 100, 100.375f), 60.8f);
    // A bot's tenth of a metre on a large hill stays on one decimal.
    EXPECT_FLOAT_EQ(CalculateKPoints::calcPointsPerMeter(1.8f, 120, 121.3f), 62.3f);
}

// 71.7 points are 11.7 above the base, and 11.7 / 1.8 = 6.5 m, so 126.5 m and the added metre make
// 127.5. The result is therefore not the length that getKPoints scored.
TEST(CalculateKPoints, InverseGivesTheDistancePlusOneMetre) {
    EXPECT_FLOAT_EQ(CalculateKPoints::getJumpLengthFromPoints(140, 120, 71.7f), 127.5f);
    EXPECT_FLOAT_EQ(CalculateKPoints::getJumpLengthFromPoints(225, 200, 96.0f), 181.0f);
    EXPECT_FLOAT_EQ(CalculateKPoints::getJumpLengthFromPoints(106, 95, 60.0f), 96.0f);
    // 1 point on a 1.8 hill is 0.5555... m: one decimal.
    EXPECT_FLOAT_EQ(CalculateKPoints::getJumpLengthFromPoints(140, 120, 61.0f), 121.6f);
}

// At HS 15 a metre is worth 0 points, so the 10 points above the base add no length, and K 12 plus
// the one metre remains.
TEST(CalculateKPoints, InverseOnAHillBelowEveryClassDoesNotDivideByZero) {
    EXPECT_FLOAT_EQ(CalculateKPoints::getJumpLengthFromPoints(15, 12, 70.0f), 13.0f);
}

// The most a move may carry: distance points (never below 0) and three notes of 20; at most 1.3 HS.
TEST(JumpBounds, TheBestAJumpCanScore) {
    struct {
        int hillSize, k;
        float distance, points;
    } cases[] = {{140, 120, 126.5f, 131.7f}, {140, 120, 20, 60}, {225, 200, 200, 180}};
    // 126.5 m gives 71.7 + 60 = 131.7. At 20 m the distance points would be 60 - 180 = -120; they
    // are held at 0 and only the 60 for the notes is left.
    for (auto c : cases) EXPECT_NEAR(JumpBounds::MaximumPoints(c.hillSize, c.k, c.distance), c.points, 1e-3) << c.distance;
    EXPECT_FLOAT_EQ(JumpBounds::MaximumDistance(140), 182);
}
