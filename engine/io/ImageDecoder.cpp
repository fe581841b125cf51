#include "engine/io/ImageDecoder.h"

#include <stb_image.h>

#include <climits>

#include "engine/runtime/Log.h"

namespace engine {

std::optional<DecodedImage> ImageDecoder::Decode(std::string_view bytes, int maxWidth, int maxHeight) {
    if (bytes.empty() || bytes.size() > INT_MAX) return std::nullopt;
    auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
        Debug::LogError("image: not a picture");
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > maxWidth || h > maxHeight) {
        Debug::LogError("image: picture of " + std::to_string(w) + "x" + std::to_string(h) + " is too large");
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) {
        Debug::LogError("image: picture does not decode");
        return std::nullopt;
    }
    DecodedImage image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine
