// Cuts a label's text to a number of characters, ending it with "...".
#pragma once
#include <string>

#include "engine/ui/Text.h"

class AddElipsis : public engine::Component {
public:
    int numberOfVisibleCharacters = 7;

    // Puts the text on the label, cuts it when longer than allowed, and returns the label's text.
    std::string AddThreeDots(const std::string& text);
};
