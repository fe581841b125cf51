// One opening-time range of a chest type: while the count of chests of the type opened before lies
// in min..max, a chest takes timeToOpen seconds to unlock, or moneyOpenPrice coins to open at once.
#pragma once

struct Range {
    int min = 0;
    int max = 0;
    int timeToOpen = 0;
    int moneyOpenPrice = 0;

    Range() = default;
    Range(int min, int max, int timeToOpen, int moneyOpenPrice)
        : min(min), max(max), timeToOpen(timeToOpen), moneyOpenPrice(moneyOpenPrice) {}
    bool operator==(const Range&) const = default;
};
