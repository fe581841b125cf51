/*
 * Checks the geometry of the transform tree: conversions between local and world space,
 * reparenting, sibling order, anchored rectangles, and points carried through a deep chain. The
 * first two tests compare with hand-worked numbers within a small tolerance. The last one
 * recomputes each point level by level and demands exact equality with both TransformPoint and a
 * prepared ToWorld, so its arithmetic has to follow the engine's order of operations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Engine.h"

using namespace engine;

namespace {
// Compares x and y only; a difference in z goes unnoticed.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
}
}  // namespace

TEST(Transform, WorldAndLocalConversions) {
    Engine engine;
    GameObject* parent = GameObject::Create("p");
    parent->transform()->setLocalPosition({10, 0, 0});
    parent->transform()->setLocalEulerZ(90);
    parent->transform()->setLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("c", parent->transform());
    child->transform()->setLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1, 0) becomes (2, 0), turns by 90
    // degrees to (0, 2), and moves to (10, 2).
    ExpectNear(child->transform()->position(), {10, 2, 0});
    ExpectNear(parent->transform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    ExpectNear(child->transform()->right(), {0, 1, 0});
    child->transform()->setLocalEulerZ(-30);
    // Angles read back within one turn: -30 is 330, and with the parent's 90 the world angle is
    // 420, which reads as 60.
    EXPECT_FLOAT_EQ(child->transform()->localEulerZ(), 330);
    EXPECT_FLOAT_EQ(child->transform()->eulerZ(), 60);
    EXPECT_FLOAT_EQ(Transform().localEulerZ(), 0);

    // Moving under another parent keeps the world placement unless told otherwise.
    GameObject* other = GameObject::Create("o");
    other->transform()->setLocalPosition({-5, 5, 0});
    // To stay at (10, 2) under a parent at (-5, 5), the local position becomes (15, -3). The later
    // move with false keeps exactly those local numbers and lets the world position change.
    child->transform()->SetParent(other->transform());
    ExpectNear(child->transform()->position(), {10, 2, 0});
    EXPECT_NEAR(child->transform()->eulerZ(), 60, 1e-3);
    child->transform()->SetParent(parent->transform(), false);
    ExpectNear(child->transform()->localPosition(), {15, -3, 0});

    // Sibling order.
    GameObject* a = GameObject::Create("a", other->transform());
    GameObject* b = GameObject::Create("b", other->transform());
    // The child has left this parent by now, so a and b are its only children and a drops to index
    // 1.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(other->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    // No cycles.
    other->transform()->SetParent(a->transform());
    EXPECT_EQ(other->transform()->parent(), nullptr);
}

TEST(RectTransform, AnchoredLayout) {
    Engine engine;
    GameObject* canvas = GameObject::CreateUI("canvas");
    auto* root = canvas->rectTransform();
    root->sizeDelta = {800, 600};
    GameObject* panel = GameObject::CreateUI("panel", root);
    auto* rt = panel->rectTransform();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {-40, -40};  // 20 px margin
    // Stretched anchors make the size the parent's plus sizeDelta: 800 - 40 = 760 and 600 - 40 =
    // 560. With the pivot in the middle, the rectangle starts at minus half of each.
    EXPECT_EQ(rt->rect(), (Rect{-380, -280, 760, 560}));
    GameObject* corner = GameObject::CreateUI("corner", rt);
    auto* c = corner->rectTransform();
    c->SetAnchors({1, 1}, {1, 1});
    c->pivot = {1, 1};
    c->sizeDelta = {100, 50};
    c->anchoredPosition = {-10, -10};
    // The anchor is the panel's upper corner at (380, 280), and the offset of -10 on both axes
    // gives (370, 270). The panel is centred on the canvas, so the world position is the same.
    ExpectNear(c->localPosition(), {370, 270, 0});
    ExpectNear(c->position(), {370, 270, 0});
    c->setLocalPosition({0, 0, 0});
    // Setting the local position works back to the offset from the anchor: 0 - 380 and 0 - 280.
    ExpectNear(Vector3(c->anchoredPosition), {-380, -280, 0});
    // Axis 0 is the width.
    c->SetSizeWithCurrentAnchors(0, 300);
    EXPECT_FLOAT_EQ(c->size().x, 300);
}

// Points carried to the world through a chain worked out once land exactly where the parent-by-parent
// sums put them: plain and rect levels mixed, turned and scaled, and a chain deeper than the one
// worked out at once.
TEST(Transform, PointsCarriedByTheWorkedOutChainLandAsLevelByLevel) {
    Engine engine;
    GameObject* root = GameObject::CreateUI("root");
    root->rectTransform()->sizeDelta = {1280, 720};
    Transform* t = root->transform();
    std::vector<Transform*> chain;
    for (int i = 0; i < 70; ++i) {
        // Every third level is plain, so a rectangle's layout also has to cope with a parent that
        // has none.
        GameObject* o = i % 3 == 2 ? GameObject::Create("plain", t) : GameObject::CreateUI("rect", t);
        if (auto* r = o->rectTransform()) {
            // The lower x anchor is at most 0.3 and the upper at least 0.5, so the anchors never
            // cross.
            r->SetAnchors({0.1f * (i % 4), 0.2f}, {0.5f + 0.1f * (i % 5), 0.9f});
            r->sizeDelta = {-3.0f * (i % 7), 11.0f};
            r->pivot = {0.3f, 0.7f};
            r->anchoredPosition = {1.5f * i, -0.25f * i};
        } else {
            o->transform()->setLocalPosition({0.75f * i, 2.0f, 0.5f});
        }
        o->transform()->setLocalEulerZ(i % 4 == 1 ? 17.0f * i : 0.0f);
        o->transform()->setLocalScale({i % 5 == 0 ? 1.1f : 1.0f, i % 6 == 0 ? 0.9f : 1.0f, 1});
        t = o->transform();
        chain.push_back(t);
    }
    auto levelByLevel = [](const Transform* at, Vector3 p) {
        for (; at; at = at->parent()) {
            float r = at->localEulerZ() * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
            // Keep scale, rotation and translation in this order and form; an equivalent formula
            // could round differently and fail the exact comparison.
            Vector3 q = Vector3::Scale(p, at->localScale());
            p = Vector3{q.x * c - q.y * s, q.x * s + q.y * c, q.z} + at->localPosition();
        }
        return p;
    };
    // The depths cluster around 64 transforms: entry 62 has 63 chain levels plus the root.
    for (int depth : {0, 5, 40, 62, 63, 64, 69}) {
        const Transform& at = *chain[size_t(depth)];
        // Built once per depth and used for all three points, after the whole chain has its final
        // values.
        Transform::ToWorld toWorld(at);
        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{12.5f, -3.25f, 1}, Vector3{-100, 40, 0}}) {
            Vector3 want = levelByLevel(&at, p);
            for (Vector3 got : {at.TransformPoint(p), toWorld(p)}) {
                EXPECT_EQ(got.x, want.x) << depth;
                EXPECT_EQ(got.y, want.y) << depth;
                EXPECT_EQ(got.z, want.z) << depth;
            }
        }
    }
}
