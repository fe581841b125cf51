// Room replies for the online tests: writers of room records, and a stepwise timeline that answers
// the room calls of the loopback fake server with one scripted room state after another.
#pragma once
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Json.h"
#include "fakes/FakeGameServer.h"
#include "online/NetworkRoomRecords.h"

namespace fakes {

inline constexpr const char* kCreateGamePath = "GameRequest.php?t=1";
inline constexpr const char* kRoomStatePath = "GameRequest.php?t=2";
inline constexpr const char* kNewMovePath = "GameRequest.php?t=3";

// A room user with its jumps (distance, points text), one per series in order.
inline NetworkUser RoomUser(const std::string& name, std::vector<std::pair<float, std::string>> jumps = {},
                            int head = 1, int gender = 0) {
    return NetworkUser::WithJumps(name, std::move(jumps), head, gender);
}

// A started room in a phase: `round` counts series over the game (2 x hill + series).
inline NetworkGameRoomData RoomState(int roomId, std::vector<int> hills, std::vector<NetworkUser> users,
                                     NetworkGameState state, int round, int timeLeft) {
    NetworkGameRoomData room;
    room.room_id = roomId;
    room.hills = std::move(hills);
    room.users = std::move(users);
    room.started = 1;
    room.game_state = static_cast<int>(state);
    room.current_round = round;
    room.current_hill_index = round / 2;
    room.current_hill = room.current_hill_index < static_cast<int>(room.hills.size()) ? room.hills[room.current_hill_index] : 0;
    room.time_left = timeLeft;
    room.time_between_rounds = 10;
    room.time_between_series = 20;
    room.finished = state == NetworkGameState::Finished ? 1 : 0;
    return room;
}

inline std::string RoomReply(const NetworkGameRoomData& room) { return engine::Json::Write(room); }

// Serves the room calls: the creation and every room-state call answer the current step (or a
// reply set in its place); moves are answered {"result":1}. Step() moves on to the next state.
class RoomTimeline {
public:
    explicit RoomTimeline(FakeGameServer& server) {
        server.Script(kCreateGamePath, [this](const FakeGameServer::Received&) { return Current(); });
        server.Script(kRoomStatePath, [this](const FakeGameServer::Received&) { return Current(); });
        server.Script(kNewMovePath, [this](const FakeGameServer::Received&) {
            std::lock_guard guard(lock_);
            return moveReply_;
        });
    }
    void Add(const NetworkGameRoomData& room) {
        std::lock_guard guard(lock_);
        steps_.push_back({200, RoomReply(room)});
    }
    // A raw reply as the next step (an error, a body that is no room).
    void AddReply(FakeGameServer::Reply reply) {
        std::lock_guard guard(lock_);
        steps_.push_back(std::move(reply));
    }
    void SetMoveReply(FakeGameServer::Reply reply) {
        std::lock_guard guard(lock_);
        moveReply_ = std::move(reply);
    }
    // Moves to the next step; the last one stays.
    void Step() {
        std::lock_guard guard(lock_);
        if (index_ + 1 < steps_.size()) ++index_;
    }
    size_t index() const {
        std::lock_guard guard(lock_);
        return index_;
    }

private:
    FakeGameServer::Reply Current() {
        std::lock_guard guard(lock_);
        if (steps_.empty()) return {200, R"({"result":-1})"};
        return steps_[index_];
    }
    mutable std::mutex lock_;
    std::vector<FakeGameServer::Reply> steps_;
    size_t index_ = 0;
    FakeGameServer::Reply moveReply_{200, R"({"result":1})"};
};

}  // namespace fakes
