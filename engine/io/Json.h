// JSON records: plain structs whose field names are the keys, written in declaration order (base
// fields first) and read tolerantly (a missing or wrongly typed field keeps its default). Also the
// tree reader for replies read as trees. Nothing here throws to the caller.
//
//   struct Move { int roundId = -1; std::string score = "0.0"; };
//   ENGINE_JSON_RECORD(Move, roundId, score)
//   struct SignedMove : Move { std::string s; };
//   ENGINE_JSON_RECORD_DERIVED(SignedMove, Move, s)
//   std::string text = engine::Json::Write(move);
//   Move back = engine::Json::Read<Move>(text);  // defaults when text is no JSON
#pragma once
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::Json {

using Tree = nlohmann::ordered_json;

// Parses text into a tree; none (and a log line) when it is no JSON.
std::optional<Tree> Parse(std::string_view text);
std::string Dump(const Tree& tree);

// Tree reads with a fallback: members and elements that are absent or of another kind give it.
// Whole numbers also read from numeric text ("12") and from whole floating numbers.
const Tree* Member(const Tree& tree, std::string_view key);
long long AsInt(const Tree* value, long long fallback = 0);
double AsFloat(const Tree* value, double fallback = 0);
bool AsBool(const Tree* value, bool fallback = false);
std::string AsString(const Tree* value, std::string fallback = {});

namespace detail {
void ReportMistyped(std::string_view key);
// How many values of the wrong kind this thread has met so far.
unsigned long long MistypedCount();
std::optional<long long> WholeNumber(const Tree& value);
double ShortestFloat(float value);  // 0.1f written as 0.1, not 0.100000001490116
}  // namespace detail

// --- Field codecs. A record type gets WriteJson/ReadJson from the macros below; other types can
// provide their own pair, found by argument-dependent lookup.
inline void WriteJson(Tree& out, bool v) { out = v; }
inline void WriteJson(Tree& out, const Tree& v) { out = v; }  // a member kept as a tree
inline void WriteJson(Tree& out, const std::string& v) { out = v; }
inline void WriteJson(Tree& out, float v) { out = detail::ShortestFloat(v); }
inline void WriteJson(Tree& out, double v) { out = v; }
template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
void WriteJson(Tree& out, T v) {
    out = v;
}
template <class E>
    requires std::is_enum_v<E>
void WriteJson(Tree& out, E v) {
    out = static_cast<std::underlying_type_t<E>>(v);
}
template <class T>
void WriteJson(Tree& out, const std::vector<T>& list);
template <class T>
void WriteJson(Tree& out, const std::optional<T>& v);
template <class T>
void WriteJson(Tree& out, const std::map<std::string, T>& map);

// Readers return false when the value is of the wrong kind; the field then keeps its default.
inline bool ReadJson(const Tree& in, Tree& v) {
    v = in;
    return true;
}
inline bool ReadJson(const Tree& in, bool& v) {
    if (!in.is_boolean()) return false;
    v = in.get<bool>();
    return true;
}
inline bool ReadJson(const Tree& in, std::string& v) {
    if (!in.is_string()) return false;
    v = in.get<std::string>();
    return true;
}
template <class T>
    requires std::is_floating_point_v<T>
bool ReadJson(const Tree& in, T& v) {
    if (!in.is_number()) return false;
    v = static_cast<T>(in.get<double>());
    return true;
}
template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
bool ReadJson(const Tree& in, T& v) {
    auto n = in.is_number() ? detail::WholeNumber(in) : std::nullopt;
    if (!n) return false;
    if constexpr (std::is_unsigned_v<T>) {
        if (*n < 0 || static_cast<unsigned long long>(*n) > std::numeric_limits<T>::max()) return false;
    } else {
        if (*n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max()) return false;
    }
    v = static_cast<T>(*n);
    return true;
}
template <class E>
    requires std::is_enum_v<E>
bool ReadJson(const Tree& in, E& v) {
    std::underlying_type_t<E> raw{};
    if (!ReadJson(in, raw)) return false;
    v = static_cast<E>(raw);
    return true;
}
template <class T>
bool ReadJson(const Tree& in, std::vector<T>& list) {
    if (!in.is_array()) return false;
    list.clear();
    list.reserve(in.size());
    for (const auto& element : in) {
        T item{};
        if (ReadJson(element, item)) {
            list.push_back(std::move(item));
        } else {
            detail::ReportMistyped("(list element)");
        }
    }
    return true;
}
template <class T>
bool ReadJson(const Tree& in, std::optional<T>& v) {
    if (in.is_null()) {
        v.reset();
        return true;
    }
    T item{};
    if (!ReadJson(in, item)) return false;
    v = std::move(item);
    return true;
}
template <class T>
bool ReadJson(const Tree& in, std::map<std::string, T>& map) {
    if (!in.is_object()) return false;
    map.clear();
    for (auto it = in.begin(); it != in.end(); ++it) {
        T item{};
        if (ReadJson(it.value(), item)) {
            map.emplace(it.key(), std::move(item));
        } else {
            detail::ReportMistyped(it.key());
        }
    }
    return true;
}

template <class T>
void WriteJson(Tree& out, const std::vector<T>& list) {
    out = Tree::array();
    for (const auto& item : list) {
        Tree element;
        WriteJson(element, item);
        out.push_back(std::move(element));
    }
}
template <class T>
void WriteJson(Tree& out, const std::optional<T>& v) {
    if (v) {
        WriteJson(out, *v);
    } else {
        out = nullptr;
    }
}
template <class T>
void WriteJson(Tree& out, const std::map<std::string, T>& map) {
    out = Tree::object();
    for (const auto& [key, item] : map) WriteJson(out[key], item);
}

namespace detail {
template <class T>
void WriteField(Tree& out, const char* key, const T& value) {
    WriteJson(out[key], value);
}
template <class T>
void ReadField(const Tree& in, const char* key, T& value) {
    auto it = in.find(key);
    if (it == in.end()) return;  // absent: the default stands
    T read = value;
    if (ReadJson(*it, read)) {
        value = std::move(read);
    } else {
        ReportMistyped(key);
    }
}
}  // namespace detail

// Whole-record entry points.
template <class T>
Tree ToTree(const T& record) {
    Tree out = Tree::object();
    WriteJson(out, record);
    return out;
}
template <class T>
std::string Write(const T& record) {
    return Dump(ToTree(record));
}
// Fills `record` from the tree; false when the tree is not of the record's kind at all.
template <class T>
bool FromTree(const Tree& tree, T& record) {
    try {
        return ReadJson(tree, record);
    } catch (const std::exception&) {
        return false;
    }
}
// As FromTree, but also false when any field or element anywhere in the record had a value of the
// wrong kind (absent keys still keep their defaults): for records that must be taken whole or not at all.
template <class T>
bool FromTreeStrictly(const Tree& tree, T& record) {
    unsigned long long before = detail::MistypedCount();
    return FromTree(tree, record) && detail::MistypedCount() == before;
}
// A record of defaults when the text is empty, no JSON, or not an object of the record's shape.
template <class T>
T Read(std::string_view text) {
    T record{};
    if (auto tree = Parse(text)) {
        T filled{};
        if (FromTree(*tree, filled)) record = std::move(filled);
    }
    return record;
}

}  // namespace engine::Json

