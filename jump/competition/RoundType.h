// The rounds of one hill: qualification, two series, the end (and the classification view).
#pragma once
#include <string>

enum class RoundType : int { SHOW_GLOBAL_DATA = -1, ELIMINATIONS = 0, SERIES1 = 1, SERIES2 = 2, END_GAME = 3 };

std::string ToString(RoundType round);
