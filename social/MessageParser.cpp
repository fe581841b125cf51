/*
 * Turns server replies and push data into message objects. JSON goes through the Member lookups
 * and a push through a map of texts; both routes end in ActionMessageFactory, which checks the
 * type and the fields and builds a FriendBeatRecordMessage or returns null. Parsing raises no
 * exceptions: a broken text becomes a value that is no object, so the lookups find nothing and the
 * caller gets an empty list or null.
 */
#include "social/MessageParser.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"

std::string FriendBeatRecordMessage::ToString() const {
    return ActionMessageImplementation::ToString() + " FriendID: " + friendId + " Hill: " + std::to_string(hillId) +
           " Distance:" + engine::Culture::FloatToString(distance);
}

namespace {
// A whole number in 32 bits, from a JSON number or a numeric text (read in the fixed culture).
std::optional<int> Int(const nlohmann::json& value) {
    // Held in 64 bits so that the range check sees the number before it is narrowed: 3000000000 is
    // refused instead of wrapping. 12.0 passes as 12, while 12.5 matches no branch and gives no
    // value.
    std::optional<long long> n;
    if (value.is_number_integer()) n = value.get<long long>();
    else if (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>()) n = static_cast<long long>(value.get<double>());
    else if (value.is_string()) n = engine::Culture::ParseInt(value.get<std::string>());
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*n);
}
std::optional<float> Float(const nlohmann::json& value) {
    std::optional<double> d;
    if (value.is_number()) d = value.get<double>();
    else if (value.is_string()) d = engine::Culture::ParseDouble(value.get<std::string>());
    // A text may parse to infinity or to no number at all; neither may reach a message as a
    // distance.
    if (!d || !std::isfinite(*d)) return std::nullopt;
    return static_cast<float>(*d);
}
// A missing key gives a shared null node, so lookups can be chained: without "data" its "hill" is
// null too and fails the later check. Otherwise the reference points into the given node and lives
// as long as it does.
const nlohmann::json& Member(const nlohmann::json& node, const char* key) {
    static const nlohmann::json none;
    if (!node.is_object()) return none;
    auto it = node.find(key);
    return it == node.end() ? none : *it;
}
}  // namespace

std::shared_ptr<IMessage> ActionMessageFactory::GetMessage(const std::string& type, const nlohmann::json& node) {
    if (type != ActionMessageType::NEW_FRIEND_RECORD) return nullptr;
    const nlohmann::json& data = Member(node, "data");
    engine::Debug::Log(data.dump());
    // The id stands beside "data" in the node, the other fields inside it. In a push map they lie
    // on one level.
    auto id = Int(Member(node, "id"));
    auto hill = Int(Member(data, "hill"));
    auto distance = Float(Member(data, "distance"));
    const nlohmann::json& friendId = Member(data, "friend");
    // The friend's id must be a JSON text; a bare number is refused here, although hill and
    // distance may come as either.
    if (!id || !hill || !distance || !friendId.is_string()) {
        engine::Debug::LogError("action message with unreadable fields skipped: " + node.dump());
        return nullptr;
    }
    return std::make_shared<FriendBeatRecordMessage>(*id, type, friendId.get<std::string>(), *hill, *distance);
}

std::shared_ptr<IMessage> ActionMessageFactory::GetMessage(const std::string& type, const std::map<std::string, std::string>& data) {
    if (type != ActionMessageType::NEW_FRIEND_RECORD) return nullptr;
    auto text = [&](const char* key) -> std::optional<std::string> {
        auto it = data.find(key);
        return it == data.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    auto idText = text("id"), friendId = text("friend"), hillText = text("hill"), distanceText = text("distance");
    if (!idText || !friendId || !hillText || !distanceText) return nullptr;
    // Wrapped as JSON texts so that both routes share the same number parsing and range checks.
    auto id = Int(nlohmann::json(*idText));
    auto hill = Int(nlohmann::json(*hillText));
    auto distance = Float(nlohmann::json(*distanceText));
    if (!id || !hill || !distance) return nullptr;
    return std::make_shared<FriendBeatRecordMessage>(*id, type, *friendId, *hill, *distance);
}

std::vector<std::shared_ptr<IMessage>> MessageParser::ParseReceivedMessages(const std::string& data) const {
    std::vector<std::shared_ptr<IMessage>> out;
    // The last argument turns exceptions off; a failed parse gives a discarded value, which Member
    // treats like a missing node.
    auto json = nlohmann::json::parse(data, nullptr, false);
    const nlohmann::json& list = Member(json, "notifications");
    if (!list.is_array()) return out;
    // An element that does not read is left out and the rest keep the server's order.
    for (const auto& element : list)
        if (auto message = ParseMessage(element)) {
            engine::Debug::Log(message->ToString());
            out.push_back(std::move(message));
        }
    return out;
}

std::shared_ptr<IMessage> MessageParser::ParseMessage(const nlohmann::json& node) const {
    const nlohmann::json& type = Member(node, "type");
    return type.is_string() ? ActionMessageFactory::GetMessage(type.get<std::string>(), node) : nullptr;
}

std::shared_ptr<IMessage> MessageParser::ParseMessage(const std::string& text) const {
    return ParseMessage(nlohmann::json::parse(text, nullptr, false));
}

// The type is looked up first; a push without one is no action message.
std::shared_ptr<IMessage> MessageParser::ParsePushMessage(const std::map<std::string, std::string>& data) const {
    auto type = data.find("type");
    return type == data.end() ? nullptr : ActionMessageFactory::GetMessage(type->second, data);
}
