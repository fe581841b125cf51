// Measuring strings in a label's font, and fitting a text into a number of lines with a suffix.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Text.h"

struct FontHelper {
    static float GetWidthOfString(const engine::Text* textComponent, const std::string& text);
    // Scale of the canvas that holds the label; 1 without one.
    static float FindScale(const engine::Text* textComponent);
    static float GetHeightOfString(const engine::Text* textComponent, const std::string& text);
    static bool IsStringWidthFittingInTextComponentArea(const engine::Text* textComponent, const std::string& text);
    static std::string FormatString(const engine::Text* textComponent, const std::string& text, int maxLines,
                                    const std::string& suffix);
    // When even the suffix alone does not fit, the result is the suffix.
    static std::string ParseString(const engine::Text* textComponent, std::string text, int maxLines,
                                   const std::string& suffix, bool& removedCharFromOrginalString);
    // n consecutive pieces by characters; the last takes the rest.
    static std::vector<std::string> SplitStringInNPieces(const std::string& text, int n);
};
