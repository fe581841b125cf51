// The binary object reader rejects every malformed file as none, never crashing or over-allocating.
#include <string_view>

#include "engine/io/BinaryFormat.h"
#include "engine/runtime/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto value = engine::nrbf::BinaryFormat::Read(bytes)) engine::nrbf::BinaryFormat::Read(engine::nrbf::BinaryFormat::Write(*value));
    return 0;
}
