// The game server's action messages. The one kind the game handles: a friend beat the player's
// record on a hill.
#pragma once
#include <string>

// GetMessages compares a message's type with this by exact string equality, so a spelling changed
// here alone makes the lookup return nothing.
struct ActionMessageType {
    static constexpr const char* NEW_FRIEND_RECORD = "NEW_FRIEND_RECORD";
};

// Messages are held as shared pointers to this interface. The manager relies only on ID and Type:
// the id tells duplicates apart and names the message to remove, the type selects it.
class IMessage {
public:
    virtual ~IMessage() = default;
    virtual int ID() const = 0;
    virtual const std::string& Type() const = 0;
    virtual std::string ToString() const = 0;
};

class ActionMessageImplementation : public IMessage {
public:
    ActionMessageImplementation(int id_, std::string type_) : id(id_), type(std::move(type_)) {}
    int ID() const override { return id; }
    const std::string& Type() const override { return type; }
    std::string ToString() const override { return "ID: " + std::to_string(id) + " Type: " + type; }

private:
    int id;
    std::string type;
};

// The typed GetMessages returns it only when both the type string and the dynamic cast agree; a
// message with the right string but another class is left out. Its fields are set once, at
// construction.
class FriendBeatRecordMessage : public ActionMessageImplementation {
public:
    FriendBeatRecordMessage(int id_, std::string type_, std::string friendId_, int hillId_, float distance_)
        : ActionMessageImplementation(id_, std::move(type_)),
          friendId(std::move(friendId_)),
          hillId(hillId_),
          distance(distance_) {}
    const std::string& FriendFacebookId() const { return friendId; }
    int HillID() const { return hillId; }
    float Distance() const { return distance; }
    std::string ToString() const override;

private:
    std::string friendId;
    int hillId;
    float distance;
};
