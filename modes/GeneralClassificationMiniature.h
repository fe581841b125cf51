// One hill of the general-classification row: the hill, and the ribbon of a completed hill or the
// date of a hill to come.
#pragma once
#include <string>

enum class GeneralClassificationMinatureRibbon { NONE = 0, FIRST_PLACE = 1, SECOND_PLACE = 2, THIRD_PLACE = 3, OTHER_PLACE = 4 };

struct GeneralClassificationMiniature {
    int hillId = 0;
    std::string ribbonText;
    GeneralClassificationMinatureRibbon ribbonType = GeneralClassificationMinatureRibbon::NONE;
    std::string date;
};
