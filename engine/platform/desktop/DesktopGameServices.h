// The desktop's sign-in: a random player id made once and kept in the data folder (and, through the
// game, in the player's save, from which a damaged identity file is mended), and the OS user name. The setting platform.sign_in = false plays "not signed in".
#pragma once
#include <string>

#include "engine/platform/GameServices.h"

namespace engine {

class DesktopGameServices : public GameServices {
public:
    static constexpr const char* kFileName = "player_identity.json";

    void Authenticate(std::function<void(const SignInResult&)> done) override;
    bool isAuthenticated() const override { return authenticated_; }
    void SetSavedPlayerId(const std::string& id) override { savedId_ = id; }

private:
    // The kept id, else the one the save remembers, else a new one (kept at once); "" when it
    // cannot be kept.
    std::string KeptPlayerId() const;
    bool authenticated_ = false;
    std::string savedId_;
};

// The login name of the user running the game ("" when the system tells none).
std::string OsUserName();

}  // namespace engine
