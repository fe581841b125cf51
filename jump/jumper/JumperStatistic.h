// One named statistic of a jumper: the value at level 0 and what each level adds.
#pragma once
#include <string>

struct JumperStatistic {
    std::string name;
    float initial = 0;
    float ratio = 0;

    // initial + min(cap, level) * ratio.
    float GetValue(int level, int cap) const;
};
