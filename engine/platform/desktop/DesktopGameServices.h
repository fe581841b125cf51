// The desktop's sign-in: a random player id made once and kept in the data folder, and the OS user
// name. The setting platform.sign_in = false plays "not signed in".
#pragma once
#include <string>

#include "engine/platform/GameServices.h"

namespace engine {

class DesktopGameServices : public GameServices {
public:
    static constexpr const char* kFileName = "player_identity.json";

    void Authenticate(std::function<void(const SignInResult&)> done) override;
    bool isAuthenticated() const override { return authenticated_; }

private:
    // The kept id, or a new one (kept at once); "" when it cannot be kept.
    std::string KeptPlayerId() const;
    bool authenticated_ = false;
};

// The login name of the user running the game ("" when the system tells none).
std::string OsUserName();

}  // namespace engine
