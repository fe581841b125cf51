/*
 * Drives the static action bus through a single action and checks call order, removal, changes
 * made during a raise, a throwing callback and a destroyed scene object. Callbacks append their
 * names to one shared list, and the tests compare that list with the expected order. The fixture
 * empties the list and builds a new engine before each test, so neither names nor subscriptions
 * carry over.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/state/GlobalActionsObserver.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {
using Bus = GlobalActionsObserver;
constexpr auto kLogin = GlobalActionsObserver::ActionType::OnServerLogin;

std::vector<std::string> calls;

struct Subscriber {
    std::string name;
    bool removeSelf = false;
    Subscriber* addOnRise = nullptr;
    bool fail = false;
    // Records the name before anything else, so a call that goes on to throw still shows in the
    // list. The removal and the addition happen while Rise is still working through its callbacks.
    void Handle() {
        calls.push_back(name);
        if (removeSelf) Bus::RemoveSubject(kLogin, {this, &Subscriber::Handle});
        if (addOnRise) Bus::AddSubject(kLogin, {addOnRise, &Subscriber::Handle});
        if (fail) throw std::runtime_error("broken");
    }
    void Other() { calls.push_back(name + ".other"); }
};

struct SceneSubscriber : engine::Component {
    void Handle() { calls.push_back("scene"); }
};

class GlobalActionsObserverTest : public ::testing::Test {
protected:
    GlobalActionsObserverTest() { calls.clear(); }
    engine::Engine engine;  // a new engine starts an empty bus
};
}  // namespace

TEST_F(GlobalActionsObserverTest, RunsInOrderAddedAndTwiceWhenAddedTwice) {
    Bus::Rise(kLogin);  // no entry yet: nothing happens
    Subscriber a{"a"}, b{"b"};
    Bus::AddSubject(kLogin, {&a, &Subscriber::Handle});
    Bus::AddSubject(kLogin, {&b, &Subscriber::Handle});
    Bus::AddSubject(kLogin, {&a, &Subscriber::Handle});
    Bus::Rise(kLogin);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(GlobalActionsObserverTest, RemoveTakesTheLastEqualCallbackOnly) {
    Subscriber a{"a"}, b{"b"};
    Bus::AddSubject(kLogin, {&a, &Subscriber::Handle});
    Bus::AddSubject(kLogin, {&b, &Subscriber::Handle});
    Bus::AddSubject(kLogin, {&a, &Subscriber::Handle});
    Bus::RemoveSubject(kLogin, {&a, &Subscriber::Other});  // another method of the same object: not equal
    // The list is a, b, a at this point. Taking the last match leaves a, b; taking the first would
    // leave b, a, so the order checked below tells the two apart.
    Bus::RemoveSubject(kLogin, {&a, &Subscriber::Handle});
    Bus::Rise(kLogin);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(GlobalActionsObserverTest, ARaiseRunsTheListItStartedWith) {
    Subscriber late{"late"};
    // The fields fill in declaration order: self removes itself when called, and adder subscribes
    // late when called.
    Subscriber self{"self", true}, adder{"adder", false, &late}, last{"last"};
    Bus::AddSubject(kLogin, {&self, &Subscriber::Handle});
    Bus::AddSubject(kLogin, {&adder, &Subscriber::Handle});
    Bus::AddSubject(kLogin, {&last, &Subscriber::Handle});
    Bus::Rise(kLogin);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "adder", "last"}));
    calls.clear();
    // The second raise sees both changes: self is gone and late stands at the end. adder
    // subscribes late once more here, but that entry would first run in a third raise.
    Bus::Rise(kLogin);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "last", "late"}));
}

TEST_F(GlobalActionsObserverTest, AFailingCallbackIsLoggedAndEndsThatRaiseOnly) {
    Subscriber broken{"broken", false, nullptr, true}, after{"after"};
    Bus::AddSubject(kLogin, {&broken, &Subscriber::Handle});
    Bus::AddSubject(kLogin, {&after, &Subscriber::Handle});
    engine::LogCapture log;
    EXPECT_NO_THROW(Bus::Rise(kLogin));
    EXPECT_EQ(calls, std::vector<std::string>{"broken"});
    EXPECT_TRUE(log.Contains("Observer could not perform action: OnServerLogin Destroyed subjects not cleared correctly"));

    // The failed raise left both subscriptions in place, so with the fault switched off the next
    // one reaches after as well.
    broken.fail = false;
    calls.clear();
    Bus::Rise(kLogin);
    EXPECT_EQ(calls, (std::vector<std::string>{"broken", "after"}));
}

TEST_F(GlobalActionsObserverTest, ADestroyedSceneSubjectIsNeverCalled) {
    auto* subject = engine::GameObject::Create("listener")->AddComponent<SceneSubscriber>();
    Bus::AddSubject(kLogin, {subject, &SceneSubscriber::Handle});
    engine::Destroy(subject->gameObject());
    // A frame runs between Destroy and Rise, so the raise meets a subject that is already gone
    // while its subscription is still listed.
    engine.RunFrame(1.0 / 60);
    engine::LogCapture log;
    Bus::Rise(kLogin);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Contains("Destroyed subjects not cleared correctly"));
}
