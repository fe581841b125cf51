/*
 * Encrypts and decrypts byte strings with DES in CBC mode through nettle, padding them to whole
 * 8-byte blocks. Prepare sets up the key for both directions, and the Base64 pair wraps them for
 * text, turning failures into an empty string.
 */
#include "engine/io/Des.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstring>

#include "engine/io/Base64.h"
#include "engine/io/Utf8.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {
const uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }
uint8_t* Bytes(std::string& s) { return reinterpret_cast<uint8_t*>(s.data()); }

bool Prepare(des_ctx& ctx, uint8_t iv[DES_BLOCK_SIZE], std::string_view key) {
    if (key.size() != Des::kKeySize) {
        Debug::LogError("cipher: the key must be 8 bytes");
        return false;
    }
    des_set_key(&ctx, Bytes(key));  // a weak key is still a key; parity bits are ignored
    // A copy, because nettle's CBC functions overwrite the vector as they chain from block to
    // block.
    std::memcpy(iv, key.data(), DES_BLOCK_SIZE);
    return true;
}

// Adapters: nettle's CBC functions expect a cipher that takes an untyped context, while the DES
// functions take a des_ctx.
void EncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void DecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
}  // namespace

std::optional<std::string> Des::Encrypt(std::string_view bytes, std::string_view key) {
    des_ctx ctx;
    uint8_t iv[DES_BLOCK_SIZE];
    if (!Prepare(ctx, iv, key)) return std::nullopt;
    // Padding is added even to whole blocks, so that it can always be removed: 13 bytes get 3
    // bytes of value 3, and 16 bytes get 8 of value 8.
    size_t pad = DES_BLOCK_SIZE - bytes.size() % DES_BLOCK_SIZE;
    std::string plain(bytes);
    plain.append(pad, static_cast<char>(pad));
    std::string out(plain.size(), '\0');
    cbc_encrypt(&ctx, EncryptBlocks, DES_BLOCK_SIZE, iv, plain.size(), Bytes(out), Bytes(plain));
    return out;
}

std::optional<std::string> Des::Decrypt(std::string_view cipher, std::string_view key) {
    if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
    des_ctx ctx;
    uint8_t iv[DES_BLOCK_SIZE];
    if (!Prepare(ctx, iv, key)) return std::nullopt;
    std::string out(cipher.size(), '\0');
    cbc_decrypt(&ctx, DecryptBlocks, DES_BLOCK_SIZE, iv, cipher.size(), Bytes(out), Bytes(cipher));
    // Read as unsigned, since a plain char may be negative.
    size_t pad = static_cast<uint8_t>(out.back());
    if (pad < 1 || pad > DES_BLOCK_SIZE) return std::nullopt;
    for (size_t i = out.size() - pad; i < out.size(); ++i)
        if (static_cast<uint8_t>(out[i]) != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

std::string Des::EncryptToBase64(std::string_view message, std::string_view key) {
    auto cipher = Encrypt(message, key);
    return cipher ? Base64::Encode(*cipher) : std::string();
}

std::string Des::DecryptFromBase64(std::string_view base64, std::string_view key) {
    auto cipher = Base64::Decode(base64);
    if (!cipher) return "";
    auto plain = Decrypt(*cipher, key);
    // A wrong key can yield valid padding by chance, so the text must also be valid UTF-8. An
    // encrypted empty message gives the same result as a failure.
    if (!plain || !Utf8::IsValid(*plain)) return "";
    return *plain;
}

}  // namespace engine
