// Colours as text: HTML hexadecimal notation ("#RRGGBB", "#RRGGBBAA") and 8-bit RGBA colours.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/runtime/Math.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

namespace ColorUtility {
// A number sign and six or eight hexadecimal digits (alpha 255 when six); none otherwise.
std::optional<Color32> TryParseHtmlString(std::string_view text);
}  // namespace ColorUtility

}  // namespace engine
