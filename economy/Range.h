// One opening-time range of a chest type: while the count of chests of the type opened before lies
// in min..max, a chest takes timeToOpen seconds to unlock, or moneyOpenPrice coins to open at once.
#pragma once

struct Range {
    int min = 0;
    int max = 0;
    int timeToOpen = 0;
    int moneyOpenPrice = 0;

    Range() = default;
    Range(int min_, int max_, int timeToOpen_, int moneyOpenPrice_)
        : min(min_), max(max_), timeToOpen(timeToOpen_), moneyOpenPrice(moneyOpenPrice_) {}
    bool operator==(const Range&) const = default;
};
