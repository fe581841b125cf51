#include <gtest/gtest.h>

#include <cmath>

#include "jump/hill/HillProfile.h"

using engine::Vector2;

namespace {
float AngleBelowLevel(Vector2 a, Vector2 b) {
    return std::atan2(a.y - b.y, b.x - a.x) * engine::Mathf::Rad2Deg;
}

struct HillClass {
    int k, hs;
} classes[] = {{25, 30}, {45, 52}, {70, 80}, {95, 106}, {120, 140}, {200, 235}};
}  // namespace

TEST(HillProfile, RealHillShapeForEveryClass) {
    for (const HillClass& c : classes) {
        HillProfileParameters parameters;
        parameters.constructionPoint = c.k;
        parameters.hillSize = c.hs;
        HillProfile hill = HillProfile::Generate(parameters);
        SCOPED_TRACE("K " + std::to_string(c.k));

        // In-run at 35 degrees at its top, the table 10.5 degrees down, ending at the edge.
        EXPECT_NEAR(AngleBelowLevel(hill.inrun[0], hill.inrun[1]), 35.0f, 0.1f);
        ASSERT_GE(hill.table.size(), 2u);
        EXPECT_NEAR(AngleBelowLevel(hill.table.front(), hill.table.back()), 10.5f, 0.1f);
        EXPECT_EQ(hill.table.back(), hill.edge);
        EXPECT_EQ(hill.inrun.back(), hill.edge);
        EXPECT_FLOAT_EQ(hill.benchAngle, -35.0f);
        EXPECT_LT(hill.bench.x, hill.table.front().x);
        EXPECT_GT(hill.bench.y, hill.table.front().y);

        // The K-point and HS lie at their straight distances from the edge.
        EXPECT_NEAR(hill.kPoint.magnitude(), c.k, 0.05f);
        EXPECT_NEAR(hill.hillSizePoint.magnitude(), c.hs, 0.05f);

        // Steepest between the knoll and K, flatter at K and again at HS, never rising anywhere
        // down to the crowd.
        float steepest = 0, steepestDistance = 0, atK = 0, atHs = 0;
        const auto& s = hill.slopeSurface;
        for (size_t i = 1; i < s.size(); ++i) {
            float angle = AngleBelowLevel(s[i - 1], s[i]);
            EXPECT_GE(angle, -1e-3f) << "rises at " << s[i].x;
            EXPECT_LE(Vector2::Distance(s[i - 1], s[i]), 1.0f + 1e-4f);
            if (angle > steepest) steepest = angle, steepestDistance = s[i].magnitude();
            if (s[i - 1].magnitude() <= c.k && s[i].magnitude() > c.k) atK = angle;
            if (s[i - 1].magnitude() <= c.hs && s[i].magnitude() > c.hs) atHs = angle;
        }
        EXPECT_GT(steepestDistance, 0.1f * c.k);
        EXPECT_LT(steepestDistance, 0.75f * c.k);
        EXPECT_LT(atK, steepest - 5);
        EXPECT_LT(atHs, atK);
        for (size_t i = 1; i < hill.inrun.size(); ++i)
            EXPECT_LE(Vector2::Distance(hill.inrun[i - 1], hill.inrun[i]), 1.0f + 1e-4f);
        EXPECT_LE(hill.crowd.x, s.back().x);
        EXPECT_GT(hill.crowd.x, hill.hillSizePoint.x + 30);

        // The outline is the surface plus one closing point, the single lowest.
        ASSERT_EQ(hill.slopeOutline.size(), s.size() + 1);
        Vector2 closing = hill.slopeOutline.back();
        for (Vector2 q : s) EXPECT_GT(q.y, closing.y);
    }
}
