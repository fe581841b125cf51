/*
 * Turns a round into its enumerator's name; a value outside the enumeration, such as 7, comes back
 * as the text "7".
 */
#include "jump/competition/RoundType.h"

std::string ToString(RoundType round) {
    switch (round) {
        case RoundType::SHOW_GLOBAL_DATA: return "SHOW_GLOBAL_DATA";
        case RoundType::ELIMINATIONS: return "ELIMINATIONS";
        case RoundType::SERIES1: return "SERIES1";
        case RoundType::SERIES2: return "SERIES2";
        case RoundType::END_GAME: return "END_GAME";
    }
    return std::to_string(static_cast<int>(round));
}
