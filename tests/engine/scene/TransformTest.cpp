#include <gtest/gtest.h>

#include "engine/scene/Engine.h"

using namespace engine;

namespace {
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
    ExpectNear(child->transform()->position(), {10, 2, 0});
    ExpectNear(parent->transform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    ExpectNear(child->transform()->right(), {0, 1, 0});
    child->transform()->setLocalEulerZ(-30);
    EXPECT_FLOAT_EQ(child->transform()->localEulerZ(), 330);
    EXPECT_FLOAT_EQ(child->transform()->eulerZ(), 60);
    EXPECT_FLOAT_EQ(Transform().localEulerZ(), 0);

    // Moving under another parent keeps the world placement unless told otherwise.
    GameObject* other = GameObject::Create("o");
    other->transform()->setLocalPosition({-5, 5, 0});
    child->transform()->SetParent(other->transform());
    ExpectNear(child->transform()->position(), {10, 2, 0});
    EXPECT_NEAR(child->transform()->eulerZ(), 60, 1e-3);
    child->transform()->SetParent(parent->transform(), false);
    ExpectNear(child->transform()->localPosition(), {15, -3, 0});

    // Sibling order.
    GameObject* a = GameObject::Create("a", other->transform());
    GameObject* b = GameObject::Create("b", other->transform());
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
    EXPECT_EQ(rt->rect(), (Rect{-380, -280, 760, 560}));
    GameObject* corner = GameObject::CreateUI("corner", rt);
    auto* c = corner->rectTransform();
    c->SetAnchors({1, 1}, {1, 1});
    c->pivot = {1, 1};
    c->sizeDelta = {100, 50};
    c->anchoredPosition = {-10, -10};
    ExpectNear(c->localPosition(), {370, 270, 0});
    ExpectNear(c->position(), {370, 270, 0});
    c->setLocalPosition({0, 0, 0});
    ExpectNear(Vector3(c->anchoredPosition), {-380, -280, 0});
    c->SetSizeWithCurrentAnchors(0, 300);
    EXPECT_FLOAT_EQ(c->size().x, 300);
}
