// Skeleton JSON (bones, slots, attachments, animations): parsed or refused.
#include <string_view>

#include "engine/runtime/Log.h"
#include "engine/skeleton/SkeletonJson.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    engine::SkeletonJson::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    return 0;
}
