// Distance points of a jump against the hill's K-point, and the distance that earns a score.
#pragma once

class CalculateKPoints {
public:
    // Metre value chosen by the hill-size class, then by the K-point.
    static float getPointsPerMeter(int hillSize, int pointK);
    static float smallHill(int pointK);
    static float mediumHill(int pointK);
    static float normalHill(int pointK);
    static float bigHill(int pointK);
    static float mammothHill(int pointK);
    // 60 up to K 170, 120 above.
    static float basePoints(int pointK);

    static float calcPointsPerMeter(float pointsPerMeter, int pointK, float jumpLength);
    static float getKPoints(int hillSize, int pointK, float jumpLength);
    // The distance earning score points, plus one metre.
    static float getJumpLengthFromPoints(int hillSize, int pointK, float score);
};
