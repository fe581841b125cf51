// Sprite descriptions (shape JSON): a sprite or a logged refusal, whatever the numbers.
#include <string>

#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    engine::SpriteLibrary::FromDescription(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    return 0;
}
