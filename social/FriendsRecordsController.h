// The friends' best records per hill.
#pragma once
#include <string>
#include <vector>

class FriendsRecordsController {
public:
    struct FriendRecord {
        std::string hillId;
        std::string name;
        float distance = 0;
    };
    std::vector<FriendRecord> records;
};
