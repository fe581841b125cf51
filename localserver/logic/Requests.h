// Helpers the request handlers of every concern share: reading a request, the refusal bodies,
// and small facts of a room.
#pragma once
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

#include "core/server/NetworkJson.h"
#include "engine/io/Json.h"
#include "engine/io/Utf8.h"
#include "online/NetworkRoomRecords.h"

namespace localserver::requests {

inline std::string Result(int result) {
    return "{\"result\":" + std::to_string(result) + "}";
}

// The fields every request carries; none when the body is no JSON object or names no user.
inline std::optional<engine::Json::Tree> Object(const std::string& body) {
    if (body.empty()) return std::nullopt;
    auto tree = engine::Json::Parse(body);
    if (!tree || !tree->is_object()) return std::nullopt;
    return tree;
}

template <class T>
std::optional<T> ReadRequest(const std::string& body, bool needsUser = true) {
    auto tree = Object(body);
    if (!tree) return std::nullopt;
    T record{};
    if (!engine::Json::FromTree(*tree, record)) return std::nullopt;
    if constexpr (std::is_base_of_v<NetworkJson, T>) {
        if (needsUser && record.user_id.empty()) return std::nullopt;
    }
    return record;
}

inline std::string Floored(double value) {
    if (!std::isfinite(value)) return "0";
    return std::to_string(static_cast<long long>(std::floor(value)));
}

inline bool SameText(const std::string& a, const std::string& b) {
    return engine::Utf8::ToUpper(a) == engine::Utf8::ToUpper(b);
}

inline int LastRound(const NetworkGameRoomData& room) {
    return static_cast<int>(room.hills.size()) * 2 - 1;
}

inline bool MovedIn(const NetworkUser& user, int round) {
    return std::any_of(user.moves.begin(), user.moves.end(),
                       [round](const NetworkMove& m) { return m.roundId == round; });
}

}  // namespace localserver::requests
