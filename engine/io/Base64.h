// Standard Base64 text ("=" padding, no line breaks).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // None for text that is not whole padded Base64.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace engine
