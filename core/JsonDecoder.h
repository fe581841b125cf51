// Tolerant JSON for the game's records: a record lists its fields once (Visit), and reading keeps the
// default of every key that is missing or has the wrong type, so one bad key never resets a record.
#pragma once
#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

// Keys keep the order the record gives them.
using Json = nlohmann::ordered_json;

// A record: `template <class Self, class V> static void Visit(Self& r, V&& field)` calls
// field("key", r.member) for every member, in key order.
template <class T>
concept JsonRecord = requires(T& r) { T::Visit(r, [](const char*, auto&) {}); };

namespace json_detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

void LogWrongType(std::string_view key, const char* what);
Json FloatValue(float value);

template <class T>
void Write(Json& out, const char* key, const T& value) {
    if constexpr (IsOptional<T>::value) {
        if (value)
            Write(out, key, *value);
        else
            out[key] = nullptr;
    } else if constexpr (std::is_same_v<T, float>)
        out[key] = FloatValue(value);
    else if constexpr (std::is_same_v<T, std::vector<float>>) {
        Json list = Json::array();
        for (float f : value) list.push_back(FloatValue(f));
        out[key] = std::move(list);
    } else
        out[key] = value;
}
}  // namespace json_detail

class JsonDecoder {
public:
    // Reads key into field when it is there with a fitting type; otherwise the field keeps its value.
    template <class T>
    static void ReadField(const Json& object, const char* key, T& field) {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return;
        try {
            T value = field;
            Assign(*it, value);
            field = std::move(value);
        } catch (const std::exception& e) {
            json_detail::LogWrongType(key, e.what());
        }
    }

    // The record decoded from text, or a record of defaults when the text is empty or no JSON object.
    template <class T>
    static T FromJson(std::string_view text) {
        T record{};
        if (auto parsed = Parse(text)) {
            try {
                Assign(*parsed, record);
            } catch (const std::exception& e) {
                json_detail::LogWrongType("(record)", e.what());
                record = T{};
            }
        }
        return record;
    }

    // None for empty text or text that is not JSON (logged).
    static std::optional<Json> Parse(std::string_view text);

    template <class T>
    static std::string ToJson(const T& record) {
        return Json(record).dump();
    }

private:
    template <class T>
    static void Assign(const Json& j, T& value) {
        if constexpr (json_detail::IsOptional<T>::value) {
            typename T::value_type inner = value.value_or(typename T::value_type{});
            Assign(j, inner);
            value = std::move(inner);
        } else if constexpr (JsonRecord<T>) {
            from_json(j, value);
        } else {
            j.get_to(value);
        }
    }
};

// ADL hooks that nlohmann-json finds for every record type.
template <JsonRecord T>
void to_json(Json& out, const T& record) {
    out = Json::object();
    T::Visit(record, [&](const char* key, const auto& value) { json_detail::Write(out, key, value); });
}

template <JsonRecord T>
void from_json(const Json& in, T& record) {
    if (!in.is_object()) throw std::invalid_argument("expected an object");
    T::Visit(record, [&](const char* key, auto& value) { JsonDecoder::ReadField(in, key, value); });
}
