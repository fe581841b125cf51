/*
 * Checks the geometry a SkiHillController works out from its scene: how good a take-off is by its
 * place on the table, and which point of the slope lies at a given straight distance from the
 * edge. The first tests use small handmade hills with round numbers, where the controller is added
 * last, once the edge, the slope and any table exist. The last test puts the same questions to
 * each registered hill template. BenchController has one short test of its own.
 */
#include <gtest/gtest.h>

#include "engine/io/Resources.h"
#include "engine/scene/Engine.h"
#include "jump/jumper/BenchController.h"
#include "jump/hill/HillTemplates.h"
#include "jump/hill/HillsManager.h"
#include "jump/hill/SkiHillController.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {
// A table from x = 0 to 50, an edge at its end and a straight slope below it.
struct FlatHill {
    // Declared first so that an engine exists before the constructor creates objects.
    engine::Engine engine;
    SkiHillController* controller = nullptr;
    FlatHill(bool withTable = true) {
        GameObject* edge = GameObject::Create("Edge");
        edge->transform()->setPosition({50, 0, 0});
        edge->AddComponent<SkiHillEnd>();
        GameObject* slope = GameObject::Create("Slope");
        Slope* s = slope->AddComponent<Slope>();
        // Point i lies i times 1.118 from the edge, so the outline covers straight distances from
        // about 1.12 to 111.8.
        for (int i = 1; i <= 100; ++i) s->points.push_back({50.0f + i, -0.5f * i});
        // Closes the outline below the edge. It is 80 away from the edge but is no part of the
        // surface, so it must not be taken for a place on the slope.
        s->points.push_back({50, -80});
        GameObject* table = GameObject::Create("Table");
        if (withTable) table->AddComponent<TakeOffTable>()->points = {{0, 2}, {50, 0}};
        controller = table->AddComponent<SkiHillController>();
    }
};
}  // namespace

TEST(SkiHillController, TakeOffRatioAlongTheTable) {
    FlatHill hill;
    // The ideal point lies 2 before the end of the table.
    EXPECT_FLOAT_EQ(hill.controller->getSlopPerfectPoint().x, 48.0f);
    EXPECT_FLOAT_EQ(hill.controller->getEndOfSlopPosition().x, 50.0f);
    struct Case {
        float x, ratio;
    } cases[] = {{48, 1}, {47.5f, 0.75f}, {47, 0.5f}, {10, 0.5f}, {48.5f, 0.375f}, {49, 0.25f}, {50, 0.25f}, {50.1f, 0}};
    // Before the ideal point the ratio falls by 0.5 per unit and stops at 0.5: 47.5 gives 0.75,
    // and 10 gives the same as 47. After it the value is half of that, so 48.5 gives 0.375 and 49
    // gives 0.25, which holds to the end at 50; beyond the end it is 0. The height of 7 is far off
    // the table and changes nothing, as only x counts.
    for (const Case& c : cases)
        EXPECT_NEAR(hill.controller->getJumpRatioFromPosition({c.x, 7}), c.ratio, 1e-5f) << "at x " << c.x;
}

TEST(SkiHillController, WithoutATableMeshEveryTakeOffIsHalf) {
    FlatHill hill(false);
    // With no table there is no end to overshoot, so even x 60, beyond the edge, gives a half and
    // not 0.
    for (float x : {0.0f, 48.0f, 60.0f}) EXPECT_FLOAT_EQ(hill.controller->getJumpRatioFromPosition({x, 0}), 0.5f);
}

