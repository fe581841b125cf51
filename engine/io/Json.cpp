/*
 * Parses and dumps JSON trees and reads loosely typed values out of them. A caller parses text,
 * looks a key up with Member and hands the resulting pointer, null when absent, straight to an As
 * function, which gives its fallback when the kind does not fit. The detail functions serve the
 * field codecs of the header: they convert numbers and keep a per-thread count of values that did
 * not fit.
 */
#include "engine/io/Json.h"

#include <charconv>

#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"

namespace engine::Json {

std::optional<Tree> Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Depth is bounded by the parser's recursion; refuse absurd nesting before it starts.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Brackets inside a string are text, so {"a":"[[["} counts as one level. Skipping the byte
        // after a backslash keeps \" from ending the string early.
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    if (deepest > 256) {
        Debug::LogError("json: nesting too deep");
        return std::nullopt;
    }
    // The last argument turns exceptions off: bad text comes back as a discarded value instead of
    // a throw.
    Tree tree = Tree::parse(text.begin(), text.end(), nullptr, false);
    if (tree.is_discarded()) {
        Debug::LogError("json: not a JSON text");
        return std::nullopt;
    }
    return tree;
}

std::string Dump(const Tree& tree) {
    // Invalid UTF-8 in a text must not throw; it is replaced.
    return tree.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

// The pointer refers into the tree, so it holds only while the tree lives unchanged.
const Tree* Member(const Tree& tree, std::string_view key) {
    if (!tree.is_object()) return nullptr;
    auto it = tree.find(std::string(key));
    return it == tree.end() ? nullptr : &*it;
}

long long AsInt(const Tree* value, long long fallback) {
    if (!value) return fallback;
    if (value->is_number()) return detail::WholeNumber(*value).value_or(fallback);
    if (value->is_string()) return Culture::ParseInt(value->get_ref<const std::string&>()).value_or(fallback);
    return fallback;
}

double AsFloat(const Tree* value, double fallback) {
    if (!value) return fallback;
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) return Culture::ParseDouble(value->get_ref<const std::string&>()).value_or(fallback);
    return fallback;
}

bool AsBool(const Tree* value, bool fallback) { return value && value->is_boolean() ? value->get<bool>() : fallback; }

std::string AsString(const Tree* value, std::string fallback) {
    return value && value->is_string() ? value->get<std::string>() : std::move(fallback);
}

namespace detail {

namespace {
// Only grows. FromTreeStrictly compares it before and after a read; being per thread, it is not
// disturbed by reads elsewhere.
thread_local unsigned long long mistyped = 0;
}

unsigned long long MistypedCount() {
    return mistyped;
}

void ReportMistyped(std::string_view key) {
    ++mistyped;
    Debug::LogError("json: " + std::string(key) + " has the wrong kind of value; default kept");
}

std::optional<long long> WholeNumber(const Tree& value) {
    if (value.is_number_integer()) {
        // Above LLONG_MAX the signed read below would come out negative.
        if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
            return std::nullopt;
        return value.get<long long>();
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // 9.2e18 lies just under 2^63 (about 9.223e18), so the cast cannot overflow. 12.0 gives
        // 12, 12.5 gives none.
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.2e18) return static_cast<long long>(d);
    }
    return std::nullopt;
}

double ShortestFloat(float value) {
    if (!std::isfinite(value)) return 0;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double d = value;
    // 0.1f prints as "0.1" and reads back as the double nearest to 0.1; were printing to fail, the
    // widened float would stand.
    if (ec == std::errc()) std::from_chars(buf, end, d);
    return d;
}

}  // namespace detail
}  // namespace engine::Json