// Field-list expansion (up to 256 fields).
#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_FOR_EACH(macro, ...) __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(macro, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_HELPER
#define ENGINE_JSON_WRITE_FIELD(field) ::engine::Json::detail::WriteField(out, #field, record.field);
#define ENGINE_JSON_READ_FIELD(field) ::engine::Json::detail::ReadField(in, #field, record.field);

// Declares the JSON form of a record, in the record's namespace, after its definition.
#define ENGINE_JSON_RECORD(Type, ...)                                                 \
    inline void WriteJson(::engine::Json::Tree& out, const Type& record) {            \
        if (!out.is_object()) out = ::engine::Json::Tree::object();                  \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_WRITE_FIELD, __VA_ARGS__)                    \
        (void)record;                                                                 \
    }                                                                                 \
    inline bool ReadJson(const ::engine::Json::Tree& in, Type& record) {              \
        if (!in.is_object()) return false;                                            \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_READ_FIELD, __VA_ARGS__)                     \
        (void)record;                                                                 \
        return true;                                                                  \
    }

// The same for a record derived from another record: the base's fields come first.
#define ENGINE_JSON_RECORD_DERIVED(Type, Base, ...)                                   \
    inline void WriteJson(::engine::Json::Tree& out, const Type& record) {            \
        WriteJson(out, static_cast<const Base&>(record));                             \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_WRITE_FIELD, __VA_ARGS__)                    \
    }                                                                                 \
    inline bool ReadJson(const ::engine::Json::Tree& in, Type& record) {              \
        if (!ReadJson(in, static_cast<Base&>(record))) return false;                  \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_READ_FIELD, __VA_ARGS__)                     \
        return true;                                                                  \
    }
