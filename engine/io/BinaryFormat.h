// Reads and writes one object graph in the MS-NRBF record format. Reading bounds every count and
// length and refuses shapes it does not know: a broken or hostile file gives none, never a crash.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/BinaryObject.h"

namespace engine::nrbf {

class BinaryFormat {
public:
    static constexpr size_t kMaxMembers = 1024;
    static constexpr size_t kMaxElements = 1u << 18;  // over the whole graph
    static constexpr int kMaxDepth = 64;

    static std::string Write(const Value& root);
    // The root object (or array); none, with a logged reason, when the bytes are not a graph we read.
    static std::optional<Value> Read(std::string_view bytes);
};

}  // namespace engine::nrbf
