#include "core/JsonDecoder.h"

#include <charconv>

#include "engine/runtime/Log.h"

namespace json_detail {

void LogWrongType(std::string_view key, const char* what) {
    engine::Debug::LogError("JsonDecoder: key '" + std::string(key) + "' kept its default (" + what + ")");
}

// The shortest text that reads back as the same float, so 0.1f is written as 0.1, not 0.100000001.
Json FloatValue(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return static_cast<double>(value);
    double back = 0;
    std::from_chars(text, end, back);
    return back;
}

}  // namespace json_detail

std::optional<Json> JsonDecoder::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        engine::Debug::LogError("JsonDecoder: text is not JSON");
        return std::nullopt;
    }
    return parsed;
}
