/*
 * Tests that listeners may add or remove listeners, or even destroy the event, while it is calling
 * them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/Event.h"

using namespace engine;

TEST(Event, ListenersMayComeAndGoWhileRaised) {
    Event<int> e;
    std::vector<std::string> calls;
    Event<int>::Id second = 0;
    Event<int>::Id self = 0;
    // Captured by reference, as the id is known only once Add has returned.
    self = e.Add([&](int) {
        calls.push_back("first removes itself");
        e.Remove(self);
    });
    second = e.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    e.Add([&](int) {
        calls.push_back("third adds one");
        e.Add([&](int) { calls.push_back("late"); });
    });
    e.Invoke(1);
    // The listener added during the call waits for the next Invoke.
    EXPECT_EQ(calls, (std::vector<std::string>{"first removes itself", "second 1", "third adds one"}));
    calls.clear();
    e.Remove(second);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third adds one", "late"}));
    // Left are the third listener and two late ones, one added by each Invoke.
    EXPECT_EQ(e.Count(), 3u);
}

TEST(Event, AListenerMayDestroyTheEventsOwner) {
    auto owner = std::make_unique<Event<>>();
    int later = 0;
    owner->Add([&] { owner.reset(); });
    owner->Add([&] { ++later; });
    owner->Invoke();  // must not touch the freed list
    EXPECT_EQ(owner, nullptr);
    // The second listener went with the event, so it is not called.
    EXPECT_EQ(later, 0);
}
