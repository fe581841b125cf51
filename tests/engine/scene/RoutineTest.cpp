/*
 * Checks when coroutines run by starting them on a Host component and stepping the engine. Host's
 * routines append to its log at each stage, so the log's content after a given number of frames
 * shows where each one was resumed. A routine runs up to its first wait inside StartCoroutine, and
 * frames carry it on from there. The cases cover scaled and real time, nesting, frame phases,
 * stopping, failure, delayed calls, and waits on operations and predicates.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {
struct Host : Component {
    std::vector<std::string> log;
    Routine Scaled() {
        co_await WaitForSeconds(1.0f);
        log.push_back("scaled");
    }
    Routine Realtime() {
        co_await WaitForSecondsRealtime(1.0f);
        log.push_back("realtime");
    }
    Routine Child() {
        log.push_back("child start");
        co_await NextFrame{};
        log.push_back("child end");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent after child");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        log.push_back("end of frame " + std::to_string(Time::frameCount()));
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate{};
        log.push_back("fixed");
    }
    // Never ends by itself, so it stops only from outside. It logs before waiting, which adds one
    // tick at the start on top of one per frame.
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine Throws() {
        // The wait puts the throw in a later frame, so the exception arises while the engine
        // resumes the routine and not inside StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};
}  // namespace

TEST(Routine, ScaledWaitsStopAtTimeScaleZeroRealtimeWaitsGoOn) {
    Engine engine;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartCoroutine(h->Scaled());
    h->StartCoroutine(h->Realtime());
    // Set after both waits have begun, so a wait already under way must follow the change too.
    // Ninety frames are about 1.5 s of real time but no game time.
    Time::setTimeScale(0);
    engine.RunFrames(90);
    EXPECT_EQ(h->log, (std::vector<std::string>{"realtime"}));
    Time::setTimeScale(1);
    // One frame more than the 60 that make up a second, so rounding in the summed steps cannot
    // leave the wait just short.
    engine.RunFrames(61);
    EXPECT_EQ(h->log, (std::vector<std::string>{"realtime", "scaled"}));
}

TEST(Routine, AwaitingARoutineResumesTheCallerWhenItEnds) {
    Engine engine;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartCoroutine(h->Parent());
    EXPECT_EQ(h->log, (std::vector<std::string>{"child start"}));
    // A single frame both finishes the child and continues the parent; the caller does not lose a
    // frame to the handover.
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(h->log, (std::vector<std::string>{"child start", "child end", "parent after child"}));
}

TEST(Routine, PhasesOfTheFrame) {
    Engine engine;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartCoroutine(h->EndOfFrame());
    h->StartCoroutine(h->Fixed());
    engine.RunFrame(0.01);  // no fixed step yet
    EXPECT_EQ(h->log, (std::vector<std::string>{"end of frame 1"}));
    // The two frames add up to 0.025 s, which passes the first 0.02 s fixed step. The end-of-frame
    // routine has already finished, so it adds no second line.
    engine.RunFrame(0.015);
    EXPECT_EQ(h->log, (std::vector<std::string>{"end of frame 1", "fixed"}));
}

TEST(Routine, StopsWithItsObjectAndOnRequest) {
    Engine engine;
    auto* go = GameObject::Create("h");
    auto* h = go->AddComponent<Host>();
    RoutineId id = h->StartCoroutine(h->Forever());
    engine.RunFrames(2);
    // One tick at the start plus two frames.
    EXPECT_EQ(h->log.size(), 3u);
    go->SetActive(false);
    go->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(h->log.size(), 3u);  // deactivation ended it for good
    EXPECT_FALSE(engine.routines().IsRunning(id));

    // The start itself logs the fourth tick; stopping by name before a frame runs prevents a
    // fifth.
    h->StartCoroutine("named", h->Forever());
    h->StopCoroutine("named");
    engine.RunFrames(2);
    EXPECT_EQ(h->log.size(), 4u);

    h->StartCoroutine(h->Forever());
    Destroy(go);
    engine.RunFrames(2);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(Routine, AFailingRoutineIsLoggedAndEnds) {
    Engine engine;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    LogCapture log;
    h->StartCoroutine(h->Throws());
    engine.RunFrames(2);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(Routine, InvokeAndCancel) {
    Engine engine;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int calls = 0;
    h->Invoke([&] { ++calls; }, 0.5f);
    // 29 frames are about 0.483 s and 31 about 0.517 s, so the 0.5 s delay falls between the two
    // checks.
    engine.RunFrames(29);
    EXPECT_EQ(calls, 0);
    engine.RunFrames(2);
    EXPECT_EQ(calls, 1);
    h->Invoke([&] { ++calls; }, 0.1f);
    h->CancelInvoke();
    engine.RunFrames(20);
    EXPECT_EQ(calls, 1);
}

TEST(Routine, AwaitsAnOperationAndAPredicate) {
    struct Op : AsyncOperation {
        void Done() { Finish(); }
    };
    Engine engine;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    auto op = std::make_shared<Op>();
    bool flag = false;
    int stage = 0;
    // The routine holds its own shared pointer to the operation, while the flag and stage are
    // references to locals that must outlive it.
    h->StartCoroutine([](std::shared_ptr<Op> o, bool& f, int& s) -> Routine {
        co_await o;
        s = 1;
        co_await WaitUntil([&f] { return f; });
        s = 2;
    }(op, flag, stage));
    engine.RunFrames(3);
    EXPECT_EQ(stage, 0);
    op->Done();
    // The flag is still false in this frame, so the routine passes the operation and then parks on
    // the predicate with stage at 1.
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(stage, 1);
    flag = true;
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(stage, 2);
}
