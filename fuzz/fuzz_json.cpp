// The tolerant record reader and the tree reader take any text without throwing or crashing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "engine/runtime/Log.h"

namespace {
enum class Kind { A = 0, B = 1 };
struct Inner {
    int head = 1;
    std::string name;
    float value = 0;
};
ENGINE_JSON_RECORD(Inner, head, name, value)
struct Outer {
    // The fields mix text, a flag, numbers, an enum, a nested record and lists, so one input can
    // reach the reader's handling of each.
    std::string user_id;
    bool ios = false;
    long long money = 1000;
    Kind kind = Kind::A;
    Inner avatar;
    std::vector<Inner> members;
    std::vector<int> ids;
};
ENGINE_JSON_RECORD(Outer, user_id, ios, money, kind, avatar, members, ids)
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Outer record = engine::Json::Read<Outer>(text);
    // Writing the record out and reading it back runs the writer on whatever values the input
    // produced.
    engine::Json::Read<Outer>(engine::Json::Write(record));
    // The raw input goes to the tree reader too, whatever the record reader made of it.
    engine::Json::Parse(text);
    return 0;
}
