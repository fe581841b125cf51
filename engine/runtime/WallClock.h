// The machine's own seconds, which pass also when frames run on a fixed clock (headless runs): for
// waits that guard something outside the game, such as how often a server is asked.
#pragma once
#include <functional>

namespace engine {

class WallClock {
public:
    static double Seconds();
    // Tests: a clock of their own; none returns to the machine's steady clock.
    static void Set(std::function<double()> clock);
};

}  // namespace engine
