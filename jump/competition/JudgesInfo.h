// The range of a bot's style notes, held inside 0 to 20.
#pragma once

struct JudgesInfo {
    float min = 0;
    float max = 0;
    JudgesInfo() = default;
    JudgesInfo(float min_, float max_) : min(min_ <= 0 ? 0 : min_), max(max_ >= 20 ? 20 : max_) {}
};
