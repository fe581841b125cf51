// One region (country) of the career map or of team mode; worldName joins it to its hills.
#pragma once
#include <string>

struct Region {
    int id = -1;
    std::string worldName;
};
