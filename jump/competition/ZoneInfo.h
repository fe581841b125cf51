// A distance zone of a hill in metres; a bot of the zone draws its length from [start, end].
#pragma once

struct ZoneInfo {
    float start = 0;
    float end = 0;
};
