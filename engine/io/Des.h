// The save-file cipher: single DES in CBC mode with PKCS#7 padding, the 8-byte key also serving as
// the initialisation vector, carried as Base64 text. Keys are the caller's (they are game data).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Des {
public:
    static constexpr size_t kKeySize = 8;
    // "" when the key is not 8 bytes.
    static std::string EncryptToBase64(std::string_view message, std::string_view key);
    // "" on any failure: no Base64, a length that is no multiple of 8, wrong padding, a wrong key,
    // or a result that is not UTF-8 text.
    static std::string DecryptFromBase64(std::string_view base64, std::string_view key);

    static std::optional<std::string> Encrypt(std::string_view bytes, std::string_view key);
    static std::optional<std::string> Decrypt(std::string_view cipher, std::string_view key);
};

}  // namespace engine
