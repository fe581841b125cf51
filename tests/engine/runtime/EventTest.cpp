#include <gtest/gtest.h>

#include "engine/runtime/Event.h"

using namespace engine;

TEST(Event, ListenersMayComeAndGoWhileRaised) {
    Event<int> e;
    std::vector<std::string> calls;
    Event<int>::Id second = 0;
    Event<int>::Id self = 0;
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
    EXPECT_EQ(calls, (std::vector<std::string>{"first removes itself", "second 1", "third adds one"}));
    calls.clear();
    e.Remove(second);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third adds one", "late"}));
    EXPECT_EQ(e.Count(), 3u);
}
