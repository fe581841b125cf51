/*
 * Turns an HTML colour into four bytes, giving nothing for a wrong length, a missing number sign
 * or a character that is not a hexadecimal digit.
 */
#include "engine/runtime/ColorUtility.h"

namespace engine::ColorUtility {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color32> TryParseHtmlString(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint8_t channels[4] = {0, 0, 0, 255};
    // i walks the digit pairs while c counts channels: "#FF8000" fills 255, 128 and 0 and leaves
    // alpha at its preset 255.
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[c] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine::ColorUtility
