/*
 * Grows a statistic linearly with the level, flat from the cap on.
 */
#include "jump/jumper/JumperStatistic.h"

#include <algorithm>

float JumperStatistic::GetValue(int level, int cap) const {
    return initial + static_cast<float>(std::min(cap, level)) * ratio;
}