TEST(SkiHillController, PositionAtADistanceOnTheSlope) {
    FlatHill hill;
    for (float distance : {10.0f, 37.3f, 80.0f, 100.25f}) {
        Vector3 p = hill.controller->CalculatePositionOnSlopeDistance(distance);
        // The result lies between two outline points: for 10 these are point 8 at 8.94 and point 9
        // at 10.06.
        EXPECT_NEAR(Vector2::Distance(Vector2(p.x, p.y), {50, 0}), distance, 0.1f) << distance;
        EXPECT_FLOAT_EQ(p.z, -0.01f);
    }
    // Shorter than the nearest outline point or longer than the farthest: off the slope.
    EXPECT_EQ(hill.controller->CalculatePositionOnSlopeDistance(0.5f), SkiHillController::offSlope);
    EXPECT_EQ(hill.controller->CalculatePositionOnSlopeDistance(200), SkiHillController::offSlope);
}

TEST(SkiHillController, OutlinePointExactlyAtTheDistanceIsNeitherSide) {
    engine::Engine engine;
    GameObject::Create("Edge")->AddComponent<SkiHillEnd>();
    Slope* slope = GameObject::Create("Slope")->AddComponent<Slope>();
    // The distances from the edge are 3, 5 and 9, but the last point only closes the outline. If
    // it counted, 5 would have a farther neighbour.
    slope->points = {{3, 0}, {5, 0}, {0, -9}};
    auto* controller = GameObject::Create("Table")->AddComponent<SkiHillController>();
    // 5 lies on a point and nothing is farther.
    EXPECT_EQ(controller->CalculatePositionOnSlopeDistance(5), SkiHillController::offSlope);
    EXPECT_EQ(controller->getSlopPolygonPoints(), (std::vector<Vector2>{{3, 0}, {5, 0}}));
}

TEST(BenchController, KeepsItsPlaceWithDepthPointNine) {
    engine::Engine engine;
    GameObject* bench = GameObject::Create("Bench");
    bench->transform()->setPosition({-40, 25, 3});
    bench->AddComponent<BenchController>();
    // No frame has run, so the depth is already set when the component is added. Only z changes,
    // from 3 to 0.9.
    EXPECT_EQ(bench->transform()->position(), Vector3(-40, 25, 0.9f));
}

TEST(HillTemplates, EveryCatalogueHillBuildsAndPlacesItsLines) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::Engine engine;
    // Registers the templates under "Hills/" and the prefab name, so it has to come before the
    // lookups and Instantiate below.
    std::vector<std::string> prefabs = HillTemplates::RegisterAll();
    ASSERT_FALSE(prefabs.empty());
    HillsManager manager;
    for (const Hill& hill : manager.GetAllHills()) {
        ASSERT_TRUE(engine::Engine::HasTemplate("Hills/" + hill.prefab)) << hill.prefab;
    }
    for (const std::string& prefab : prefabs) {
        GameObject* hill = engine::Instantiate("Hills/" + prefab);
        ASSERT_NE(hill, nullptr);
        auto* controller = hill->GetComponentInChildren<SkiHillController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(hill->GetComponentInChildren<BenchController>(), nullptr);
        ASSERT_NE(engine::GameObject::Find("Crowd"), nullptr);
        // The table ends exactly at the edge marker.
        Vector2 edge = controller->skiHillEnd->transform()->position();
        EXPECT_NEAR(controller->getEndOfSlopPosition().x, edge.x, 1e-4f) << prefab;
        EXPECT_FLOAT_EQ(controller->getJumpRatioFromPosition(controller->getSlopPerfectPoint()), 1.0f);
        int k = 0;
        // K is read from the prefab's name: hill_k95_hs106 gives 95, so the distances tried are
        // 47.5, 95 and 102.5.
        sscanf(prefab.c_str(), "hill_k%d", &k);
        for (float distance : {0.5f * k, static_cast<float>(k), k + 7.5f}) {
            Vector3 p = controller->CalculatePositionOnSlopeDistance(distance);
            EXPECT_NEAR(Vector2::Distance(Vector2(p.x, p.y), edge), distance, 0.1f) << prefab << " at " << distance;
        }
        engine::Destroy(hill);
        // The frame lets the destroyed hill go before the next is built. Otherwise a Crowd left
        // over from it could answer the search for a hill that has none.
        engine.RunFrame(1.0 / 60);
    }
}
