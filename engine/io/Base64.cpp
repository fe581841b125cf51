/*
 * Converts bytes to padded Base64 and back with nettle, checking the text before decoding because
 * nettle's decoder skips white space instead of refusing it.
 */
#include "engine/io/Base64.h"

#include <nettle/base64.h>

namespace engine {

std::string Base64::Encode(std::string_view bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    // Padded Base64 comes in groups of four, so "TQ=" is refused; empty text passes and decodes to
    // an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        // "=" only as the last one or two characters
        bool pad = c == '=' && i + 2 >= text.size() && (i + 1 == text.size() || text.back() == '=');
        if (!letter && !pad) return std::nullopt;
    }
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // Sized for the unpadded case: "TQ==" gets room for three bytes, then shrinks to the one byte
    // decoded.
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, reinterpret_cast<uint8_t*>(out.data()), text.size(), text.data()))
        return std::nullopt;
    if (!base64_decode_final(&ctx)) return std::nullopt;
    out.resize(length);
    return out;
}

}  // namespace engine
