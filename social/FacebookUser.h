// One social-network profile: the player's own or a friend's.
#pragma once
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

struct FacebookUser {
    std::string userId;
    std::string userName;
    std::string userPhotoUrl;  // "" when the network gave none
    std::shared_ptr<engine::Sprite> userPhoto;
    bool photoDownloaded = false;
};
