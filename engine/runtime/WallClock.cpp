/*
 * Returns seconds from a replaceable clock function held in one function-local static; while that
 * function is empty, readings come from the steady clock, which never runs backwards.
 */
#include "engine/runtime/WallClock.h"

#include <chrono>
#include <utility>

namespace engine {
namespace {
std::function<double()>& Override() {
    static std::function<double()> clock;
    return clock;
}
}  // namespace

double WallClock::Seconds() {
    if (auto& clock = Override()) return clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void WallClock::Set(std::function<double()> clock) { Override() = std::move(clock); }

}  // namespace engine
