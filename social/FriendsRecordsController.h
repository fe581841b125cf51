// The friends' best records on hills, asked of the game server on demand.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/server/INetworkReciver.h"
#include "core/server/NetworkAvatar.h"

struct FriendHillRecord {
    int hill_id = 0;
    float distance = 0;
    std::string facebook_id;
    NetworkAvatar profile;
    std::string ToString() const;
};

class FriendsRecordsController : public INetworkReciver {
public:
    void GetHillsRecordsFromServer(const std::vector<int>& hills);
    std::optional<FriendHillRecord> GetFriendHillRecord(int hillId) const;
    void OnMessageReceived(const HttpResponse& response) override;

    std::vector<FriendHillRecord> hillsRecords;
};
