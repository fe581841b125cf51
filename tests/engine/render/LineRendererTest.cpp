/*
 * Checks that a line with local points moves and turns with its object, and that a write past its
 * last point does not lengthen it.
 */
#include <gtest/gtest.h>

#include "engine/render/PolygonRenderer.h"
#include "engine/scene/Engine.h"

using namespace engine;

TEST(LineRenderer, LocalPointsFollowTheObject) {
    Engine engine;
    auto* go = GameObject::Create("marker");
    auto* line = go->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->points = {{0, 0, 0}, {0, 2, 0}};
    go->transform()->setPosition({3, 1, 0});
    go->transform()->setLocalEulerZ(90);
    auto world = line->WorldPositions();
    // The 90 degree turn takes (0, 2) to (-2, 0), and the position (3, 1) then makes it (1, 1).
    EXPECT_NEAR(world[1].x, 1.0f, 1e-5f);
    EXPECT_NEAR(world[1].y, 1.0f, 1e-5f);
    line->SetPosition(5, {9, 9, 9});  // out of range: ignored
    EXPECT_EQ(line->positionCount(), 2);
}
