/*
 * Tests scene loading, object copying and the singleton lookup against small scenes and a template
 * registered by RegisterTestScenes. Registration has to come before a load or Instantiate by name,
 * since both look the name up. Ref handles show whether the old scene's objects are gone, and
 * LogCapture, created just before the call under test, shows what that call reported. Counter
 * carries a value and a count of Awake calls, so a copy can be told from a freshly built object.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Singleton.h"

using namespace engine;

namespace {
struct Counter : Cloneable<Counter> {
    int value = 0;
    // This count is part of what a copy takes over, so a copy starts from its source's number and
    // adds its own Awake.
    int awakes = 0;
    void Awake() override { ++awakes; }
};

void RegisterTestScenes() {
    Engine::RegisterScene("SceneA", [] { GameObject::Create("fromA")->AddComponent<Counter>(); });
    Engine::RegisterScene("SceneB", [] { GameObject::Create("fromB"); });
    // The builder receives the parent and returns the root it made; it names the root plainly, and
    // Instantiate adds the "(Clone)" suffix.
    Engine::RegisterTemplate("UI/Panel", [](Transform* parent) {
        GameObject* root = GameObject::CreateUI("Panel", parent);
        GameObject::CreateUI("Title", root->transform());
        root->AddComponent<Counter>()->value = 7;
        return root;
    });
}

struct Service : Singleton<Service> {};
}  // namespace

TEST(SceneLoad, KeepsKeptObjectsAndDropsTheRest) {
    Engine engine;
    RegisterTestScenes();
    std::vector<std::string> changes;
    // Subscribed before the first load so that the change from the initial "Untitled" scene is
    // recorded as well.
    engine.activeSceneChanged.Add([&](const std::string& from, const std::string& to) { changes.push_back(from + ">" + to); });
    engine.LoadScene("SceneA");
    GameObject* kept = GameObject::Create("kept");
    GameObject::Create("keptChild", kept->transform());
    // Only the top object is marked; its child survives the load because it hangs below it.
    DontDestroyOnLoad(kept);
    Ref<GameObject> fromA = GameObject::Find("fromA");
    engine.RunFrame(1.0 / 60);
    SceneManager::LoadScene("SceneB");  // outside a frame: at once
    // The handle is already null without another frame, unlike after Destroy, which waits for the
    // frame to end.
    EXPECT_FALSE(fromA);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_NE(GameObject::Find("keptChild"), nullptr);
    EXPECT_NE(GameObject::Find("fromB"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "SceneB");
    EXPECT_EQ(changes, (std::vector<std::string>{"Untitled>SceneA", "SceneA>SceneB"}));

    LogCapture log;
    // An unknown name is logged and leaves the active scene as it was.
    engine.LoadScene("NoSuchScene");
    EXPECT_TRUE(log.Contains("NoSuchScene"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "SceneB");
}

TEST(SceneLoad, AsyncHoldsUntilActivationIsAllowed) {
    Engine engine;
    RegisterTestScenes();
    engine.LoadScene("SceneA");
    auto op = engine.LoadSceneAsync("SceneB");
    // Must be cleared before a frame runs, or the load could activate during the first one. While
    // held, progress stays at 0.9 and SceneA remains active.
    op->allowSceneActivation = false;
    engine.RunFrames(5);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(engine.activeScene().name, "SceneA");
    op->allowSceneActivation = true;
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.activeScene().name, "SceneB");
}

TEST(SceneLoad, ReloadBuildsTheSceneAgain) {
    Engine engine;
    RegisterTestScenes();
    engine.LoadScene("SceneA");
    Ref<GameObject> first = GameObject::Find("fromA");
    engine.ReloadActiveScene();
    // The old object is gone as soon as the call returns, and the name now leads to a newly built
    // one.
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("fromA"), nullptr);
    EXPECT_EQ(Engine::SceneNames(), (std::vector<std::string>{"SceneA", "SceneB"}));
}

TEST(Instantiate, CopiesAreNamedCloneAndTemplatesBuildAfresh) {
    Engine engine;
    RegisterTestScenes();
    EXPECT_TRUE(Engine::HasTemplate("UI/Panel"));
    GameObject* canvas = GameObject::CreateUI("Canvas");
    GameObject* panel = Instantiate("UI/Panel", canvas->transform());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "Panel(Clone)");
    EXPECT_EQ(panel->transform()->parent(), canvas->transform());
    EXPECT_NE(FindDeepChild(panel->transform(), "Title"), nullptr);

    GameObject* again = Instantiate(panel);
    // The suffix is added to the source's current name, so copying a clone stacks it.
    EXPECT_EQ(again->name(), "Panel(Clone)(Clone)");
    EXPECT_EQ(again->GetComponent<Counter>()->value, 7);

    // A plain object is copied component by component, children included, each Awake once.
    GameObject* row = GameObject::Create("Row");
    row->transform()->setLocalPosition({3, 4, 0});
    GameObject::Create("Label", row->transform());
    row->AddComponent<Counter>()->value = 42;
    GameObject* copy = Instantiate(row, canvas->transform());
    EXPECT_EQ(copy->name(), "Row(Clone)");
    EXPECT_EQ(copy->GetComponent<Counter>()->value, 42);
    // The row woke once, so its count is 1; the copy takes over that 1 and its own Awake makes it
    // 2. A missing Awake would leave 1, a repeated one 3.
    EXPECT_EQ(copy->GetComponent<Counter>()->awakes, row->GetComponent<Counter>()->awakes + 1);
    EXPECT_EQ(copy->transform()->localPosition(), (Vector3{3, 4, 0}));
    EXPECT_EQ(copy->transform()->GetChild(0)->name(), "Label");

    LogCapture log;
    // A missing template gives null and a log entry that names it.
    EXPECT_EQ(Instantiate("No/Such"), nullptr);
    EXPECT_TRUE(log.Contains("No/Such"));
}

TEST(Singleton, FindsOrCreatesOneKeptInstance) {
    Engine engine;
    LogCapture log;
    Service* s = Service::instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "(singleton) Service");
    EXPECT_EQ(Service::instance(), s);
    EXPECT_EQ(s->gameObject()->scene(), &engine.persistentScene());
    // Creation logs one line; the second lookup finds the existing instance and logs nothing.
    EXPECT_EQ(log.Count("[Singleton]"), 1);
}

TEST(Singleton, DuplicatesAreReportedAndNoThirdIsMade) {
    Engine engine;
    GameObject::Create("one")->AddComponent<Service>();
    GameObject::Create("two")->AddComponent<Service>();
    LogCapture log;
    // With two candidates the lookup still returns an instance, after reporting the duplicate, and
    // the count below shows that it neither added nor removed one.
    EXPECT_NE(Service::instance(), nullptr);
    EXPECT_TRUE(log.Contains("there should never be more than 1 singleton"));
    EXPECT_EQ(FindObjectsOfType<Service>().size(), 2u);
}

TEST(Singleton, ADestroyedDuplicateDoesNotEndTheService) {
    Engine engine;
    Service* kept = Service::instance();
    GameObject* duplicate = GameObject::Create("scene copy");
    duplicate->AddComponent<Service>();
    Destroy(duplicate);
    engine.RunFrame(1.0 / 60);
    // The duplicate's destruction must not clear or replace the remembered instance, which was
    // made first.
    EXPECT_EQ(Service::instance(), kept);

    // Destroyed without a quit, the service is made again on the next use.
    Destroy(kept->gameObject());
    engine.RunFrame(1.0 / 60);
    Service* again = Service::instance();
    // The new instance is not compared with the old pointer, because freed memory may be reused at
    // the same address.
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->gameObject(), nullptr);
}

TEST(Singleton, NoneOnceTheApplicationQuits) {
    Engine engine;
    Service::instance();
    engine.Quit();
    // Capturing starts after the quit, so the creation message from the first lookup is not in
    // this log.
    LogCapture log;
    EXPECT_EQ(Service::instance(), nullptr);
    EXPECT_TRUE(log.Contains("[Singleton] Instance 'Service' already destroyed on application quit. Won't create again - returning null."));
    // The component still exists after the quit; the lookup returns null all the same and makes no
    // second one.
    EXPECT_EQ(FindObjectsOfType<Service>().size(), 1u);
}
