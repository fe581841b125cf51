// Picture bytes from the data folder or the network: refused or decoded, never a memory fault.
#include <string_view>

#include "engine/io/ImageDecoder.h"
#include "engine/runtime/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::ImageDecoder::Decode(bytes, 512, 512);
    engine::ImageDecoder::DecodePng(bytes, 512, 512);
    return 0;
}
