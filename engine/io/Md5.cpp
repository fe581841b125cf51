/*
 * Hashes a byte string with nettle's MD5 and spells the digest out in hexadecimal.
 */
#include "engine/io/Md5.h"

#include <nettle/md5.h>

namespace engine {

std::string Md5::Hex(std::string_view bytes) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(2 * MD5_DIGEST_SIZE);
    for (uint8_t b : digest) {
        // High half first, so the byte 0xAF becomes "af" and 0x05 keeps its zero.
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace engine
