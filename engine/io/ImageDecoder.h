// Picture bytes (PNG or JPEG, told by their signature) to RGBA pixels, refusing pictures larger than
// the caps from their header, before any pixel is decoded.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
};

class ImageDecoder {
public:
    static constexpr int kMaxSide = 4096;
    static std::optional<DecodedImage> Decode(std::string_view bytes, int maxWidth = kMaxSide, int maxHeight = kMaxSide);
    // PNG only (the game's own sprites).
    static std::optional<DecodedImage> DecodePng(std::string_view bytes, int maxWidth = kMaxSide,
                                                 int maxHeight = kMaxSide);
};

}  // namespace engine
