// Decrypting any text with any key gives a text or "", never a crash.
#include <string_view>

#include "engine/io/Base64.h"
#include "engine/io/Des.h"
#include "engine/runtime/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Des::DecryptFromBase64(text, "tx9d26ek");
    if (size >= 8) engine::Des::DecryptFromBase64(text.substr(8), text.substr(0, 8));
    engine::Base64::Decode(text);
    return 0;
}
