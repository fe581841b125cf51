/*
 * Drives an Engine frame by frame and compares the component callbacks that ran with the order and
 * timing expected. Recorder sends its lines to Note, which appends them to the list that the
 * Lifecycle fixture installs through g_calls for the length of a test. The cases cover creation,
 * activation, fixed steps, destruction, application events and a scene load requested from inside
 * a callback. Several check state on both sides of a RunFrame call, because what happens at once
 * and what waits for the frame is the behaviour being pinned down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"

using namespace engine;

namespace {

// Points at the running fixture's list and owns nothing. While it is null, Note drops its line.
std::vector<std::string>* g_calls = nullptr;
void Note(std::string s) {
    if (g_calls) g_calls->push_back(std::move(s));
}

// The label is read when a callback runs, not when the component is made, so callbacks fired
// inside AddComponent log the default "?".
struct Recorder : Component {
    std::string label = "?";
    int fixedSteps = 0;
    int updates = 0;
    void Awake() override { Note("Awake " + label); }
    void OnEnable() override { Note("OnEnable " + label); }
    void Start() override { Note("Start " + label); }
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override {
        // Only the first update writes a line, which keeps exact list comparisons independent of
        // how many frames ran; the counter still goes up on each call.
        if (updates++ == 0) Note("Update " + label);
    }
    void LateUpdate() override {}
    void OnDisable() override { Note("OnDisable " + label); }
    void OnDestroy() override { Note("OnDestroy " + label); }
};

// Member order matters here: calls is declared before engine, so it is destroyed after it. The
// destructor body clears g_calls before either member goes, so callbacks raised while the engine
// is torn down record nothing.
struct Lifecycle : ::testing::Test {
    std::vector<std::string> calls;
    Engine engine;
    Lifecycle() { g_calls = &calls; }
    ~Lifecycle() override { g_calls = nullptr; }
};

}  // namespace

TEST_F(Lifecycle, AwakeRunsInsideAddComponentBeforeTheCallerSetsFields) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake ?", "OnEnable ?"}));
    r->label = "a";
    // Start is held back until this frame, so it already sees the label set above, while Awake and
    // OnEnable ran too early for it.
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake ?", "OnEnable ?", "Start a", "Update a"}));
}

TEST_F(Lifecycle, InactiveObjectWaitsForActivationAndGetsNoUpdate) {
    auto* go = GameObject::Create("a");
    // Deactivation has to come before AddComponent; on an active object Awake and OnEnable would
    // run inside that call and the list would not stay empty.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    engine.RunFrames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(r->updates, 0);
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake ?", "OnEnable ?"}));
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(r->updates, 1);
    go->SetActive(false);
    EXPECT_EQ(calls.back(), "OnDisable ?");
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateButKeepsItsRoutines) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    int ticks = 0;
    // The lambda captures nothing and takes the counter as a parameter. Parameters are kept in the
    // coroutine frame, but captures would live in the temporary lambda, which is gone once this
    // statement ends.
    r->StartCoroutine([](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    }(ticks));
    engine.RunFrame(1.0 / 60);
    // By now ticks is 2, one from the start and one from the frame. Three disabled frames bring it
    // to 5, while updates stays at 1.
    r->setEnabled(false);
    engine.RunFrames(3);
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(ticks, 5);  // once at start, then every frame
}

TEST_F(Lifecycle, FixedStepsFollowGameTime) {
    struct Case {
        double frame;
        int frames;
        float timeScale;
        int expectedSteps;
    };
    // Steps are the scaled time divided by 0.02 s, whole steps only: the capped long frame gives
    // 0.333 / 0.02 = 16.67, so 16, and one second at half speed gives 0.5 / 0.02 = 25.
    const Case cases[] = {
        {1.0 / 60, 60, 1, 50},  // 0.02 s steps under 60 fps
        {0.1, 1, 1, 5},         // a long frame catches up with several steps
        {1.0, 1, 1, 16},        // capped at a third of a second of game time
        {1.0 / 60, 60, 0, 0},   // paused game time: none
        {1.0 / 60, 60, 0.5f, 25},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh engine so no leftover time carries over. GameObject::Create takes
        // no engine argument, so the object must be made while this one is in place.
        Engine local;
        auto* r = GameObject::Create("a")->AddComponent<Recorder>();
        local.time().timeScale = c.timeScale;
        local.RunFrames(c.frames, c.frame);
        EXPECT_EQ(r->fixedSteps, c.expectedSteps) << "frame " << c.frame << " scale " << c.timeScale;
    }
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoNull) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    auto* r = child->AddComponent<Recorder>();
    r->label = "child";
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> recorderRef = r;
    // Only the parent is passed; the child and its Recorder go with it, which the second handle
    // and the final object count confirm.
    Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there within the frame...
    EXPECT_EQ(GameObject::Find("parent"), nullptr);  // ...but no longer found
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(calls.back(), "OnDestroy child");
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

// Whatever a Start would make under an object already being destroyed would outlive its parent.
TEST_F(Lifecycle, AnObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    auto* go = GameObject::Create("gone");
    go->AddComponent<Recorder>()->label = "gone";
    Destroy(go);
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Start gone"), 0);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(Lifecycle, DelayedDestroyFollowsGameTime) {
    Ref<GameObject> ref = GameObject::Create("a");
    Destroy(ref.get(), 0.5f);
    // At 1/60 s a frame, 20 frames are about 0.33 s, short of the delay, and 15 more reach about
    // 0.58 s, past it.
    engine.RunFrames(20);
    EXPECT_TRUE(ref);
    engine.RunFrames(15);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Destroy(r);
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), go);
}

TEST_F(Lifecycle, ApplicationEventsReachActiveComponents) {
    struct App : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* a = GameObject::Create("a")->AddComponent<App>();
    // No frame is run in this test: the events are delivered inside these calls.
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    engine.SetApplicationFocus(false);
    engine.Quit();
    EXPECT_EQ(a->seen, (std::vector<std::string>{"pause", "resume", "blur", "quit"}));
    EXPECT_TRUE(engine.isQuitting());
}

TEST_F(Lifecycle, AScenePauseHandlersLoadWaitsForTheFrameEnd) {
    // A pause handler that leaves the scene must not free the objects the pause is still reaching.
    struct Leaver : Component {
        void OnApplicationPause(bool) override { SceneManager::LoadScene("Other"); }
    };
    struct Listener : Component {
        int* pauses = nullptr;
        void OnApplicationPause(bool) override { ++*pauses; }
    };
    int pauses = 0;
    Engine::RegisterScene("Other", [] { GameObject::Create("other"); });
    Engine::RegisterScene("Here", [&pauses] {
        GameObject::Create("leaver")->AddComponent<Leaver>();
        GameObject::Create("listener")->AddComponent<Listener>()->pauses = &pauses;
    });
    engine.LoadScene("Here");
    engine.RunFrame(1.0 / 60);
    engine.SetApplicationPaused(true);
    EXPECT_EQ(pauses, 1);
    EXPECT_NE(GameObject::Find("listener"), nullptr) << "still here until the frame ends";
    // The requested load is carried out in this frame even though the application is still paused.
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(GameObject::Find("listener"), nullptr);
    EXPECT_NE(GameObject::Find("other"), nullptr);
}
