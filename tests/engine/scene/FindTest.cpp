#include <gtest/gtest.h>

#include "engine/scene/Engine.h"

using namespace engine;

namespace {
struct Marker : Component {
    int id = 0;
};

// Builds a tree from "name(children...)" text: "root(a(x) b(x y))".
GameObject* Build(const std::string& text, size_t& i, Transform* parent) {
    std::string name;
    while (i < text.size() && text[i] != '(' && text[i] != ')' && text[i] != ' ') name += text[i++];
    GameObject* go = GameObject::Create(name, parent);
    if (i < text.size() && text[i] == '(') {
        ++i;
        while (text[i] != ')') {
            if (text[i] == ' ') {
                ++i;
                continue;
            }
            Build(text, i, go->transform());
        }
        ++i;
    }
    return go;
}
GameObject* Build(const std::string& text) {
    size_t i = 0;
    return Build(text, i, nullptr);
}
std::string PathOf(Transform* t) {
    std::string p = t->name();
    for (Transform* q = t->parent(); q && q->parent(); q = q->parent()) p = q->name() + "/" + p;
    return p;
}
}  // namespace

TEST(FindDeepChild, SearchOrder) {
    Engine engine;
    struct Case {
        const char* tree;
        const char* name;
        const char* expected;  // path below the root, or "" for none
    };
    const Case cases[] = {
        {"root(a(x) x)", "x", "x"},                  // a direct child beats a deeper match
        {"root(a(b(x)) c(x))", "x", "a/b/x"},        // an earlier subtree beats a shallower later one
        {"root(a(b(y) x) c)", "x", "a/x"},           // each level tries its direct children first
        {"root(a b)", "root", ""},                   // the root is never compared
        {"root(a(root))", "root", "a/root"},
        {"root(a b)", "zzz", ""},
        {"root(a(x) a(y))", "y", "a/y"},
    };
    for (const Case& c : cases) {
        GameObject* root = Build(c.tree);
        Transform* hit = FindDeepChild(root->transform(), c.name);
        EXPECT_EQ(hit ? PathOf(hit) : std::string(), c.expected) << c.tree << " / " << c.name;
        Destroy(root);
        engine.RunFrame(1.0 / 60);
    }
}

TEST(Find, ExcludesInactiveAndDestroyedObjects) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    b->AddComponent<Marker>();
    EXPECT_EQ(GameObject::Find("b"), b);
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("b"), nullptr);  // inactive through its parent
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(true), b->GetComponent<Marker>());
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(a->GetComponentInChildren<Marker>(true), nullptr);
    a->SetActive(true);
    EXPECT_EQ(GameObject::Find("b"), b);
    EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
    EXPECT_EQ(a->transform()->Find("b"), b->transform());
    EXPECT_EQ(a->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetChild(5), nullptr);
}

TEST(Find, ComponentsInChildrenFollowHierarchyOrder) {
    Engine engine;
    GameObject* root = Build("root(a(c) b)");
    int id = 0;
    for (const char* n : {"b", "c", "a"}) FindDeepChildObject(root, n)->AddComponent<Marker>()->id = ++id;
    std::vector<int> ids;
    for (auto* m : root->GetComponentsInChildren<Marker>()) ids.push_back(m->id);
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 1}));  // a, a/c, b
    EXPECT_EQ(GetComponentFromNamedChild<Marker>(root, "c")->id, 2);
    EXPECT_EQ(GetComponentFromNamedChild<Marker>(root, "missing"), nullptr);
}

namespace {
struct Shape : Component {};
struct Round : Shape {};
struct Labelled {
    virtual ~Labelled() = default;
};
struct Badge : Component, Labelled {};
}  // namespace

// A component is found as any of the types it is, through a base or a second base, and never as
// one it is not; asked again, the remembered answer is the same.
TEST(Find, ComponentsAreFoundAsEveryTypeTheyAreAndNoOther) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    auto* round = a->AddComponent<Round>();
    auto* badge = a->AddComponent<Badge>();
    GameObject* b = GameObject::Create("b");
    auto* shape = b->AddComponent<Shape>();
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(a->GetComponent<Shape>(), round);
        EXPECT_EQ(a->GetComponent<Round>(), round);
        EXPECT_EQ(a->GetComponent<Badge>(), badge);
        EXPECT_EQ(a->GetComponent<Labelled>(), static_cast<Labelled*>(badge));
        EXPECT_EQ(a->GetComponents<Component>().size(), 3u);  // the transform too
        EXPECT_EQ(b->GetComponent<Shape>(), shape);
        EXPECT_EQ(b->GetComponent<Round>(), nullptr);
        EXPECT_EQ(b->GetComponent<Badge>(), nullptr);
        EXPECT_EQ(b->GetComponent<Labelled>(), nullptr);
    }
}
