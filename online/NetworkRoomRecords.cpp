/*
 * Turns room records into one-line text and finds a user's jump for a given series.
 */
#include "online/NetworkRoomRecords.h"

#include "engine/runtime/Culture.h"

namespace {
// Numbers are written directly and records through their own ToString; an empty list gives "[]".
template <class T>
std::string ListText(const std::vector<T>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        if constexpr (std::is_same_v<T, int>) {
            out += std::to_string(list[i]);
        } else {
            out += list[i].ToString();
        }
        if (i + 1 < list.size()) out += ", ";
    }
    return out + "]";
}
}  // namespace

std::string NetworkUser::ToString() const {
    return "[NetworkUser: name=" + name + ", score=" + engine::Culture::FloatToString(score) +
           ", gender=" + std::to_string(gender) + ", is_connected=" + std::to_string(is_connected) +
           ", avatar=" + avatar.ToString() + ", moves=" + ListText(moves) + "]";
}

// If the moves name series 0 and 2, asking for 1 gives null, not the second move. If no move names
// a series, asking for 1 gives the second move. The pointer refers into moves, so it is valid only
// until that list changes.
const NetworkMove* NetworkUser::MoveOfSeries(int series) const {
    if (series < 0) return nullptr;
    bool named = false;
    for (const NetworkMove& move : moves) {
        if (move.roundId == series) return &move;
        named |= move.roundId >= 0;
    }
    // A player may skip a series: only moves without a series are taken by their place.
    if (named || series >= static_cast<int>(moves.size())) return nullptr;
    return &moves[static_cast<size_t>(series)];
}

// Leaves out room_id, game_state and the pause times.
std::string NetworkGameRoomData::ToString() const {
    return "[NetworkGameRoom: users=" + ListText(users) + ", current_hill=" + std::to_string(current_hill) +
           ", current_round=" + std::to_string(current_round) + ", hills=" + ListText(hills) +
           ", started=" + std::to_string(started) + ", finished=" + std::to_string(finished) +
           ", winner=" + winner.ToString() + ", time_left=" + std::to_string(time_left) + "]";
}
